#include "host/Host.h"
#include "host/HostPortList.h"
#include "host/HostProject.h"
#include "host/HostProjectFile.h"
#include "host/HostProjectRegistry.h"
#include "host/mixer/HostMarkerEvent.h"
#include "host/mixer/HostMixer.h"
#include "host/mixer/HostMixerObject.h"
#include "host/mixer/HostTrackNode.h"

#include "base/modules/host/IHostProject.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using hostsim::Host;
using hostsim::HostProjectFile;

namespace {

TEST(HostProjectFile, BuildsTheProjectItDeclares)
{
    Host host;
    std::string error;
    ASSERT_TRUE(HostProjectFile(host).load("# a project\n"
                                           "folder Band\n"
                                           "channel Kick; colour E53935; volume -4; meter 0.5; in Band\n"
                                           "channel Reverb; type FxChannel\n"
                                           "channel Main; type OutputChannel\n"
                                           "track Song; kind marker; in Band\n"
                                           "marker Song; position 8; id 2; cycle; selected\n"
                                           "active Song\n"
                                           "ports audio; count 4; hidden\n"
                                           "controlroom StudioChannel\n",
        error))
        << error;
    EXPECT_EQ(host.mixer().countChannels(), 3);
    hostsim::HostTrackNode* song = host.project().tracks().findTrack("Song");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(&host.project().activeMarkerTrack(), song);
    ASSERT_EQ(song->countEvents(), 1);
    EXPECT_EQ(song->event(0)->kind(), "range");
    EXPECT_TRUE(song->event(0)->isSelected());
    EXPECT_EQ(host.project().tracks().findTrack("Main"), nullptr) << "an output channel has no track";
    EXPECT_TRUE(host.ports().port(3)->isHidden());
    EXPECT_NE(host.mixer().controlRoom().part("Channels")->part("StudioChannel"), nullptr);
    EXPECT_EQ(host.projects().getActiveProject(), static_cast<IHostProject*>(&host.project()));
}

TEST(HostProjectFile, NamesTheFirstLineItCannotTake)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        { "channel Kick; colour red", "line 1: a colour is six hexadecimal digits" },
        { "channel Kick; volume loud", "line 1: a volume is decibels from -144 to 24" },
        { "channel Kick; meter 2", "line 1: a meter is a number from 0 to 1" },
        { "\nchannel Kick; in Nowhere", "line 2: no folder Nowhere" },
        { "marker Nowhere; position 1; id 1", "line 1: no marker track Nowhere" },
        { "marker Markers; position 1", "line 1: a marker has a position and an id" },
        { "ports audio; count 0", "line 1: a count of ports from 1 to 1024" },
        { "channel Kick; colour E53935; colour E53935", "line 1: a statement is a keyword, a name and \"; key value\" clauses, each key once" },
        { "track Video", "line 1: a track has a kind" },
        { "mixer Main", "line 1: unknown statement mixer" },
    };
    for (const auto& test : cases) {
        Host host;
        std::string error;
        EXPECT_FALSE(HostProjectFile(host).load(test.text, error)) << test.text;
        EXPECT_EQ(error, test.error) << test.text;
    }
}

} // namespace
