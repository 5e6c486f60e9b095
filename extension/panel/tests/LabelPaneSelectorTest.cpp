/*
 * Checks the fixed label pane selector, which stacks up to four pages at the bottom of the panel
 * and lets a touch choose the one that drives the knobs. The fixture puts a selector with two
 * pages on a page of its own but does not start the panel, so a test can look at the inactive
 * state first. Touches go straight to the selector in its own coordinates, while pixels are read
 * in the panel's. A counter on the page tells a real change of the current page from a repeated
 * choice.
 */
#include "extension/panel/tests/PanelHarness.h"
#include "extension/panel/tests/PanelPageTest.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/labelpane/LabelPaneSelectorFixed.h"

#include "extension/rfb/FramebufferBitmap.h"

#include "ui/skins/holder/UIWizard.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kSelectorPageId = 1;

// A flat page that counts its selector's reports.
class SelectorPage final : public TouchPanelView {
public:
    explicit SelectorPage(ViewManager* manager)
        : TouchPanelView(manager, nullptr, nullptr, nullptr, nullptr)
    {
    }
    // Counts without looking at the selector, so a test compares running totals, not single
    // events.
    void labelPageSelected(LabelPaneSelector*) override { ++changes; }
    int32 changes = 0;
};

class FixedSelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skin comes first, before any view that may draw from it is made.
        ASSERT_TRUE(loadPanelSkin());
        page = new SelectorPage(panel.manager.get());
        panel.manager->registerPage(kSelectorPageId, page);
        panel.pageValue->setValue(kSelectorPageId);
        selector = new LabelPaneSelectorFixed(page);
        // The temporary reference ends with the statement, so the page lives on just because the
        // selector holds its own.
        for (int32 i = 0; i < 2; ++i)
            ASSERT_TRUE(selector->addPage(makePage().get()));
        page->addSubview(selector);
        // Being a subview is not enough: through this call the page learns which selector to
        // switch along with itself.
        page->setLabelPaneSelector(selector);
    }
    void TearDown() override
    {
        // The harness is a member and is destroyed after TearDown, so the page lets go of the
        // selector while both still exist.
        page->setLabelPaneSelector(nullptr);
        UIWizard::releaseInstance();
    }
    OPtr<LabelPanePageFixed> makePage()
    {
        OPtr<LabelPanePageFixed> made = adoptRef(new LabelPanePageFixed);
        const OPtr<LabelPane> pane = adoptRef(new LabelPane(URect(0, LabelPanePageFixed::kPaneTop, 800, 71), &panel.host,
            panel.model.get(), panel.displayManager.get(), 0));
        made->setPane(pane.get());
        return made;
    }
    bool touch(int32 y)
    {
        UPoint point(400, y);
        return selector->onMouseDown(point);
    }
    // The index must name an existing page, because paneOfPage() gives null for others.
    bool drives(int32 index) { return selector->paneOfPage(index)->drivesKnobs(); }

    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    SelectorPage* page = nullptr;
    LabelPaneSelectorFixed* selector = nullptr;
};

TEST_F(FixedSelector, PagesStackUpwardAndAFifthIsRefused)
{
    // Two rows of 72 pixels end at the panel's bottom, 480, so the top is 480 - 144 = 336. A
    // further page moves the top up and leaves the bottom in place.
    EXPECT_EQ(Rect(selector->getFrame()), Rect(0, 336, 800, 480));
    EXPECT_EQ(selector->paneOfPage(1)->getFrame().top, LabelPanePageFixed::kPaneTop);
    EXPECT_EQ(Rect(selector->getSubviewAt(1)->getFrame()), Rect(0, 73, 800, 144));
    for (int32 i = 0; i < 2; ++i)
        ASSERT_TRUE(selector->addPage(makePage().get()));
    // Taken with four pages, to show that the refused fifth leaves the layout as it was.
    const Rect frame(selector->getFrame());
    EXPECT_FALSE(selector->addPage(makePage().get()));
    EXPECT_EQ(Rect(selector->getFrame()), frame);
    EXPECT_EQ(selector->paneOfPage(4), nullptr);
    EXPECT_EQ(selector->paneOfPage(-1), nullptr);
}

