#include "extension/panel/tests/PanelPageTest.h"

#include "extension/model/KIV_Marker.h"
#include "extension/panel/pages/transport/TransportMarkerView.h"
#include "extension/panel/pages/transport/TransportView.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/tests/support/MarkerTrack.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/Transport.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostTimeValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::MarkerTrack;

namespace {

// The panel on the transport page's marker tab, over a transport and an active project of
// 100 seconds whose marker track the test fills.
class MarkerTab : public HarnessTest {
protected:
    MarkerTab()
        : HarnessTest({ TransportView::kPageId })
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.transport();
        panel.host.offerHostValues();
        project->length = 100;
        project->markerTrack = adoptRef(new MarkerTrack);
    }
    void TearDown() override
    {
        UIWizard::releaseInstance();
        HarnessTest::TearDown();
    }
    MarkerTrack& markers() { return *project->markerTrack; }
    void start()
    {
        panel.host.projects().activate(project.get());
        panel.pageValue->setValue(TransportView::kPageId);
        panel.start();
        settle();
        page = static_cast<TransportView*>(panel.manager->page(TransportView::kPageId));
        ASSERT_TRUE(page);
        page->setClock(panel.clock);
        ASSERT_TRUE(page->selectTab(TransportView::kMarkerTab));
        endTabFade(panel, *page);
        tab = static_cast<TransportMarkerView*>(page->currentTab());
        ASSERT_TRUE(tab && tab->isActive());
    }
    // The listed markers' numbers, cycle markers in brackets.
    std::vector<std::string> listed()
    {
        std::vector<std::string> ids;
        for (int32 index = 0; index < tab->markerCount(); ++index) {
            const bool cycle = tab->marker(index)->end() != tab->marker(index)->position();
            const std::string id = std::to_string(tab->marker(index)->getID());
            ids.push_back(cycle ? "[" + id + "]" : id);
        }
        return ids;
    }
    void choose(ListBoxPopupSingle* popup, int32 row)
    {
        popup->select(row);
        tab->popupEvent(popup);
    }
    void setTime(double seconds)
    {
        panel.host.transport().time().setTime(seconds, 1);
        settle();
    }
    void touch(int32 x, int32 y)
    {
        const Point point(x, y);
        PointerPump pump(panel);
        pump.press(point, { { point, 1 }, { point, 0 } });
        panel.frame->pointerEvent(point, 0);
        FMessenger::instance()->dispatchMessages();
    }
    // The point inside the cell of the visible grid row and column.
    static Point cell(int32 row, int32 column) { return Point(8 + 198 * column + 90, 154 + 77 * row + 40); }
    void addFive()
    {
        markers().add(MarkerTrack::kMarker, 10, 3, u"c");
        markers().add(MarkerTrack::kMarker, 20, 1, u"a");
        markers().add(MarkerTrack::kRange, 40, 2, u"e", 50);
        markers().add(MarkerTrack::kMarker, 30, 2, u"b");
        markers().add(MarkerTrack::kRange, 5, 1, u"d", 15);
    }

    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    TransportView* page = nullptr;
    TransportMarkerView* tab = nullptr;
};

