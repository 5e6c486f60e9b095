/*
 * Drives the patching of a rack's outputs from host ports and the values sent to the unit for it.
 * The fixture joins one rack whose device list holds the computer's card at 0 and the rack itself
 * at 1. The tests route channels to ports, edit receive sources or bus records, and then call a
 * sync, apply or fit method. Results are read from the documents the core recorded or from the
 * patch stored in the rack. Setup items count outputs from 1, while patch keys and ports count
 * from 0.
 */
#include "extension/iounit/DirectMonitorStore.h"
#include "extension/iounit/OutputPatches.h"
#include "extension/iounit/tests/SpeakerRig.h"

#include "host/audio/HostPortOwner.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"

#include "base/modules/host/IHostProject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IoUnitTest;
using RUX::TxPortObject;

namespace {

// "Rack-A" (key 96), whose receive channel n carries the computer's transmit channel n, that
// is the host's visible audio port n.
class PatchRig : public SpeakerRig {
protected:
    PatchRig()
        : rack(joinFedRack())
    {
    }
    // The receive channel counts from 0, so source(9) decides the item patch10. The reference is
    // to the live entry, so an edit shows at the next sync.
    TxPortObject& source(int32 receive) { return *rack.deviceEntries().at(1)->source(receive); }
    // The value of the item in the rack's last document; empty without one.
    std::string lastValue(TQ16D& unit, const std::string& item)
    {
        // Packets pile up in the core for the whole test, and the search covers just the newest
        // document: an item sent earlier but absent from the last one reads as empty.
        const std::vector<std::string> documents = core.setupDocuments(unit.deviceId());
        if (documents.empty())
            return "";
        const std::string& document = documents.back();
        // The text up to the opening quote is part of the search, so that "patch1" cannot match
        // "patch16".
        const std::string start = "<" + item + " value=\"";
        const size_t at = document.find(start);
        if (at == std::string::npos)
            return "";
        const size_t begin = at + start.size();
        return document.substr(begin, document.find('"', begin) - begin);
    }
    std::string output(int32 number) { return lastValue(rack, "patch" + std::to_string(number)); }
    // Differs from -1, which a patch may itself store as a port.
    static constexpr int32 kNoEntry = -9;
    // The port index of the rack's stored output, kNoEntry without one.
    static int32 patchAt(TQ16D& unit, int32 output)
    {
        for (const auto& entry : unit.outputPatch()) {
            if (entry.key == output)
                return entry.value;
        }
        return kNoEntry;
    }
    // The same interface pointer must go to activate() and to enterProjectList(), so both take it
    // from here.
    FUnknown* project() { return static_cast<IHostProject*>(&host.project()); }
    // The active project's list with a record of each channel.
    RUX::BusList& activeBuses(std::initializer_list<TrackMixer::IMixerObject*> channels)
    {
        // The project stays active after the call; a test that uses this ends with deactivate().
        host.projects().activate(project());
        RUX::BusList& list = rack.enterProjectList(project());
        for (TrackMixer::IMixerObject* channel : channels) {
            auto* record = new RUX::DirectMonitorInfo;
            RUX::DirectMonitorStore::fillBusFromChannel(channel, *record);
            list.add(record);
        }
        return list;
    }

    TQ16D& rack;
};

} // namespace

TEST_F(PatchRig, EachOutputPlaysItsReceiveChannelTheSpeakerOutputOrNothing)
{
    // Mask 0x3F is six ports, 0 to 5. Output n takes the nth position of the 5.1 order 1, 2, 5, 7,
    // 3, 4, so output 3 plays "sur5" and output 6 "sur4".
    route(speakers(0), 0x3F, 0);
    route(outputBus("Mix"), 0x3, 6);
    source(9).name.assign("Other-Device");
    // With -1 no transmit channel feeds receive channel 16, which gives "mute"; a foreign device
    // name, as on channel 10, gives "off".
    source(15).number = -1;
    RUX::syncOutputPatch(rack, &speakers(0));
    const struct {
        int32 output;
        const char* value;
    } cases[] {
        { 1, "sur1" }, { 3, "sur5" }, { 4, "sur7" }, { 6, "sur4" }, // the 5.1 speaker output
        { 7, "mute" }, { 8, "mute" }, // an output bus's ports
        { 9, "9" }, { 15, "15" }, // free ports
        { 10, "off" }, // fed by another Dante device
        { 16, "mute" }, // reached by no port
    };
    for (const auto& test : cases)
        EXPECT_EQ(output(test.output), test.value) << "output " << test.output;

    // Nothing but the version word changes between these syncs, so the switch between "off" and
    // "mute" comes from it alone, and it is looked up again on each sync.
    core.versionWord = 0x0D01;
    RUX::syncOutputPatch(rack, &speakers(0));
    EXPECT_EQ(output(16), "off") << "a unit of an old version knows no mute";
    core.versionWord = 0x0E01;
    RUX::syncOutputPatch(rack, &speakers(0));
    EXPECT_EQ(output(16), "mute");
}

