/*
 * Checks how the control room device finds channels by text and place, numbers audio ports, reads
 * output routing and clears solos and listens. The fixture lays out channels and ports in a fixed
 * order, and the tests address them by index, so an insertion in its constructor shifts the
 * numbers used below.
 */
#include "extension/model/tests/ProjectRig.h"

#include "extension/model/CR_Device.h"

#include "host/audio/HostPortList.h"
#include "host/mixer/routing/HostChannelBus.h"

#include "base/core/string/String.h"
#include "base/modules/host/IHostPort.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace ModelTest;
using hostsim::HostMixerObject;

namespace {

class ControlRoom : public ::testing::Test {
protected:
    // Channels: 2, 5 and 6 are "StudioChannel", 3 "studiochannel2", 4 the talkback, 7 and 8 the
    // speaker outputs. Ports: 0 and 1 are hidden, 2 to 41 visible audio, 42 and 43 MIDI.
    ControlRoom()
    {
        HostMixerObject& channels = *rig.mixer().controlRoom().part("Channels");
        // After the host's "ControlRoomChannel" and "HeadphoneChannel", from place 2.
        for (const char* identifier : { "StudioChannel", "studiochannel2", "TalkbackChannel", "StudioChannel",
                 "StudioChannel", "SpeakerOutChannel", "SpeakerOutChannel" })
            channels.addObject(identifier);
        rig.host.ports().addPorts(2, IHostPort::kOutput, "audio", true);
        rig.host.ports().addPorts(40, IHostPort::kOutput, "audio");
        rig.host.ports().addPorts(2, IHostPort::kOutput, "midi");
    }
    // The visible audio port at place.
    IHostPort* audioPort(int32 place) { return rig.host.ports().port(place + 2); }
    HostMixerObject& controlRoomChannel(int32 index)
    {
        return *hostsim::HostMixerObject::cast(rig.mixer().controlRoom().part("Channels")->childAt(index));
    }

