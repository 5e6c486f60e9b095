/*
 * Checks the control room page's tab switching and its blanking while the panel is not live. Tab
 * pages of one flat colour stand in for real ones, so a single pixel tells which tab is drawn.
 * ColourControlRoom makes them in makeTabPage and keeps their pointers, which lets a test read the
 * touches and flags a tab received. In the fixture, build must run first, since it creates and
 * registers the page; show then starts the panel on it, which the tests do before they touch it or
 * read pixels. After a touch, deferred updates are flushed before the selected tab is checked.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/pages/controlroom/ControlRoomView.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

// A tab page of one colour that records the touches and panel-live flags it receives.
class ColourTab : public TouchPanelView {
public:
    ColourTab(ViewManager* manager, uint32 argb)
        : TouchPanelView(manager, nullptr, nullptr, nullptr, nullptr)
        , m_argb(argb)
    {
    }
    bool draw(const URect& update) override
    {
        // The fill comes before the base draw, so whatever the base class draws lands on top of
        // the colour.
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(m_argb)));
        port.fillRect(update);
        return TouchPanelView::draw(update);
    }
    bool onMouseDown(UPoint& p) override
    {
        ++touches;
        return TouchPanelView::onMouseDown(p);
    }
    // Only records the flag and does not pass it to the base class, so the tab itself keeps
    // drawing and taking touches; any blanking seen in a test is the page's doing.
    void setAvailable(bool live) override { flags.push_back(live); }
    int32 touches = 0;
    std::vector<bool> flags;

private:
    uint32 m_argb;
};

// The page with a coloured tab page on every index, or none on the speaker-control tab.
class ColourControlRoom : public ControlRoomView {
public:
    ColourControlRoom(ViewManager* manager, bool withSpeakerControl)
        : ControlRoomView(manager, nullptr, nullptr, nullptr)
        , m_withSpeakerControl(withSpeakerControl)
    {
    }
    // Filled by makeTabPage; an entry stays null for a tab that was refused or not made yet.
    ColourTab* tabs[kTabCount] = {};

protected:
    TouchPanelView* makeTabPage(int32 index) override
    {
        // Indexed by tab. The colours differ in their low 24 bits, which is what the pixel checks
        // compare: 0xFF104010 is read back as 0x104010.
        constexpr uint32 kColours[kTabCount] { 0xFF104010, 0xFF401010, 0xFF101040, 0xFF404010 };
        if (index == kSpeakerControlTab && !m_withSpeakerControl)
            return nullptr;
        tabs[index] = new ColourTab(viewManager(), kColours[index]);
        return tabs[index];
    }

private:
    bool m_withSpeakerControl;
};

class ControlRoomPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
    }
    void TearDown() override { UIWizard::releaseInstance(); }
    void build(bool withSpeakerControl = true)
    {
        page = new ColourControlRoom(panel.manager.get(), withSpeakerControl);
        panel.manager->registerPage(ControlRoomView::kPageId, page);
        page->setClock(panel.clock);
    }
    void show()
    {
        // The page id is set before the start, so that the panel comes up on this page.
        panel.pageValue->setValue(ControlRoomView::kPageId);
        panel.start();
        panel.clock.now += 1000;
        panel.stepFade(1000);
        panel.runIdleOnce();
        // The changes the framework's idle pass would have delivered by now.
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    }
    void touch(int32 x, int32 y)
    {
        const Point point(x, y);
        PointerPump pump(panel);
        // The pump gets the point with 1 and then 0, and the frame a final 0, so the touch is over
        // when this returns. The dispatch below delivers the messages it queued.
        pump.press(point, { { point, 1 }, { point, 0 } });
        panel.frame->pointerEvent(point, 0);
        FMessenger::instance()->dispatchMessages();
    }
    // Ends the tab fade that a switch on the shown page started.
    void endTabFade()
    {
        // The clock moves on first, then the page is handed its own fade timer's message directly,
        // so no test waits in real time.
        panel.clock.now += 1000;
        FMessage tick("Timer");
        tick.setObject("Timer", page->crossFade().timer(), false);
        page->handleMessage(tick);
    }
    bool shown(int32 button) { return page->tabButton(button)->isVisible(); }

    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    // Null until build has run.
    ColourControlRoom* page = nullptr;
};

TEST_F(ControlRoomPage, CyclesTheTopTabsAndReopensOnTheInsertTab)
{
    build();
    EXPECT_EQ(page->currentIndex(), ControlRoomView::kMainTab);
    EXPECT_TRUE(shown(ControlRoomView::kInsertTab));
    EXPECT_FALSE(shown(ControlRoomView::kInsertPlugInTab));
    EXPECT_EQ(page->channelSelect()->getMax(), 11);

    // The next tab from 0, 1, 2 and 3.
    const int32 next[] { 1, 2, 0, 0 };
    // The cycle covers 0, 1 and 2 only: 2 wraps to 0, and so does 3, which can be reached by
    // selectTab but not by stepping.
    for (int32 from = 0; from < ControlRoomView::kTabCount; ++from) {
        page->selectTab(from);
        page->selectNextTab();
        EXPECT_EQ(page->currentIndex(), next[from]) << "from " << from;
    }

    // The insert and insert plug-in buttons take turns: selecting tab 3 shows the latter and hides
    // the former, and selecting tab 1 swaps them back.
    EXPECT_TRUE(page->selectTab(ControlRoomView::kInsertPlugInTab));
    EXPECT_TRUE(shown(ControlRoomView::kInsertPlugInTab));
    EXPECT_FALSE(shown(ControlRoomView::kInsertTab));
    EXPECT_TRUE(page->selectTab(ControlRoomView::kInsertPlugInTab)) << "again: nothing changes";
    EXPECT_FALSE(shown(ControlRoomView::kInsertTab));
    EXPECT_TRUE(page->selectTab(1));
    EXPECT_TRUE(shown(ControlRoomView::kInsertTab));
    EXPECT_FALSE(shown(ControlRoomView::kInsertPlugInTab));
    // 4 equals kTabCount, one past the last index.
    EXPECT_FALSE(page->selectTab(4));

    page->activate();
    page->selectTab(ControlRoomView::kInsertPlugInTab);
    // Leaving the page on the plug-in tab falls back to the insert tab at once, before the next
    // activate.
    page->deactivate();
    EXPECT_EQ(page->currentIndex(), ControlRoomView::kInsertTab);
    page->activate();
    EXPECT_TRUE(page->tabs[ControlRoomView::kInsertTab]->isActive());
    page->deactivate();
}

// Without a speaker-control tab page its index is refused.
TEST_F(ControlRoomPage, RefusesATabWithoutItsPage)
{
    build(false);
    EXPECT_FALSE(page->selectTab(ControlRoomView::kSpeakerControlTab));
    // The step from tab 0 leads to the missing tab 1 and fails there; it does not skip ahead to 2.
    EXPECT_FALSE(page->selectNextTab());
    EXPECT_EQ(page->currentIndex(), ControlRoomView::kMainTab);
}

TEST_F(ControlRoomPage, TouchingATabButtonSelectsItsTab)
{
    build();
    show();
    touch(641 + 38, 20);
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    EXPECT_EQ(page->currentIndex(), ControlRoomView::kSpeakerControlTab);
    EXPECT_EQ(page->tabValue()->getValue(), ControlRoomView::kSpeakerControlTab);
}

// Not live: black, no touches, no tab buttons, suspended; live again redraws the tab. The
// same flag twice invalidates nothing, but every tab hears each flag.
TEST_F(ControlRoomPage, BlanksWhileThePanelIsNotLive)
{
    build();
    show();
    EXPECT_EQ(panel.pixel(100, 300), 0x104010u);
    page->selectTab(ControlRoomView::kInsertPlugInTab);
    // Finishes the switch to the plug-in tab, so that no fade is still running when the panel goes
    // blank.
    endTabFade();

    page->setAvailable(false);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    EXPECT_EQ(page->suspendCount(), 1);
    for (int32 button = 0; button < ControlRoomView::kTabCount; ++button)
        EXPECT_FALSE(shown(button)) << button;
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(100, 300), 0x000000u);
    EXPECT_EQ(panel.pixel(600, 20), 0x000000u);
    // The count is taken just before the touch, so the check holds whatever the tab received
    // earlier.
    const int32 touches = page->tabs[ControlRoomView::kInsertPlugInTab]->touches;
    touch(100, 300);
    EXPECT_EQ(page->tabs[ControlRoomView::kInsertPlugInTab]->touches, touches);

    page->setAvailable(false);
    // The idle run above cleared the dirty state, so a repeated flag that invalidated again would
    // show here. The suspend count also stays at 1, which lets a single true bring it back to 0.
    EXPECT_FALSE(panel.manager->wholePanelDirty());
    EXPECT_EQ(page->suspendCount(), 1);

    page->setAvailable(true);
    EXPECT_TRUE(panel.manager->wholePanelDirty());
    EXPECT_EQ(page->suspendCount(), 0);
    EXPECT_TRUE(shown(ControlRoomView::kMainTab));
    EXPECT_TRUE(shown(ControlRoomView::kSpeakerControlTab));
    EXPECT_TRUE(shown(ControlRoomView::kInsertPlugInTab));
    EXPECT_FALSE(shown(ControlRoomView::kInsertTab));
    panel.runIdleOnce();
    EXPECT_EQ(panel.pixel(100, 300), 0x404010u);
    // The main tab is not the selected one here, yet it heard all three calls, the repeated false
    // included.
    EXPECT_EQ(page->tabs[ControlRoomView::kMainTab]->flags, (std::vector<bool> { false, false, true }));
}

} // namespace
