#include "extension/panel/widgets/ZSelectedNotification.h"

#include "extension/tests/support/Project.h"
#include "extension/tests/support/TestHost.h"
#include "extension/tests/support/TrackNode.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::ITrackNode;

namespace {

// The tracker with its callbacks logged.
class LoggingTracker final : public ZSelectedNotification {
public:
    void channelRemoved(IMixerObject* channel) override { log.push_back(std::string("-ch ") + channel->getObjectName()); }
    void trackDeselected(ITrackNode*) override { log.push_back("-track"); }
    void trackSelected(ITrackNode*) override { log.push_back("+track"); }
    void channelAdded(IMixerObject* channel) override { log.push_back(std::string("+ch ") + channel->getObjectName()); }
    std::vector<std::string> log;
};

// A project of two channels' tracks at the top and a folder holding a third channel's track,
// the host's "Mixer" with the three channels and its value "selected".
class SelectionTracker : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "Drums", "Bass", "Keys" })
            channels.push_back(host.mixer().addChannel(name));
        selected = &host.mixer().addInt("selected", 0, 2, 1);
        drums = project->root->addTrack(channel(0), 0);
        bass = project->root->addTrack(channel(1), 0);
        folder = project->root->addFolder();
        keys = folder->addTrack(channel(2), 0);
        host.projects().activate(project.get());
        tracker.setHostContext(host.context());
    }
    IMixerObject* channel(int index) { return static_cast<IMixerObject*>(channels[size_t(index)]); }

    ExtensionTest::TestHost host;
    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    std::vector<ExtensionTest::MixerObject*> channels;
    UIntValue* selected = nullptr;
    ExtensionTest::TrackNode* drums = nullptr;
    ExtensionTest::TrackNode* bass = nullptr;
    ExtensionTest::TrackNode* folder = nullptr;
    ExtensionTest::TrackNode* keys = nullptr;
    LoggingTracker tracker;
};

// The selected track gives its channel and its place; with none selected (or while the track
// list changes) the channel is the "Mixer"'s "selected" one.
TEST_F(SelectionTracker, FollowsTheSelectedTrackElseTheMixersSelectedValue)
{
    EXPECT_TRUE(tracker.updateSelection());
    EXPECT_FALSE(tracker.selectedTrack());
    EXPECT_EQ(tracker.selectedChannel(), channel(1));
    EXPECT_EQ(tracker.log, std::vector<std::string> { "+ch Bass" });

    keys->selected = true;
    tracker.log.clear();
    EXPECT_TRUE(tracker.updateSelection());
    EXPECT_EQ(tracker.selectedTrack(), static_cast<ITrackNode*>(keys));
    EXPECT_EQ(tracker.selectedChannel(), channel(2));
    EXPECT_EQ(tracker.path(), (std::vector<int32> { 2, 0 }));
    EXPECT_EQ(tracker.log, (std::vector<std::string> { "-ch Bass", "+track", "+ch Keys" }));
    EXPECT_FALSE(tracker.updateSelection()) << "nothing changed";

    project->root->flags = ITrackNode::kTracksChanged;
    selected->setValue(0);
    tracker.log.clear();
    tracker.update(static_cast<IValue*>(selected), 1);
    EXPECT_FALSE(tracker.selectedTrack());
    EXPECT_EQ(tracker.selectedChannel(), channel(0));
    EXPECT_EQ(tracker.log, (std::vector<std::string> { "-ch Keys", "-track", "+ch Drums" }));
    project->root->flags = 0;
    tracker.update(static_cast<IValue*>(selected), 2);
    EXPECT_EQ(tracker.selectedChannel(), channel(0)) << "only a change counts";
}

// A selected folder is found before its selected child.
TEST_F(SelectionTracker, ASelectedFolderWinsOverItsChild)
{
    keys->selected = true;
    folder->selected = true;
    tracker.updateSelection();
    EXPECT_EQ(tracker.selectedTrack(), static_cast<ITrackNode*>(folder));
    EXPECT_EQ(tracker.path(), std::vector<int32> { 2 });
}

// The idle check walks the stored path only; when the track there is no longer selected it
// searches again and records the new place.
TEST_F(SelectionTracker, TheIdleCheckSearchesAgainOnlyWhenTheStoredTrackIsNoLongerSelected)
{
    bass->selected = true;
    tracker.checkSelection();
    EXPECT_EQ(tracker.path(), std::vector<int32> { 1 });
    drums->selected = true;
    tracker.log.clear();
    tracker.checkSelection();
    EXPECT_TRUE(tracker.log.empty()) << "the stored track still holds: no search";
    EXPECT_EQ(tracker.selectedTrack(), static_cast<ITrackNode*>(bass));
    bass->selected = false;
    tracker.checkSelection();
    EXPECT_EQ(tracker.selectedTrack(), static_cast<ITrackNode*>(drums));
    EXPECT_EQ(tracker.path(), std::vector<int32> { 0 });
}

// The path walk: a track keeps its place, an index outside a folder or an empty path gives
// null; "selected" outside the mixer's children gives no channel.
TEST_F(SelectionTracker, PathsAndTheMixersSelectedIndex)
{
    ITrackNode* root = project->root.get();
    EXPECT_EQ(nodeAtPath(root, { 2, 0 }), static_cast<ITrackNode*>(keys));
    EXPECT_EQ(nodeAtPath(root, { 1, 5 }), static_cast<ITrackNode*>(bass));
    EXPECT_FALSE(nodeAtPath(root, { 3 }));
    EXPECT_FALSE(nodeAtPath(root, {}));
    selected->setMax(10);
    selected->setValue(7);
    EXPECT_FALSE(selectedMixerChannel(&host.mixer()));
}

} // namespace