TEST_F(PatchRig, ASpeakerOutputWithoutSurroundFormatPlaysAsPlainPorts)
{
    // Two ports have no surround positions, so the outputs fall back to the plain port number
    // counted from 1: port 0 gives "1".
    route(speakers(0), 0x3, 0);
    RUX::syncOutputPatch(rack, &speakers(0));
    EXPECT_EQ(output(1), "1");
    EXPECT_EQ(output(2), "2");
}

TEST_F(PatchRig, TheSynclaneSourceIsTheReceiveChannelThatCarriesItsPort)
{
    core.names[0xB10051] = "Rack-B";
    TQ16D& second = join(97, 0xB10051);
    second.deviceEntries().add(entry("PC-DVS", RUX::DanteDeviceInfo::kVirtualSoundcard));
    RUX::DanteDeviceInfo* unit = entry("Rack-B", RUX::DanteDeviceInfo::kOtherDevice);
    // Rack-B gets a channel count but no channel sources here, so nothing links port 4 to one of
    // its receive channels and its source stays "off".
    unit->channelCount = 16;
    rack.deviceEntries().add(unit);
    // Created but not yet in the host's tree, so the first sync cannot find it.
    OPtr<hostsim::HostPortOwner> synclane = adoptRef(new hostsim::HostPortOwner(RUX::kSynclaneObject));
    RUX::syncSystemLinkSource(rack);
    EXPECT_EQ(lastValue(rack, "system_link_source"), "off") << "no Synclane object";
    EXPECT_EQ(lastValue(second, "system_link_source"), "off");

    host.tree().addChild(RUX::kSynclaneObject, static_cast<IHostObjectTree*>(synclane.get()));
    // Port 4 arrives on the rack's receive channel 4, which the item names as "5", counted from 1.
    synclane->assignPort(host.ports().port(4));
    RUX::syncSystemLinkSource(rack);
    EXPECT_EQ(lastValue(rack, "system_link_source"), "5");
    EXPECT_EQ(lastValue(second, "system_link_source"), "off");
    host.tree().removeChild(static_cast<IHostObjectTree*>(synclane.get()));
}

TEST_F(PatchRig, AnOutputReceivedAgainByItsOwnRackIsItsCascadeSource)
{
    // The rig feeds the receive channels by default; clearing them leaves the three set below as
    // the sole returns.
    for (auto& receive : rack.deviceEntries().at(1)->channels)
        receive.value->number = -1;
    source(0).number = 0; // the speaker output reaches the rack
    route(speakers(0), 0x3, 0);
    source(8).number = 20; // output 3 plays port 20, which comes back on receive channel 9
    source(1).number = 21; // output 16 plays port 21, back on receive channel 2
    HostMixerObject& returns = outputBus("Returns");
    route(returns, 0x3, 20);
    activeBuses({ &returns });
    RUX::OutputPatch patch;
    // Key 2 is output 3 and key 15 is output 16, the numbers expected in the items.
    patch.add(2, 20);
    patch.add(15, 21);
    // Output 5 plays nothing. Its -1 must not be matched with the -1 of the unfed receive
    // channels, or channels 3, 5 and 16 would name output 5 as their source.
    patch.add(4, -1);
    rack.assignOutputPatch(patch, RUX::SpeakerPorts());
    rack.syncCascadePatch(false);
    EXPECT_EQ(lastValue(rack, "patch9"), "3");
    EXPECT_EQ(lastValue(rack, "patch2"), "16");
    // Channel 1 does receive port 0, but no output in this patch plays that port, so it is "off"
    // like the unfed ones.
    for (int32 channel : { 1, 3, 5, 16 })
        EXPECT_EQ(lastValue(rack, "patch" + std::to_string(channel)), "off") << channel;
    host.projects().deactivate();
}