// The host's order by position; by ID position markers first, then cycle markers; inverted;
// filtered by type; by description.
TEST_F(MarkerTab, ListsSortsAndFiltersTheHostsMarkers)
{
    addFive();
    start();
    using Ids = std::vector<std::string>;
    EXPECT_EQ(listed(), (Ids { "3", "1", "[2]", "2", "[1]" }));
    choose(tab->sortPopup(), TransportMarkerView::kSortById);
    EXPECT_EQ(listed(), (Ids { "1", "2", "3", "[1]", "[2]" }));
    tab->knobFlag(2)->setValueNotify(1, true);
    settle();
    EXPECT_EQ(listed(), (Ids { "[2]", "[1]", "3", "2", "1" }));
    tab->knobFlag(2)->setValueNotify(0, true);
    settle();
    choose(tab->typePopup(), TransportMarkerView::kCycleMarkers);
    EXPECT_EQ(listed(), (Ids { "[1]", "[2]" }));
    choose(tab->typePopup(), TransportMarkerView::kAllTypes);
    choose(tab->sortPopup(), TransportMarkerView::kSortByDescription);
    EXPECT_EQ(listed(), (Ids { "1", "2", "3", "[1]", "[2]" }));
    EXPECT_FALSE(tab->trackButton()->getValueObject()->isEnabled()) << "one marker track only";
    EXPECT_TRUE(tab->functionButton()->getValueObject()->isEnabled());
    markers().locked = true;
    tab->rebuildMarkerList();
    EXPECT_FALSE(tab->functionButton()->getValueObject()->isEnabled()) << "a locked marker track";
    markers().locked = false;
    tab->rebuildMarkerList();
    EXPECT_FALSE(tab->scrollUpButton()->getValueObject()->isEnabled());
    EXPECT_FALSE(tab->scrollDownButton()->getValueObject()->isEnabled());

    page->deactivate();
    EXPECT_EQ(tab->markerCount(), 0) << "a hidden tab holds no markers";
}

// The current marker is the latest start at or before the position; in locate mode it is the
// touched one.
TEST_F(MarkerTab, FollowsTheTransportPosition)
{
    addFive();
    start();
    EXPECT_EQ(tab->touchMode()->getValue(), TransportMarkerView::kLocateMode);
    setTime(2);
    EXPECT_EQ(tab->currentMarker(), -1);
    setTime(12);
    EXPECT_EQ(tab->currentMarker(), 0) << "10 s is the latest start before 12 s";
    EXPECT_EQ(tab->touchedMarker(), 0);
    setTime(45);
    EXPECT_EQ(tab->currentMarker(), 2);
    EXPECT_EQ(tab->locateBarOffset(), int32(764 * 0.45 + 0.5));
}

// A tap in locate mode sets the position to the marker's start, and with
// "setCycleOnLocateMarker" the cycle to the marker (both ends at a position marker's start).
TEST_F(MarkerTab, ALocateTapSetsTheTimeAndTheCycle)
{
    addFive();
    start();
    touch(cell(0, 2).x, cell(0, 2).y);
    EXPECT_DOUBLE_EQ(panel.host.transport().time().getTime(), 40);
    EXPECT_EQ(tab->touchedMarker(), 2);
    panel.host.transport().value("setCycleOnLocateMarker").setValueNotify(1, true);
    touch(cell(0, 2).x, cell(0, 2).y);
    touch(cell(0, 1).x, cell(0, 1).y);
    auto seconds = [&](const char8* name) {
        OPtr<IHostTimeValue> time = adoptRef(queryInterfaceOf<IHostTimeValue>(panel.host.transport().getValue(name)));
        return time ? time->getTime() : -1;
    };
    EXPECT_DOUBLE_EQ(panel.host.transport().time().getTime(), 20);
    EXPECT_DOUBLE_EQ(seconds("cycleLeftTime"), 20);
    EXPECT_DOUBLE_EQ(seconds("cycleRightTime"), 20);
    touch(cell(0, 2).x, cell(0, 2).y);
    EXPECT_DOUBLE_EQ(seconds("cycleLeftTime"), 40);
    EXPECT_DOUBLE_EQ(seconds("cycleRightTime"), 50);
    const double before = panel.host.transport().time().getTime();
    touch(8 + 195, cell(0, 0).y);
    EXPECT_DOUBLE_EQ(panel.host.transport().time().getTime(), before) << "a gap between cells does nothing";
}

// In select mode a stroke from an unselected marker selects it.
TEST_F(MarkerTab, ASelectTapSelectsTheMarker)
{
    addFive();
    start();
    tab->touchMode()->setValueNotify(TransportMarkerView::kSelectMode, true);
    settle();
    touch(cell(0, 1).x, cell(0, 1).y);
    EXPECT_TRUE(markers().events[1]->selected);
    EXPECT_EQ(tab->touchedMarker(), -1);
    touch(cell(0, 1).x, cell(0, 1).y);
    EXPECT_FALSE(markers().events[1]->selected) << "a stroke from a selected marker deselects";
}