TEST_F(FixedSelector, ATouchChoosesThePageUnderIt)
{
    EXPECT_TRUE(touch(90)) << "taken while inactive, but nothing is chosen";
    EXPECT_EQ(selector->currentPage(), 0);
    EXPECT_EQ(page->changes, 0);
    panel.start();
    ASSERT_TRUE(selector->isActive());
    EXPECT_TRUE(drives(0));
    // Both panes are attached, but driving the knobs is a separate state that belongs to the
    // current page.
    EXPECT_TRUE(selector->paneOfPage(1)->isAttached() && !drives(1));
    struct Case {
        int32 y;
        int32 current;
        int32 changes;
    };
    // y * 2 / 144: below 72 the first page, from 72 the second; the current page again
    // sends no report, but the selector still redraws.
    for (const Case& c : { Case { 80, 1, 1 }, Case { 72, 1, 1 }, Case { 71, 0, 2 }, Case { 5, 0, 2 } }) {
        EXPECT_TRUE(touch(c.y));
        EXPECT_TRUE(selector->isRedrawRequested());
        EXPECT_EQ(selector->currentPage(), c.current) << c.y;
        EXPECT_EQ(page->changes, c.changes) << c.y;
        EXPECT_TRUE(drives(c.current)) << c.y;
        EXPECT_FALSE(drives(1 - c.current)) << "one pane drives the knobs";
        // The idle pass does the pending redraw and clears the request, so the next case tests a
        // request of its own.
        selector->onIdle(nullptr);
        EXPECT_FALSE(selector->isRedrawRequested());
    }
}

TEST_F(FixedSelector, ThePageBaseSwitchesItsSelector)
{
    panel.start();
    ASSERT_TRUE(selector->isActive());
    page->setSuspended(true);
    EXPECT_FALSE(selector->isActive());
    EXPECT_FALSE(selector->paneOfPage(0)->isAttached());
    page->setSuspended(false);
    EXPECT_TRUE(selector->isActive() && drives(0));
    page->deactivate();
    EXPECT_FALSE(selector->isActive());
    EXPECT_FALSE(selector->paneOfPage(1)->isAttached());
    // Even when inactive this selector counts as fully expanded, and with no window to scroll it
    // accepts 0 as the first page and refuses 1.
    EXPECT_DOUBLE_EQ(selector->getExpansion(), 1.0);
    EXPECT_TRUE(selector->isExpanded());
    EXPECT_TRUE(selector->setFirstVisiblePage(0));
    EXPECT_FALSE(selector->setFirstVisiblePage(1));
}

// The frame bitmap (#E0E020) lies around the current page; the variable page draws its
// title strip over "labelpane_page" (#8A9AA8).
TEST_F(FixedSelector, TheFrameMarksTheCurrentPage)
{
    panel.start();
    // 100 * 2 / 144 = 1, so the second page becomes current. Its row starts at 336 + 73 in the
    // panel, and the same spot in the first row must lack the frame.
    touch(100);
    selector->onIdle(nullptr);
    // Inside the bar's rim.
    EXPECT_EQ(panel.pixel(400, 336 + 73 + 10), 0xE0E020u);
    EXPECT_NE(panel.pixel(400, 336 + 10), 0xE0E020u);

    auto* variable = new LabelPanePageVariable(&panel.host, panel.model.get(), panel.displayManager.get(),
        String(u"Page12345678901234"), 0);
    EXPECT_EQ(Rect(variable->pane()->getFrame()), Rect(0, 17, 800, 83));
    page->addSubview(variable);
    variable->redraw();
    EXPECT_EQ(panel.pixel(700, 8), 0x8A9AA8u);
    // The title of 18 characters is long enough to run past its rectangle, so a background pixel
    // at x = 60 shows that the text is cut.
    EXPECT_EQ(panel.pixel(60, 8), 0x8A9AA8u) << "the title stops at its rectangle";
    int32 titlePixels = 0;
    for (int32 x = 5; x < 54; ++x) {
        for (int32 y = 0; y < 11; ++y)
            titlePixels += panel.pixel(x, y) != 0x8A9AA8u;
    }
    EXPECT_GT(titlePixels, 20) << "the title is drawn";
}

} // namespace