    ProjectRig rig;
};

TEST_F(ControlRoom, ChannelsAreFoundByTextIgnoringCaseAndByPlace)
{
    CR_Device device(rig.context());
    ASSERT_NE(device.controlRoom(), nullptr);
    ASSERT_NE(device.mixerObject(), nullptr);
    // Places count from 0 over the matches 2, 3, 5 and 6, so place 2 is channel 5;
    // "studiochannel2" matches despite its longer text. Place 4 is one past the last match.
    TrackMixer::IMixerObject* third = findNthMixerChannel(device.controlRoom(), "StudioChannel", 2);
    EXPECT_EQ(third, static_cast<TrackMixer::IMixerObject*>(&controlRoomChannel(5))) << "the lower-case one counts";
    EXPECT_EQ(findNthMixerChannel(device.controlRoom(), "StudioChannel", 4), nullptr);
    EXPECT_EQ(findMixerChannel(device.controlRoom(), "STUDIOCHANNEL2"), &controlRoomChannel(3));
    EXPECT_EQ(findMixerChannel(device.controlRoom(), "ControlRoomChannel"), &controlRoomChannel(0));
    EXPECT_EQ(findMixerChannel(nullptr, "StudioChannel"), nullptr);
}

TEST_F(ControlRoom, PortBlocksOfSixteenVisibleAudioPorts)
{
    CR_Device device(rig.context());
    // Visible audio ports are numbered on their own: this one is 19 in the host's list, behind the
    // two hidden ports.
    EXPECT_EQ(device.audioPortIndex(audioPort(17)), 17);
    EXPECT_EQ(device.audioPortIndex(rig.host.ports().port(0)), -1) << "a hidden port";
    EXPECT_EQ(device.audioPortIndex(rig.host.ports().port(42)), -1) << "a MIDI port";
    // A block is the index divided by 16: 3 and 17 lie in blocks 0 and 1, 16 and 31 both in block
    // 1, and a null port is passed over. Without a visible port the answer is true as well.
    const struct {
        std::vector<IHostPort*> ports;
        bool spans;
    } cases[] = {
        { { audioPort(3), audioPort(17) }, true },
        { { audioPort(16), nullptr, audioPort(31) }, false },
        { { rig.host.ports().port(0), rig.host.ports().port(1) }, true },
        { {}, true },
    };
    for (const auto& test : cases) {
        // A new channel for each case, so routes do not pile up.
        HostMixerObject& channel = rig.mixer().addEmptyChannel("Routed", "OutputChannel");
        for (IHostPort* port : test.ports)
            hostsim::HostMixer::busOf(channel).addOutputRoute(port, 0x1);
        EXPECT_EQ(device.spansPortBlocks(&channel), test.spans) << test.ports.size();
    }
    EXPECT_TRUE(device.spansPortBlocks(nullptr));
}

TEST_F(ControlRoom, TheSelectedSpeakerSetAndItsRouting)
{
    CR_Device device(rig.context());
    // Without an "outputSelect" value the answer is 0, the first speaker output, which has no
    // routes.
    EXPECT_EQ(device.getOutputSelect(), 0);
    EXPECT_TRUE(device.isSpeakerOutUnrouted());
    hostsim::HostChannelBus& bus = hostsim::HostMixer::busOf(controlRoomChannel(8));
    bus.addOutputRoute(audioPort(0), 0x1);
    bus.addOutputRoute(nullptr, 0);
    bus.addOutputRoute(audioPort(1), 0x2);
    ProjectRig::addInt(rig.mixer().controlRoom(), "outputSelect", 1);
    EXPECT_EQ(device.getOutputSelect(), 1);
    EXPECT_FALSE(device.isSpeakerOutUnrouted());
    // The null route is not counted here, yet it keeps its place below: port 1 is found at routing
    // index 2.
    EXPECT_EQ(device.connectedPortCount(&controlRoomChannel(8)), 2);
    uint64 mask = 0;
    EXPECT_EQ(device.routingIndexOfPort(audioPort(1), &controlRoomChannel(8), &mask), 2);
    EXPECT_EQ(mask, 0x2u);
    EXPECT_TRUE(device.routesToPort(audioPort(0), &controlRoomChannel(8)));
    EXPECT_FALSE(device.routesToPort(audioPort(5), &controlRoomChannel(8)));
    // Starts with text, so that a name left unwritten would be noticed; the second call likewise
    // has to replace "Stereo" with the empty text.
    String name("not empty");
    outputArrangementName(rig.context(), &controlRoomChannel(8), name);
    EXPECT_STREQ(name.narrowText(), "Stereo");
    outputArrangementName(rig.context(), &controlRoomChannel(7), name);
    EXPECT_STREQ(name.narrowText(), "");
}

TEST_F(ControlRoom, SolosAndListensAreClearedByFlags)
{
    HostMixerObject& drums = rig.channel("Drums");
    HostMixerObject& bass = rig.channel("Bass");
    CR_Device device(rig.context());
    // Bit 1 clears the solos and bit 2 the listens; 3 clears both.
    const struct {
        int32 flags;
        int32 solo;
        int32 listen;
    } cases[] = { { 0, 1, 1 }, { 1, 0, 1 }, { 2, 1, 0 }, { 3, 0, 0 } };
    for (const auto& test : cases) {
        // Switched on again for each case, since the one before may have cleared them.
        for (HostMixerObject* channel : { &drums, &bass }) {
            channel->value("solo")->setValueNotify(1, false);
            channel->value("listen")->setValueNotify(1, false);
        }
        device.clearSoloListen(test.flags);
        for (HostMixerObject* channel : { &drums, &bass }) {
            EXPECT_EQ(channel->value("solo")->getValue(), test.solo) << test.flags;
            EXPECT_EQ(channel->value("listen")->getValue(), test.listen) << test.flags;
        }
    }
}

} // namespace
