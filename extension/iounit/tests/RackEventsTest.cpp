/*
 * Checks how a rack reacts to host events: routing flags, clock steps, a control room that loses
 * its channel, and the naming of a port. The tests call the rack's notification methods and
 * onIdle() directly, so nothing depends on a running host. Flags set by an event are taken by a
 * later idle or update call, and the effect is read from the packets recorded since they were last
 * cleared.
 */
#include "extension/iounit/tests/SpeakerRig.h"
#include "extension/tests/support/TestClock.h"

#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace IoUnitTest;

namespace {

// "Rack-A" on the host's clock, with its stereo monitor on ports 0 and 1.
class EventRig : public SpeakerRig {
protected:
    EventRig()
        : rack(joinFedRack())
    {
        host.setClock(clock);
        route(speakers(0), 0x3, 0);
        // Joining and routing may already have queued packets; the tests count from here.
        core.unitPackets.clear();
    }
    size_t documentsAfterIdle()
    {
        core.unitPackets.clear();
        rack.onIdle();
        return core.setupDocuments().size();
    }

    ExtensionTest::TestClock clock;
    TQ16D& rack;
};

} // namespace

TEST_F(EventRig, ABurstOfRoutingChangesGivesOneRefreshOnTheNextIdleCall)
{
    // Compared with a measured baseline, not with zero, so documents that an idle call sends
    // anyway do not matter.
    const size_t quiet = documentsAfterIdle();
    for (int32 event = 0; event < 5; ++event)
        rack.flagRoutingChange();
    const size_t refreshed = documentsAfterIdle();
    EXPECT_GT(refreshed, quiet);
    EXPECT_FALSE(rack.isRoutingPending());
    EXPECT_EQ(documentsAfterIdle(), quiet) << "the flag was taken";
}

TEST_F(EventRig, TheRacksAreCountedAgainOnTheHostsClockThatMayGoBack)
{
    rack.onIdle();
    core.names[0xB10051] = "Rack-B";
    join(97, 0xB10051);
    // Joining alone does not change the count this rack keeps; it waits for the timed recount.
    EXPECT_EQ(rack.rackCount(), 1);
    clock.now = 100; // the host's time went back: the interval starts again from here
    rack.onIdle();
    clock.now = 250;
    rack.onIdle();
    EXPECT_EQ(rack.rackCount(), 1) << "150 ms";
    // 250 ms after the restart at 100 the recount is due, while 150 ms was too soon.
    clock.now = 350;
    rack.onIdle();
    EXPECT_EQ(rack.rackCount(), 2);
}

TEST_F(EventRig, AControlRoomWithoutItsChannelSetsEveryRackNeutral)
{
    HostMixerObject& controlRoom = host.mixer().controlRoom();
    HostMixerObject& channels = *controlRoom.part("Channels");
    // The control room and its "Channels" folder stay; just the one channel goes.
    channels.removeChild(static_cast<IHostObjectTree*>(channels.part("ControlRoomChannel")));
    rack.update(static_cast<TrackMixer::IMixerObject*>(&controlRoom), UValue::kChanged);
    const std::vector<std::string> documents = core.setupDocuments(rack.deviceId());
    ASSERT_EQ(documents.size(), 1u) << "the switches go with the speaker setup";
    const std::string& document = documents[0];
    for (const char* item : { "onoff", "att_onoff", "delay_onoff", "speaker1", "speaker8", "patch16" })
        EXPECT_NE(document.find(std::string("<") + item + " value=\"off\"/>"), std::string::npos) << item << "\n"
                                                                                                  << document;
    EXPECT_EQ(rack.currentSpeakerChannel(), nullptr);
}

TEST_F(EventRig, TheNamingOfSynclaneOutReSendsTheSystemLinkSourceOnce)
{
    host.ports().setPortName(31, u"Synclane Out");
    IPortRegistryNotification& notification = rack;
    // The two calls that must not match come first, because once set the flag stays until an
    // update takes it.
    notification.onPortRegistered(&host.ports(), IPortRegistryNotification::kPortNamed - 1, host.ports().port(31));
    EXPECT_FALSE(rack.hasSeenSynclaneOut()) << "another attribute";
    notification.onPortRegistered(&host.ports(), IPortRegistryNotification::kPortNamed, host.ports().port(30));
    EXPECT_FALSE(rack.hasSeenSynclaneOut()) << "another port";
    notification.onPortRegistered(&host.ports(), IPortRegistryNotification::kPortNamed, host.ports().port(31));
    EXPECT_TRUE(rack.hasSeenSynclaneOut());

    const auto sent = [this] {
        std::string all;
        for (const std::string& document : core.setupDocuments(rack.deviceId()))
            all += document;
        // Clearing here makes the next call return just what was sent after this one.
        core.unitPackets.clear();
        return all;
    };
    // This update takes the flag and sends the short document; the identical call below finds it
    // gone and does the full refresh.
    rack.update(static_cast<IHostPortList*>(&host.ports()), IPortRegistryNotification::kPortNamed);
    const std::string first = sent();
    EXPECT_NE(first.find("<system_link_source value=\"off\"/>"), std::string::npos) << first;
    EXPECT_EQ(first.find("<surround_monitor>"), std::string::npos) << "only the system-link source";
    EXPECT_FALSE(rack.hasSeenSynclaneOut());
    rack.update(static_cast<IHostPortList*>(&host.ports()), IPortRegistryNotification::kPortNamed);
    EXPECT_NE(sent().find("<surround_monitor>"), std::string::npos) << "the next one re-reads the routing";
}
