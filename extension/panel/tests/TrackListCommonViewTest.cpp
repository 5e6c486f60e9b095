/*
 * Drives a bare track-list tab through scrolling, project changes, visibility answers and
 * deactivation. The fixture makes a project and its visibility object current before the tab is
 * created; activation then picks up both and starts listening to them. Tests report most host
 * changes by calling the tab's own callbacks, such as projectActivated() and update(), and read
 * the outcome from the tab's counters and the TrackVisibility object's lists. A new visibility
 * object has to be offered before its project is activated, because the tab asks for it at that
 * moment.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/tracklist/TrackListCommonView.h"
#include "extension/model/KIV_Track.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TrackVisibility.h"

#include "ui/application/timers/UTimer.h"

#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::TrackVisibility;
using TrackMixer::ITrackNode;

namespace {

// A tab whose rows are only counted.
class CountingTab final : public TrackListCommonView {
public:
    using TrackListCommonView::startScroll;
    using TrackListCommonView::TrackListCommonView;
    void clearTrackList() override { ++clears; }
    void rebuildTrackList() override { ++rebuilds; }
    // An empty grid does not limit startScroll(): the scroll test still reaches row 4.
    int32 highestFirstRow() const override { return 0; }
    int32 gridRows() const override { return 0; }
    int32 clears = 0;
    int32 rebuilds = 0;
};

// Two projects, each with its visibility object offered by one service that answers for the
// project last made current by useVisibility.
class TrackListTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        panel.host.transport();
        panel.host.projects().activate(first.get());
        useVisibility(*firstVisibility);
        tab = adoptRef(
            new CountingTab(panel.manager.get(), panel.host.context(), panel.model.get(), panel.displayManager.get(), nullptr));
        tab->createContent();
    }
    void TearDown() override
    {
        // A test may end with the tab still active. Deactivating here takes its listeners out
        // while the projects and visibility objects still exist.
        if (tab->isActive())
            tab->deactivate();
    }
    // Replaces the answer the host gives for the service, whichever project is active. Call it
    // before projectActivated(), or the tab would pair the new project with the old visibility
    // object.
    void useVisibility(TrackVisibility& visibility)
    {
        panel.host.offer<TrackMixer::ITrackVisibilityService>(&visibility);
    }
    void tickScroll()
    {
        // The message carries the tab's own scroll timer, as a real tick would, so the animation
        // can be stepped without waiting.
        FMessage tick("Timer");
        tick.setObject("Timer", tab->scrollTimer(), false);
        tab->handleMessage(tick);
    }
    OPtr<KIV_Track> track(ITrackNode* node, int32 kind = 0)
    {
        return KIV_Model::createTrack(panel.host.context(), node, kind);
    }

    ExtensionTest::SettingsFile settings;
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup);
    Harness panel;
    OPtr<ExtensionTest::Project> first = adoptRef(new ExtensionTest::Project);
    OPtr<ExtensionTest::Project> second = adoptRef(new ExtensionTest::Project);
    OPtr<TrackVisibility> firstVisibility = adoptRef(new TrackVisibility(first->face()));
    OPtr<TrackVisibility> secondVisibility = adoptRef(new TrackVisibility(second->face()));
    OPtr<CountingTab> tab;
};

// The eased scroll closes a quarter of the distance per tick: 4 rows * 0.75^21 is the first
// remainder within 0.01.
TEST_F(TrackListTab, AScrollOfFourRowsStopsOnTheTwentyFirstTick)
{
    tab->activate();
    ASSERT_TRUE(tab->startScroll(4));
    int32 ticks = 0;
    // After 20 ticks about 0.0127 rows remain, still more than 0.01; after 21 about 0.0095. The
    // limit of 100 turns a scroll that never ends into a failed count instead of a hang.
    while (tab->isScrolling() && ticks < 100) {
        tickScroll();
        ++ticks;
    }
    EXPECT_EQ(ticks, 21);
    EXPECT_NEAR(tab->scrollPosition(), 4, TrackListCommonView::kScrollStop);
    EXPECT_FALSE(tab->scrollTimer()->isRunning());
}

TEST_F(TrackListTab, ActivationTakesTheProjectAndAnotherProjectRebuildsTheRowsOnce)
{
    // Other objects may already be registered with the project list, so the tab's own entry is
    // counted as a difference.
    const size_t others = panel.host.projects().notifications().size();
    tab->activate();
    EXPECT_EQ(tab->project(), first->face());
    EXPECT_EQ(tab->visibility(), firstVisibility.get());
    EXPECT_EQ(tab->rebuilds, 1);
    ASSERT_EQ(panel.host.projects().notifications().size(), others + 1);

    useVisibility(*secondVisibility);
    tab->projectActivated(second->face());
    EXPECT_EQ(tab->project(), second->face());
    EXPECT_EQ(tab->visibility(), secondVisibility.get());
    EXPECT_TRUE(firstVisibility->listeners.empty());
    EXPECT_EQ(secondVisibility->listeners.size(), 1U);
    EXPECT_EQ(tab->clears, 1);
    EXPECT_EQ(tab->rebuilds, 2);

    tab->projectActivated(second->face());
    EXPECT_EQ(tab->rebuilds, 2) << "the same project again does nothing";

    tab->projectDeactivated(first->face());
    EXPECT_EQ(tab->project(), second->face()) << "another project's end is not ours";
    tab->projectClosed(second->face());
    EXPECT_EQ(tab->project(), nullptr);
    EXPECT_EQ(tab->visibility(), nullptr);
    EXPECT_EQ(secondVisibility->listeners.size(), 1U) << "a closing project's visibility is not called";
    EXPECT_EQ(tab->rebuilds, 3);
    // Closing left the tab's listener in the list, so the test empties it by hand.
    secondVisibility->listeners.clear();
}

TEST_F(TrackListTab, HostChangesMarkTheRowsStaleAndTheNextDrawRebuildsThem)
{
    tab->activate();
    tab->update(second->face(), 1);
    EXPECT_FALSE(tab->rebuildNeeded()) << "another project";
    tab->update(first->face(), 1);
    ASSERT_TRUE(tab->rebuildNeeded());
    tab->draw(URect(0, 0, 800, 480));
    EXPECT_FALSE(tab->rebuildNeeded());
    // One rebuild came from activation; update() itself just set the mark, and the draw did the
    // second.
    EXPECT_EQ(tab->rebuilds, 2);

    tab->update(tab->recordValue(), 3);
    EXPECT_TRUE(tab->rebuildNeeded()) << "a value going away";
    // Idle time rebuilds stale rows as well, so they do not have to wait for a draw.
    tab->onIdle(nullptr);
    EXPECT_EQ(tab->rebuilds, 3);
}

TEST_F(TrackListTab, VisibilityAnswersAreCachedUntilTheHostReportsAChange)
{
    ExtensionTest::TrackNode* hiddenNode = first->root->addTrack(&panel.host.mixer(), 0);
    ExtensionTest::TrackNode* shownNode = first->root->addTrack(&panel.host.mixer(), 0);
    firstVisibility->hidden.insert(hiddenNode);
    firstVisibility->filtered.insert(shownNode);
    OPtr<KIV_Track> hidden = track(hiddenNode);
    OPtr<KIV_Track> shown = track(shownNode);
    // This answer must not be cached: the same question is answered with true once the tab is
    // active.
    EXPECT_FALSE(tab->isTrackHidden(hidden.get())) << "no visibility object before activation";

    tab->activate();
    for (int32 pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(tab->isTrackHidden(hidden.get()));
        EXPECT_FALSE(tab->isTrackHidden(shown.get()));
        EXPECT_FALSE(tab->isTrackFiltered(hidden.get()));
        EXPECT_TRUE(tab->isTrackFiltered(shown.get()));
    }
    // Two tracks with two questions each make 4 queries; without the caches the three passes would
    // make 12.
    EXPECT_EQ(firstVisibility->queries, 4);
    EXPECT_FALSE(tab->isTrackHidden(nullptr));

    tab->setTrackHidden(hidden.get(), false);
    EXPECT_EQ(tab->cachedAnswers(), 0U) << "code 0 clears both caches";
    EXPECT_FALSE(tab->isTrackHidden(hidden.get()));
    // One more query than before, so the null track above did not reach the visibility object
    // either.
    EXPECT_EQ(firstVisibility->queries, 5);

    firstVisibility->tell(TrackMixer::ITrackVisibilityListener::kVisibilityGone);
    EXPECT_EQ(tab->visibility(), nullptr);
    EXPECT_EQ(tab->cachedAnswers(), 0U);
    EXPECT_FALSE(tab->isTrackHidden(hidden.get()));
    tab->onIdle(nullptr);
    EXPECT_EQ(tab->visibility(), firstVisibility.get()) << "idle asks again while there is a project";
}

TEST_F(TrackListTab, HidingAFolderHidesEverythingInsideItInOneList)
{
    ExtensionTest::TrackNode* folder = first->root->addFolder();
    ExtensionTest::TrackNode* inner = folder->addTrack(&panel.host.mixer(), 0);
    ExtensionTest::TrackNode* subfolder = folder->addFolder();
    ExtensionTest::TrackNode* deep = subfolder->addTrack(&panel.host.mixer(), 0);
    ExtensionTest::TrackNode* after = folder->addTrack(&panel.host.mixer(), 0);
    tab->activate();

    tab->setTrackHidden(track(folder, KIV_Model::kFolderTrack).get(), true);
    tab->setTrackHidden(track(after).get(), false);
    // Depth first with the folder itself in front, each subfolder followed by its contents. The
    // first call passes all five nodes at once; the second passes just the one track, since it is
    // no folder.
    const std::vector<std::vector<ITrackNode*>> lists {
        { folder, inner, subfolder, deep, after },
        { after },
    };
    EXPECT_EQ(firstVisibility->hiddenLists, lists);
}

TEST_F(TrackListTab, DeactivationLetsTheHostGoAndListenModeFollowsSoloListen)
{
    IPtr<kiv_setup::IKIV_SetupItem> item;
    ASSERT_EQ(setup->getSetupItem(kiv_setup::kFaderSection, "SoloListen", item), kResultOk);
    OPtr<kiv_setup::IKIV_SoloListen> soloListen = adoptRef(queryInterfaceOf<kiv_setup::IKIV_SoloListen>(item.get()));
    ASSERT_TRUE(soloListen);
    // The setting starts at 0 and the idle run delivers that change before activation, so the
    // later switch to 1 is what turns listen mode on.
    soloListen->setValue(0);
    panel.runIdleOnce();
    const size_t others = panel.host.projects().notifications().size();
    tab->activate();
    EXPECT_FALSE(tab->listenMode());
    soloListen->setValue(1);
    panel.runIdleOnce();
    EXPECT_TRUE(tab->listenMode());

    // Puts one answer in the cache, so that finding it empty after deactivation proves something.
    tab->isTrackHidden(track(first->root->addTrack(&panel.host.mixer(), 0)).get());
    ASSERT_TRUE(tab->startScroll(3));
    tab->deactivate();
    EXPECT_EQ(tab->project(), nullptr);
    EXPECT_EQ(tab->visibility(), nullptr);
    EXPECT_TRUE(firstVisibility->listeners.empty());
    EXPECT_EQ(panel.host.projects().notifications().size(), others);
    EXPECT_EQ(tab->cachedAnswers(), 0U);
    EXPECT_FALSE(tab->isScrolling());
    // The tab keeps its last listen mode, since changes no longer reach it once it is inactive.
    soloListen->setValue(0);
    panel.runIdleOnce();
    EXPECT_TRUE(tab->listenMode()) << "no longer in the group";
}

} // namespace
