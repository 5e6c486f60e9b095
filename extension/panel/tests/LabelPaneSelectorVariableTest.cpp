/*
 * Checks the variable label pane selector, which shows one page when collapsed and slides open
 * into a window of up to four, with arrows, a scroll bar and a Ctrl drag. The fixture starts
 * without pages; a test adds them, starts the panel and then touches the selector directly or
 * plays a held touch through the pointer pump. Slides and scrolls move when tick() advances the
 * clock and hands over the timer message. Direct touches use the selector's coordinates and the
 * pump uses the panel's, so the pump's points add kExpandedTop.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/labelpane/LabelPaneSelectorVariable.h"

#include "ui/application/timers/UTimer.h"
#include "ui/skins/holder/UIWizard.h"

#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kVariablePageId = 1;
// The expanded stack of four pages: the selector from 102, the container from 40, 338 high.
constexpr int32 kExpandedTop = 102;

// A flat page that counts its selector's reports.
class VariablePage final : public TouchPanelView {
public:
    VariablePage(ViewManager* manager, JMU::MultiFunctionDisplayManager* displayManager)
        : TouchPanelView(manager, nullptr, nullptr, displayManager, nullptr)
    {
    }
    // Counts more than choices: the start and the end of a slide are reported too, and the totals
    // in the tests include them.
    void labelPageSelected(LabelPaneSelector*) override { ++changes; }
    int32 changes = 0;
};

class VariableSelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        page = new VariablePage(panel.manager.get(), panel.displayManager.get());
        panel.manager->registerPage(kVariablePageId, page);
        panel.pageValue->setValue(kVariablePageId);
        selector = new LabelPaneSelectorVariable(page, &panel.host);
        page->addSubview(selector);
        page->setLabelPaneSelector(selector);
    }
    void TearDown() override
    {
        page->setLabelPaneSelector(nullptr);
        UIWizard::releaseInstance();
    }
    // Titles go on from the present page count, so a second call after addPages(1) begins with
    // "Page2". An ASSERT in here leaves this helper, not the calling test.
    void addPages(int32 count)
    {
        for (int32 i = 0; i < count; ++i) {
            String title;
            title.printf("Page%d", int(selector->pageCount() + 1));
            const OPtr<LabelPanePageVariable> made = adoptRef(new LabelPanePageVariable(
                &panel.host, panel.model.get(), panel.displayManager.get(), title, 0));
            ASSERT_TRUE(selector->addPage(made.get()));
        }
    }
    // When collapsed, a y in the title strip, such as 10, expands the stack and one below it, such
    // as 50, steps to the next page. When expanded, the rows begin at 40, under the header.
    bool touch(int32 y, int32 x = 100)
    {
        UPoint point(x, y);
        return selector->onMouseDown(point);
    }
    void tick(int32 ms)
    {
        // The clock moves before the message is handled, because the selector works out its
        // progress from the time it finds then.
        panel.clock.now += ms;
        FMessage message("Timer");
        message.setObject("Timer", &selector->timer(), false);
        selector->handleMessage(message);
    }
    // Expands and runs the slide to its end.
    void expandFully()
    {
        ASSERT_TRUE(touch(10));
        tick(LabelPaneSelectorVariable::kSlideMs);
        ASSERT_TRUE(selector->isExpanded() && !selector->isSliding());
    }
    bool drives(int32 index) { return selector->paneOfPage(index)->drivesKnobs(); }
    int32 top(int32 index) { return pageView(index)->getFrame().top; }
    // The pane's parent is the page view, whose frame is relative to the container and not to the
    // panel.
    UView* pageView(int32 index) { return selector->paneOfPage(index)->getParent(); }
    // Pages shown and pages driving, as index lists.
    std::vector<int32> shown()
    {
        std::vector<int32> found;
        for (int32 i = 0; i < selector->pageCount(); ++i) {
            if (pageView(i)->isShown())
                found.push_back(i);
        }
        return found;
    }
    // Lets a test demand exactly one driving page, or none once the selector is inactive.
    int32 drivers()
    {
        int32 count = 0;
        for (int32 i = 0; i < selector->pageCount(); ++i)
            count += drives(i) ? 1 : 0;
        return count;
    }

    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    VariablePage* page = nullptr;
    LabelPaneSelectorVariable* selector = nullptr;
};

TEST_F(VariableSelector, ShowsOnlyTheCurrentPageAndStepsThroughItsWindow)
{
    addPages(6);
    EXPECT_EQ(Rect(selector->getFrame()), Rect(0, 397, 800, 480));
    EXPECT_EQ(Rect(selector->container()->getFrame()), Rect(0, 0, 800, 83));
    EXPECT_EQ(selector->visibleCount(), 4);
    // Six pages and a window of four allow 0 to 2 as the first page; 3 would leave the window's
    // last row empty.
    for (const auto& [first, accepted] : { std::pair { 0, true }, { 2, true }, { 3, false }, { -1, false } })
        EXPECT_EQ(selector->setFirstVisiblePage(first), accepted) << first;
    // The accepted 2 is still set after the loop. The steps below expect the window of pages 0 to
    // 3.
    ASSERT_TRUE(selector->setFirstVisiblePage(0));

    EXPECT_TRUE(touch(50)) << "taken while inactive";
    EXPECT_EQ(selector->currentPage(), 0);
    panel.start();
    ASSERT_TRUE(selector->isActive());
    EXPECT_TRUE(drives(0));
    EXPECT_EQ(shown(), std::vector<int32> { 0 });
    // Below the strip: the next page of the window, wrapping at its end to its first page.
    for (int32 expected : { 1, 2, 3, 0 }) {
        EXPECT_TRUE(touch(50));
        EXPECT_EQ(selector->currentPage(), expected);
        EXPECT_EQ(shown(), std::vector<int32> { expected });
        EXPECT_TRUE(drives(expected));
        EXPECT_EQ(drivers(), 1);
    }
    EXPECT_EQ(page->changes, 4);
    EXPECT_DOUBLE_EQ(selector->getExpansion(), 0.0);
}

TEST_F(VariableSelector, ExpandsOverTheSlideAndATapChoosesAPageAndCollapses)
{
    addPages(4);
    panel.start();
    ASSERT_TRUE(touch(10));
    EXPECT_EQ(page->changes, 1) << "told when the expansion begins";
    EXPECT_TRUE(selector->isExpanded());
    const OPtr<LabelPanePageVariable> late = adoptRef(
        new LabelPanePageVariable(&panel.host, panel.model.get(), panel.displayManager.get(), String(u"Late"), 0));
    EXPECT_FALSE(selector->addPage(late.get())) << "refused while sliding";
    // The frame takes its full size as soon as the slide begins, and just the pages inside move:
    // 480 - 102 = 378, less the header's 40, leaves 338 for the container.
    EXPECT_EQ(Rect(selector->getFrame()), Rect(0, kExpandedTop, 800, 480));
    EXPECT_EQ(Rect(selector->container()->getFrame()), Rect(0, 40, 800, 378));
    for (int32 i = 0; i < 4; ++i)
        EXPECT_EQ(top(i), 338 - 83) << "every page starts at the bottom";
    EXPECT_TRUE(touch(200)) << "a touch while sliding is taken";
    EXPECT_EQ(selector->currentPage(), 0);

    // Halfway: e = 1 - 0.5^2 = 0.75, T = trunc(255 x 0.75 + 0.5) = 191.
    tick(175);
    // The expansion is the plain share of time, 175 of 350 ms, while the tops follow the eased
    // value. With T = 191 the first page is at 255 - 191 = 64 and page i at 64 + 191 * i / 3, cut
    // to whole pixels: 127, 191 and 255.
    EXPECT_DOUBLE_EQ(selector->getExpansion(), 0.5);
    EXPECT_EQ((std::vector<int32> { top(0), top(1), top(2), top(3) }), (std::vector<int32> { 64, 127, 191, 255 }));
    tick(175);
    EXPECT_FALSE(selector->isSliding());
    EXPECT_DOUBLE_EQ(selector->getExpansion(), 1.0);
    EXPECT_EQ((std::vector<int32> { top(0), top(1), top(2), top(3) }), (std::vector<int32> { 0, 85, 170, 255 }));
    EXPECT_EQ(page->changes, 2) << "told when the slide ends";
    EXPECT_EQ(drivers(), 1);
    EXPECT_TRUE(drives(0));

    // The third of four rows: (y - 40) x 4 / 338 = 2.
    ASSERT_TRUE(touch(40 + 190));
    EXPECT_EQ(selector->currentPage(), 2);
    EXPECT_TRUE(drives(2));
    EXPECT_EQ(drivers(), 1);
    EXPECT_TRUE(selector->isSliding());
    EXPECT_DOUBLE_EQ(selector->getExpansion(), 1.0);
    // More than the slide's 350 ms in one step must end it cleanly in the collapsed state.
    tick(400);
    EXPECT_FALSE(selector->isExpanded());
    EXPECT_EQ(Rect(selector->getFrame()), Rect(0, 397, 800, 480));
    EXPECT_EQ(Rect(selector->container()->getFrame()), Rect(0, 0, 800, 83));
    EXPECT_EQ(shown(), std::vector<int32> { 2 });
    EXPECT_EQ(top(2), 0);
    // Choice, collapse begun, slide end.
    EXPECT_EQ(page->changes, 5);
}

TEST_F(VariableSelector, DeactivationCutsAnExpansionShortAndOnePageNeverExpands)
{
    addPages(1);
    panel.start();
    // With a single page the touch on the strip is taken, but there is nothing to expand and no
    // report is sent.
    EXPECT_TRUE(touch(10));
    EXPECT_FALSE(selector->isExpanded());
    EXPECT_EQ(page->changes, 0);

    // Pages can be added to an active selector as long as it is not sliding.
    addPages(2);
    ASSERT_TRUE(touch(10));
    page->deactivate();
    EXPECT_FALSE(selector->isActive());
    EXPECT_FALSE(selector->isExpanded());
    EXPECT_FALSE(selector->timer().isRunning());
    EXPECT_EQ(Rect(selector->getFrame()), Rect(0, 397, 800, 480));
    EXPECT_EQ(shown(), std::vector<int32> { 0 });
    EXPECT_EQ(drivers(), 0);
    // One report for the expansion's start and one for its being cut short; the touch made with a
    // single page added none.
    EXPECT_EQ(page->changes, 2);
    EXPECT_FALSE(selector->paneOfPage(1)->isAttached());
}

// Holding the down arrow steps at once, after 650 ms, then every 50 ms, until the release.
TEST_F(VariableSelector, HoldingAnArrowRepeatsUntilTheTouchEnds)
{
    addPages(12);
    panel.start();
    expandFully();
    EXPECT_EQ(Rect(selector->getFrame()), Rect(0, kExpandedTop, 800, 480));
    PointerPump pump(panel);
    const Point arrow(450, kExpandedTop + 10);
    // 80 held samples and the release make the 81 flushes counted below.
    std::vector<PointerPump::Sample> held(80, PointerPump::Sample { arrow, 1 });
    held.push_back({ arrow, 0 });
    pump.press(arrow, held);
    EXPECT_EQ(pump.controller.flushes, 81);
    // Steps at 0, 660, 720 and 780 ms.
    EXPECT_EQ(selector->getFirstVisiblePage(), 4);

    // The loop also ends when the page goes away, though the touch is held.
    pump.controller.flushes = 0;
    // 200 held samples are on offer and no release is among them. The count of 5 shows that the
    // loop stops because the page was deactivated at that flush.
    pump.beforeSample = [this](int32 flush) {
        if (flush == 5)
            page->deactivate();
    };
    pump.press(arrow, std::vector<PointerPump::Sample>(200, PointerPump::Sample { arrow, 1 }));
    EXPECT_EQ(pump.controller.flushes, 5);
    EXPECT_FALSE(selector->isExpanded());
}

// A Ctrl drag moves the stack with the finger and flicks by the samples of its last 300 ms.
TEST_F(VariableSelector, ACtrlDragScrollsTheStackAndFlicks)
{
    addPages(12);
    panel.start();
    struct Case {
        int32 step;
        int32 count;
        int32 first;
    };
    // Samples span (count - 1) x step: 10 px stays a snap, 70 px flicks a window of 4, 225 px
    // flicks 45 pages, cut to the last window (8).
    for (const Case& c : { Case { -10, 2, 0 }, Case { -10, 8, 4 }, Case { -25, 10, 8 } }) {
        // Each case ends collapsed at some scrolled position, so the next one expands again and
        // returns to the first page.
        expandFully();
        ASSERT_TRUE(selector->setFirstVisiblePage(0));
        panel.modifiers->setValue(LabelPaneSelectorVariable::kCtrlBit);
        PointerPump pump(panel);
        const Point start(300, kExpandedTop + 250);
        pump.press(start, PointerPump::moveThenRelease(start, Point(0, c.step), c.count));
        // A row is 85 pixels, so the finger's way in pages is 20 / 85 = 0.24, 80 / 85 = 0.94 and
        // 250 / 85 = 2.94 for the three cases.
        EXPECT_NEAR(selector->scrollPosition(), -c.step * c.count / 85.0, 1e-9) << c.count;
        // The first visible page is already the target here, while the scroll position still has
        // to travel to it.
        EXPECT_EQ(selector->getFirstVisiblePage(), c.first) << c.count;
        EXPECT_TRUE(selector->isScrolling());
        // The scroll animation closes a quarter of the distance per step.
        const double before = selector->scrollPosition();
        tick(20);
        EXPECT_NEAR(selector->scrollPosition(), before + (c.first - before) * 0.25, 1e-9);
        // Ctrl is released first, or the touch below would begin another drag instead of choosing
        // a page.
        panel.modifiers->setValue(0);
        // A tap snaps to the rounded position and chooses the page under it.
        ASSERT_TRUE(touch(45));
        EXPECT_FALSE(selector->isScrolling());
        EXPECT_EQ(selector->currentPage(), selector->getFirstVisiblePage());
        tick(400);
        ASSERT_FALSE(selector->isExpanded());
    }
}

// The skin: the arrow buttons' face #2E343C, their pressed frame darker and the greyed copy
// of a disabled one lighter; the thumb's top cap #E0E0E0; the drag indicator #C04080.
TEST_F(VariableSelector, TheHeaderShowsTheArrowsTheScrollBarAndTheCtrlIndicator)
{
    addPages(12);
    panel.start();
    expandFully();
    constexpr uint32 kArrowFace = 0x2E343C;
    const int32 arrowY = kExpandedTop + 10;
    // The point comes to y = 102 + 40 + 63 + 100 = 305, within the expanded container.
    const Point indicator(400, kExpandedTop + 40 + (378 - 252) / 2 + 100);
    EXPECT_EQ(panel.pixel(450, arrowY), kArrowFace);
    EXPECT_NE(panel.pixel(300, arrowY), kArrowFace) << "at the first page the up arrow is disabled";
    EXPECT_EQ(panel.pixel(797, kExpandedTop + 43), 0xE0E0E0u) << "the thumb at the top of the bar";
    EXPECT_NE(panel.pixel(indicator.x, indicator.y), 0xC04080u);

    // Set with a notification, which alone brings the redraw: no idle pass or tick runs before the
    // pixel is read.
    panel.modifiers->setValueNotify(LabelPaneSelectorVariable::kCtrlBit, true);
    EXPECT_EQ(panel.pixel(indicator.x, indicator.y), 0xC04080u) << "Ctrl redraws at once";
    panel.modifiers->setValueNotify(0, true);
    EXPECT_NE(panel.pixel(indicator.x, indicator.y), 0xC04080u);

    PointerPump pump(panel);
    uint32 whileHeld = 0;
    // press() returns after the release, so the pressed look can be read just from inside this
    // hook, while the third sample is due.
    pump.beforeSample = [&](int32 flush) {
        if (flush == 3)
            whileHeld = panel.pixel(450, arrowY);
    };
    const Point arrow(450, arrowY);
    pump.press(arrow, { { arrow, 1 }, { arrow, 1 }, { arrow, 1 }, { arrow, 0 } });
    EXPECT_NE(whileHeld, kArrowFace) << "the pressed state while held";
    EXPECT_EQ(panel.pixel(450, arrowY), kArrowFace);
    // The press moved the first visible page from 0 to 1, so there is now a page above to go back
    // to.
    EXPECT_EQ(panel.pixel(300, arrowY), kArrowFace) << "past the first page the up arrow is enabled";
}

} // namespace
