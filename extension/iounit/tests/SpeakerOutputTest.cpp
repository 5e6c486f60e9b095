/*
 * Checks the rules that link speaker outputs and other channels to racks: surround positions, the
 * racks reached, free monitor channels, candidates, patching and sample rate. The tests build
 * channels in a simulated host mixer and route them to ports by mask and first port. They then ask
 * the free functions, through a CR_Device on the host's context, or the rack itself. Capacity is
 * 16 channels per rack, and it is counted in two ways, from the live channels and from the stored
 * records, which can differ.
 */
#include "extension/device/KIV_DeviceManager.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/TQ16D.h"
#include "extension/iounit/tests/RecordingCore.h"
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/model/CR_Device.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/runtime/HostTiming.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/runtime/valueobjects/UValue.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostProject.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

using namespace Quillmark;
using hostsim::HostMixerObject;
using IoUnitTest::SpeakerRig;
using RUX::DanteDeviceInfo;
using RUX::IoUnits;
using RUX::TQ16D;

TEST_F(SpeakerRig, TheSpeakerPositionsFollowTheChannelsFormat)
{
    // An empty list stands for a format without surround support. Position 7 belongs to mask bit
    // 0x8: 0xFF has it in fourth place, and 0xF7, without that bit, has the same order with 7 left
    // out.
    const struct {
        uint64 mask;
        const char* format;
        std::vector<uint8> positions;
    } cases[] {
        { 0x3, "Stereo", {} },
        { 0x7, "LRC", { 1, 2, 5 } },
        { 0x3F, "5.1", { 1, 2, 5, 7, 3, 4 } },
        { 0xF7, "7.0 Cine (SDDS)", { 1, 2, 5, 3, 4, 6, 8 } },
        { 0x637, "7.0 Music (Dolby)", { 1, 2, 5, 3, 4, 6, 8 } },
        { 0xFF, "7.1 Cine (SDDS)", { 1, 2, 5, 7, 3, 4, 6, 8 } },
        { 0x63F, "7.1 Music (Dolby)", { 1, 2, 5, 7, 3, 4, 6, 8 } },
    };
    for (const auto& test : cases) {
        HostMixerObject& channel = host.mixer().addEmptyChannel(test.format, "OutputChannel");
        route(channel, test.mask);
        const RUX::SpeakerPositions* positions = RUX::speakerPositions(&channel);
        // The check by name and the lookup by channel must agree on which formats are supported.
        EXPECT_EQ(RUX::isSupportedSurroundFormat(String(test.format)), !test.positions.empty()) << test.format;
        if (test.positions.empty()) {
            EXPECT_EQ(positions, nullptr) << test.format;
            continue;
        }
        // Stops the test on null, since the lines below read through the pointer.
        ASSERT_NE(positions, nullptr) << test.format;
        EXPECT_STREQ(positions->format, test.format);
        // Just the first count entries are meaningful, so the rest of the array is not compared.
        EXPECT_EQ(std::vector<uint8>(positions->positions.begin(), positions->positions.begin() + positions->count),
            test.positions);
    }
    EXPECT_EQ(RUX::speakerPositions(nullptr), nullptr);
}

TEST_F(SpeakerRig, TheSelectedSpeakerOutputsArrangementDecidesTheSupport)
{
    CR_Device controlRoom(static_cast<IHostServiceDirectory*>(&host.context()));
    // Two outputs with different arrangements, so the answer shows which of them is selected.
    route(speakers(0), 0x3);
    route(speakers(1), 0x3F, 8);
    EXPECT_EQ(RUX::selectedSpeakerArrangement(controlRoom).compare("Stereo"), 0);
    EXPECT_FALSE(RUX::isSelectedArrangementSupported(controlRoom));
    // The CR_Device is not rebuilt after the selection changes, so the arrangement has to be read
    // from the host at each call.
    host.mixer().outputSelect().setValueNotify(1, false);
    EXPECT_EQ(RUX::selectedSpeakerArrangement(controlRoom).compare("5.1"), 0);
    EXPECT_TRUE(RUX::isSelectedArrangementSupported(controlRoom));
}