TEST_F(PatchRig, TheAppliedPatchPlacesTheBusesAndGoesToEveryRack)
{
    core.names[0xB10051] = "Rack-B";
    TQ16D& second = join(97, 0xB10051);
    route(speakers(0), 0x3F, 0);
    HostMixerObject& drums = outputBus("Drums");
    route(drums, 0x3, 8);
    activeBuses({ &speakers(0), &drums });
    // The second rack keeps its own list and gets its own speaker record; the drums are left out
    // of it.
    auto* secondSpeakers = new RUX::DirectMonitorInfo;
    RUX::DirectMonitorStore::fillBusFromChannel(&speakers(0), *secondSpeakers);
    second.enterProjectList(project()).add(secondSpeakers);
    RUX::OutputPatch patch;
    patch.add(12, 30); // a port of no bus
    // Port 9 is the second drums port. It keeps output 7, and port 8 then takes output 6, the
    // first one free after the six speaker outputs.
    patch.add(7, 9);
    RUX::SpeakerPorts speakerPorts;
    // The speaker list goes in empty and comes back filled with outputs 0 to 5.
    rack.applyOutputPatch(patch, speakerPorts, false);
    ASSERT_EQ(speakerPorts.count(), 6);
    for (int32 output = 0; output < 6; ++output) {
        EXPECT_EQ(speakerPorts.at(output), output);
        EXPECT_EQ(patchAt(rack, output), output);
    }
    EXPECT_EQ(patchAt(second, 6), 8) << "the other rack has the patch too";
    EXPECT_EQ(patchAt(second, 7), 9) << "an output of a bus port stays";
    EXPECT_EQ(patchAt(rack, 12), kNoEntry) << "the output of a port of no bus goes";
    EXPECT_EQ(second.speakerPorts().count(), 6);
    host.projects().deactivate();
}

TEST_F(PatchRig, ASpeakerOutputOverTheCapacityIsCutToTheChannelsLeft)
{
    route(speakers(0), 0x3F, 0);
    std::vector<TrackMixer::IMixerObject*> channels { &speakers(0) };
    for (int32 bus = 0; bus < 3; ++bus) {
        HostMixerObject& channel = outputBus("Bus " + std::to_string(bus));
        // Four ports per bus, starting at 8, 12 and 16, so no two buses share a port.
        route(channel, 0xF, 8 + 4 * bus);
        channels.push_back(&channel);
    }
    host.projects().activate(project());
    RUX::BusList& list = rack.enterProjectList(project());
    for (TrackMixer::IMixerObject* channel : channels) {
        auto* record = new RUX::DirectMonitorInfo;
        RUX::DirectMonitorStore::fillBusFromChannel(channel, *record);
        list.add(record);
    }
    // 16 channels less 6 for the speakers and 3 times 4 for the buses leaves -2.
    ASSERT_EQ(rack.freeMonitorChannels(), -2);
    RUX::DirectMonitorInfo& speakerBus = *list.at(0);
    // The other buses take 12 of 16, so 4 of the 6 speaker ports stay valid; the result, 2, equals
    // the number cut.
    EXPECT_EQ(rack.fitBusRecordToCapacity(speakerBus), 2) << "6 ports, 4 channels left";
    EXPECT_EQ(speakerBus.validPins, 4);
    RUX::DirectMonitorInfo& plainBus = *list.at(1);
    // A plain bus is not shortened: when it does not fit it loses all its pins, and the result is
    // 0.
    EXPECT_EQ(rack.fitBusRecordToCapacity(plainBus), 0);
    EXPECT_EQ(plainBus.validPins, 0);
    host.projects().deactivate();
}

TEST_F(PatchRig, TheCardsReceiveChannelNamesTheRacksTransmitChannel)
{
    // Entry 0 is the computer's card, so this looks the opposite way from the other tests: which
    // rack channel feeds a card channel.
    RUX::DanteDeviceInfo& card = *rack.deviceEntries().at(0);
    // Card channel 3 is fed by transmit channel 7, so asking for port 3 must give 7 and not 3.
    card.channels.add(3, new TxPortObject { 7, String("rack-a"), false });
    card.channels.add(4, new TxPortObject { 2, String("Other-Device"), false });
    int32 channel = -1;
    EXPECT_TRUE(rack.danteChannelForPort(3, &channel));
    EXPECT_EQ(channel, 7) << "the rack's name compares ignoring case";
    EXPECT_FALSE(rack.danteChannelForPort(4, &channel)) << "fed by another device";
    EXPECT_FALSE(rack.danteChannelForPort(5, &channel)) << "not subscribed";
}