// A project without length places nothing: no fault, no flags, the locate offset 0.
TEST_F(MarkerTab, AProjectOfLengthZeroDrawsNoFlags)
{
    addFive();
    project->length = 0;
    start();
    setTime(12);
    EXPECT_EQ(tab->locateBarOffset(), 0);
    EXPECT_EQ(tab->stripX(50, 764), 0);
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    const uint32 ground = panel.pixel(400, 130);
    for (int32 x = 12; x < 790; x += 3)
        EXPECT_EQ(panel.pixel(x, 102 + 13), ground) << "no flag at " << x;
}

// 5,000 markers are listed, and the scroll buttons step through them.
TEST_F(MarkerTab, FiveThousandMarkersListAndScroll)
{
    for (int32 n = 0; n < 5000; ++n)
        markers().add(MarkerTrack::kMarker, n * 0.01, n + 1);
    start();
    EXPECT_EQ(tab->markerCount(), 5000);
    EXPECT_EQ(tab->highestFirstRow(), 1250 - 3);
    EXPECT_TRUE(tab->scrollDownButton()->getValueObject()->isEnabled());
    tab->scrollByButton(1);
    tab->scrollByButton(1);
    EXPECT_EQ(tab->topRow(), 2);
    EXPECT_TRUE(tab->isAnimating()) << "the second press moves the target of the running animation";
    EXPECT_EQ(tab->scrollPosition(), 0);
}

// With the first modifier held a finger scrolls the grid; a fling of 60 pixels moves three
// rows from the row the stroke began on, one of 150 pixels a fifth of its pixels.
TEST_F(MarkerTab, AFlingScrollsTheGridByTheTabledRows)
{
    for (int32 n = 0; n < 5000; ++n)
        markers().add(MarkerTrack::kMarker, n * 0.01, n + 1);
    start();
    panel.modifiers->setValue(1);
    struct Case {
        int32 step;
        int32 rows;
    };
    for (const Case& test : { Case { -6, 3 }, Case { -15, 30 } }) {
        settle();
        const int32 before = tab->topRow();
        PointerPump pump(panel);
        pump.press(Point(400, 300), PointerPump::moveThenRelease(Point(400, 300), Point(0, test.step), 10));
        EXPECT_EQ(tab->topRow(), before + test.rows) << test.step;
        EXPECT_TRUE(tab->isAnimating());
    }
}

// A drag ends when the tab is deactivated, and no scroll follows it.
TEST_F(MarkerTab, ADragEndsWhenTheTabIsDeactivated)
{
    for (int32 n = 0; n < 100; ++n)
        markers().add(MarkerTrack::kMarker, n, n + 1);
    start();
    panel.modifiers->setValue(1);
    PointerPump pump(panel);
    pump.beforeSample = [&](int32 flush) {
        if (flush == 3)
            page->deactivate();
    };
    pump.press(Point(400, 300), PointerPump::moveThenRelease(Point(400, 300), Point(0, -15), 20));
    EXPECT_LE(pump.controller.flushes, 4);
    EXPECT_FALSE(tab->isAnimating());
    EXPECT_EQ(tab->markerCount(), 0);
}

// The marker tab with a cycle marker: a golden picture.
TEST_F(MarkerTab, DrawsItsGridAndStrip)
{
    addFive();
    markers().events[2]->selected = true;
    start();
    setTime(45);
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    // The first cell, at (8, 161): its ID and description black, its start time grey A0A0A0.
    EXPECT_TRUE(panel.holdsColour(URect(12, 164, 62, 183), 0x000000));
    EXPECT_TRUE(panel.holdsColour(URect(64, 167, 194, 183), 0x000000));
    EXPECT_TRUE(panel.holdsColour(URect(13, 190, 94, 205), 0xA0A0A0));
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "marker-tab", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