TEST_F(SpeakerRig, TwoPortsThatReachOneRackAddItOnce)
{
    host.setAudioDevice(u"Dante Virtual Soundcard");
    // The names tie each joined unit to its entry in the device list. The entry "rack-b" and the
    // source "pc-dvs" differ in case on purpose: the match must ignore it.
    core.names = { { 0xB10050, "Rack-A" }, { 0xB20050, "Rack-B" } };
    TQ16D& first = join(96, 0xB10050);
    TQ16D& second = join(97, 0xB20050);
    // The computer's transmit channels 1 and 2 feed Rack-A, channel 4 feeds Rack-B.
    RUX::DanteDeviceList& list = first.deviceEntries();
    list.add(entry("PC-DVS", DanteDeviceInfo::kVirtualSoundcard));
    DanteDeviceInfo* rackA = entry("Rack-A", DanteDeviceInfo::kOtherDevice);
    DanteDeviceInfo* rackB = entry("rack-b", DanteDeviceInfo::kOtherDevice);
    // Each tuple is the entry, its receive channel and the computer's transmit channel, all
    // counted from 0.
    for (auto [info, channel, source] : { std::tuple { rackA, 0, 0 }, { rackA, 1, 1 }, { rackB, 5, 3 } }) {
        // The count has to reach past the highest channel used: 2 for Rack-A and 6 for Rack-B,
        // whose channel 5 is fed.
        info->channelCount = std::max(info->channelCount, channel + 1);
        info->channels.add(channel, new RUX::TxPortObject { source, String("pc-dvs"), false });
    }
    list.add(rackA);
    list.add(rackB);
    CR_Device controlRoom(static_cast<IHostServiceDirectory*>(&host.context()));
    Quillmark::TArray<RUX::ITQ16D_Device*> racks;
    route(speakers(0), 0x3);
    RUX::findRackForSpeakerOutput(&controlRoom, racks);
    // Ports 0 and 1 both lead to Rack-A, which must still appear once.
    ASSERT_EQ(racks.count(), 1);
    EXPECT_EQ(racks.at(0)->getDevice(), &first);
    // A port that reaches the second rack adds it after the first.
    hostsim::HostMixer::busOf(speakers(0)).addOutputRoute(host.ports().port(3), 0x4);
    // Emptied so that the count below covers this call alone.
    racks.removeAll();
    RUX::findRackForSpeakerOutput(&controlRoom, racks);
    ASSERT_EQ(racks.count(), 2);
    EXPECT_EQ(racks.at(1)->getDevice(), &second);
}

TEST_F(SpeakerRig, FreeMonitorChannelsCountTheWidestSpeakerOutputOnce)
{
    TQ16D& rack = joinFedRack();
    EXPECT_EQ(rack.freeMonitorChannels(), 16);
    EXPECT_EQ(rack.freeMonitorChannelsOfRecords(), 16);
    route(speakers(0), 0x3);
    route(speakers(1), 0x3F, 2);
    CR_Device controlRoom(static_cast<IHostServiceDirectory*>(&host.context()));
    // The wider of 2 and 6 ports, not their sum.
    EXPECT_EQ(RUX::speakerOutputWidth(controlRoom), 6);
    rack.defaultBusList().add(record(&speakers(0), "SpeakerOutChannel", 2));
    rack.defaultBusList().add(record(&speakers(1), "SpeakerOutChannel", 6));
    // 16 less 6 is 10. Adding up both speaker outputs would leave 8.
    EXPECT_EQ(rack.freeMonitorChannels(), 10);
    EXPECT_EQ(rack.freeMonitorChannelsOfRecords(), 10);
    // A stored bus without a channel counts its stored ports; a removed one nothing.
    rack.defaultBusList().add(record(nullptr, "StudioChannel", 4));
    rack.defaultBusList().add(record(nullptr, "StudioChannel", 3));
    rack.defaultBusList().at(3)->removed = 1;
    // 16 less 6 for the speakers and 4 for the stored studio bus leaves 6; subtracting the removed
    // record as well would give 3.
    EXPECT_EQ(rack.freeMonitorChannelsOfRecords(), 6);
    EXPECT_EQ(rack.freeMonitorChannels(), 10) << "without a channel nothing is live";
}

TEST_F(SpeakerRig, OnlyACandidateFitsAndOnlyWhileItsPortsFit)
{
    TQ16D& rack = joinFedRack();
    // Placed below the control room's "Channels", which makes it a candidate; the stray channel is
    // added to the mixer outside that folder.
    HostMixerObject& studio = host.mixer().controlRoom().part("Channels")->addObject("StudioChannel");
    HostMixerObject& stray = host.mixer().addEmptyChannel("Stray", "OutputChannel");
    route(studio, 0x3F, 10);
    route(stray, 0x3, 20);
    CR_Device controlRoom(static_cast<IHostServiceDirectory*>(&host.context()));
    EXPECT_TRUE(RUX::isDirectMonitorCandidate(&studio, controlRoom));
    EXPECT_FALSE(RUX::isDirectMonitorCandidate(&stray, controlRoom)) << "not below the mixer's \"Channels\"";
    // Without a rack there is no capacity to compare with, and being a candidate decides.
    EXPECT_TRUE(RUX::fitsDirectMonitorCapacity(&studio, nullptr));
    EXPECT_FALSE(RUX::fitsDirectMonitorCapacity(&stray, nullptr));
    // The rack still has all 16 channels free, so the refusal comes from the place of the channel
    // and not from its two ports.
    EXPECT_FALSE(RUX::fitsDirectMonitorCapacity(&stray, &rack));
    // This record has no channel, so it weighs on the count of records but not on the live one;
    // the refusal below shows that stored buses limit what fits.
    rack.defaultBusList().add(record(nullptr, "HeadphoneChannel", 12));
    EXPECT_FALSE(RUX::fitsDirectMonitorCapacity(&studio, &rack)) << "4 left, 6 wanted";
    EXPECT_FALSE(rack.feedsMonitor(&speakers(0), nullptr)) << "an unrouted speaker output";
}

