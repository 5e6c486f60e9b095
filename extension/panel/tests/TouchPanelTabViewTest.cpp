/*
 * Checks how a tabbed page selects, activates, fades and suspends its tabs, using a page whose
 * range is one larger than its number of pages. The fixture registers that page with a panel
 * harness and gives it the harness clock, so fades advance only when a test moves the clock and
 * delivers the timer message itself.
 */
#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/base/TouchPanelTabView.h"

#include "ui/application/timers/UTimer.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kTabbedPageId = 1;

// Three tabs in its range, pages for the first two only.
class TabbedPage : public TouchPanelTabView {
public:
    explicit TabbedPage(ViewManager* manager)
        : TouchPanelTabView(manager, nullptr, nullptr, nullptr, nullptr, 3)
    {
    }
    // The two pointers are null until this has run; the tests use them straight after SetUp.
    void createContent() override
    {
        first = new FlatPage(viewManager(), 0xFF00FF00);
        second = new FlatPage(viewManager(), 0xFF0000FF);
        addTab(first);
        addTab(second);
        TouchPanelTabView::createContent();
    }
    FlatPage* first = nullptr;
    FlatPage* second = nullptr;
};

class TabViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = new TabbedPage(panel.manager.get());
        panel.manager->registerPage(kTabbedPageId, page);
        page->setClock(panel.clock);
    }
    void tickFade(int32 ms)
    {
        // The clock moves before the message goes out, since the fade works out its progress from
        // the clock when it handles the tick.
        panel.clock.now += ms;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
    }
    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    TabbedPage* page = nullptr;
};

TEST_F(TabViews, TheFirstTabIsShownAndFollowsActivation)
{
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_TRUE(page->first->isVisible());
    EXPECT_FALSE(page->second->isVisible());
    EXPECT_FALSE(page->first->isActive());
    // Switching while inactive: no fade, no activation.
    EXPECT_TRUE(page->selectTab(1));
    EXPECT_FALSE(page->crossFade().isFading());
    EXPECT_FALSE(page->second->isActive());
    // Activation reaches only the tab selected meanwhile; the first one stays inactive.
    page->activate();
    EXPECT_TRUE(page->second->isActive());
    EXPECT_FALSE(page->first->isActive());
    page->deactivate();
    EXPECT_FALSE(page->second->isActive());
}

TEST_F(TabViews, RefusedSelectionsKeepTheTab)
{
    EXPECT_TRUE(page->selectTab(0)) << "the current tab";
    EXPECT_FALSE(page->selectTab(5));
    EXPECT_FALSE(page->selectTab(-1));
    // A tab button on the index without a page: the value returns to the tab shown.
    page->tabValue()->setValueNotify(2, true);
    // The value accepts 2, as it lies within the range, and is then set back so that the buttons
    // agree with the tab shown.
    EXPECT_EQ(page->tabValue()->getValue(), 0);
    EXPECT_EQ(page->currentTab(), page->first);
    page->tabValue()->setValueNotify(1, true);
    EXPECT_EQ(page->currentTab(), page->second);
}

TEST_F(TabViews, NextTabWrapsToTheFirst)
{
    EXPECT_TRUE(page->selectNextTab());
    EXPECT_EQ(page->currentIndex(), 1);
    // Index 2 has no page.
    EXPECT_FALSE(page->selectNextTab());
    EXPECT_TRUE(page->selectTab(1));
    // Wrapping follows the value's maximum, not the number of pages: with 1 as the maximum, the
    // step after index 1 is 0.
    page->tabValue()->setMax(1);
    EXPECT_TRUE(page->selectNextTab());
    EXPECT_EQ(page->currentIndex(), 0);
}

TEST_F(TabViews, SwitchOnAnActivePageFadesOver250Ms)
{
    // Chosen before the start so that the panel opens on this page; on an inactive page the switch
    // would not fade.
    panel.pageValue->setValue(kTabbedPageId);
    panel.start();
    ASSERT_TRUE(page->isActive());
    page->selectTab(1);
    ASSERT_TRUE(page->crossFade().isFading());
    tickFade(125);
    // 125 of 250 ms gives 0.5; the second tick reaches 250, which ends the fade and stops its
    // timer.
    EXPECT_DOUBLE_EQ(page->crossFade().progress(), 0.5);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    tickFade(125);
    EXPECT_FALSE(page->crossFade().isFading());
    EXPECT_FALSE(page->crossFade().timer()->isRunning());
}

// The hidden tab is suspended along with the shown one, and resuming brings its count back to 0.
TEST_F(TabViews, SuspensionReachesEveryTab)
{
    page->setSuspended(true);
    EXPECT_EQ(page->first->suspendCount(), 1);
    EXPECT_EQ(page->second->suspendCount(), 1);
    page->setSuspended(false);
    EXPECT_EQ(page->second->suspendCount(), 0);
}

} // namespace