TEST_F(SpeakerRig, TheControlRoomOutputMakesTheMixerABusWhileTheControlRoomHasItsChannel)
{
    TQ16D& rack = joinFedRack();
    HostMixerObject& output = host.mixer().controlRoomOutput();
    route(output, 0x3, 12);
    CR_Device controlRoom(static_cast<IHostServiceDirectory*>(&host.context()));
    HostMixerObject& mixer = host.mixer().mixerObject();
    ASSERT_NE(rack.controlRoomPorts(), nullptr);
    EXPECT_TRUE(RUX::isDirectMonitorCandidate(&mixer, controlRoom));
    int32 count = 0;
    EXPECT_TRUE(rack.isChannelOnRack(&mixer, &count));
    EXPECT_EQ(count, 2) << "the control-room output's two ports";
    // The value to watch for routing changes must be the very object of the control-room output,
    // not an equal one.
    EXPECT_EQ(RUX::ioChangedValue().get(), output.findValue(hostsim::HostMixer::kIoChanged));

    HostMixerObject& channels = *host.mixer().controlRoom().part("Channels");
    // The output keeps its two ports; losing this channel is enough to stop the mixer from being a
    // bus.
    channels.removeChild(static_cast<IHostObjectTree*>(channels.part("ControlRoomChannel")));
    EXPECT_EQ(rack.controlRoomPorts(), nullptr) << "no \"ControlRoomChannel\"";
    EXPECT_FALSE(RUX::isDirectMonitorCandidate(&mixer, controlRoom));
    // The count is optional, and null is accepted.
    EXPECT_FALSE(rack.isChannelOnRack(&mixer, nullptr));
}

TEST_F(SpeakerRig, TheSpeakerOutputListShrinksToTheWantedOutputs)
{
    joinFedRack();
    route(speakers(0), 0x3, 4);
    CR_Device controlRoom(static_cast<IHostServiceDirectory*>(&host.context()));
    RUX::OutputPatch patch;
    RUX::SpeakerPorts list;
    // Four speaker outputs start on ports 20 to 23, twice as many as the stereo channel needs, so
    // two have to go.
    for (int32 output : { 0, 1, 2, 3 }) {
        patch.add(output, 20 + output);
        list.add(output);
    }
    RUX::patchSpeakerOutput(controlRoom, &speakers(0), patch, list, 0, 2);
    EXPECT_EQ(list.count(), 2);
    // An output dropped from the list must leave the patch too, or it would go on playing its old
    // port and stay taken.
    EXPECT_FALSE(patch.contains(2));
    EXPECT_FALSE(patch.contains(3));
    // The speaker output's two ports went onto the two outputs left, in order.
    EXPECT_EQ(patch.lookup(0).value, 4);
    EXPECT_EQ(patch.lookup(1).value, 5);
    // A channel's ports go onto the lowest free outputs.
    HostMixerObject& channel = host.mixer().addEmptyChannel("Bus", "OutputChannel");
    // Three ports, 8 to 10, for the outputs freed above: 8 and 9 go to outputs 2 and 3, and port
    // 10 is the one held back.
    route(channel, 0x7, 8);
    RUX::patchChannelPorts(controlRoom, &channel, patch, list, 1);
    EXPECT_EQ(patch.lookup(2).value, 8);
    EXPECT_EQ(patch.lookup(3).value, 9);
    EXPECT_FALSE(patch.contains(4)) << "one port reserved";
}

TEST_F(SpeakerRig, AProjectRateThatEveryRackHasCausesNoWaitAndNoSend)
{
    TQ16D& rack = joinFedRack();
    host.project().setAttributeText(hostsim::HostProject::kSampleRate, "96000");
    FUnknown* project = static_cast<IHostProject*>(&host.project());
    // The rack already has the project's rate, so the check has nothing to change.
    rack.setSampleRate(96000);
    core.unitPackets.clear();
    rack.checkSampleRate(project);
    EXPECT_TRUE(host.timing().waits().empty());
    EXPECT_TRUE(core.unitPackets.empty());

    // NaN compares unequal to every number, so the rack cannot pass as having the project's rate,
    // and the check must send it.
    rack.setSampleRate(std::numeric_limits<double>::quiet_NaN());
    rack.checkSampleRate(project);
    // Exactly one wait, and the rack then holds the new rate.
    EXPECT_EQ(host.timing().waits(), std::vector<int32> { TQ16D::kSampleRateWait });
    EXPECT_EQ(rack.sampleRate(), 96000);
    const std::vector<std::string> documents = core.setupDocuments();
    ASSERT_EQ(documents.size(), 1u);
    // The search stops before the end of the tag, so attributes after the value do not matter.
    EXPECT_NE(documents[0].find("<fs value=\"96000\""), std::string::npos) << documents[0];
}
