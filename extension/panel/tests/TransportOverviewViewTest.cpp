#include "extension/panel/tests/PanelPageTest.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/transport/TransportOverviewView.h"
#include "extension/panel/pages/transport/TransportView.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/TrackVisibility.h"
#include "extension/tests/support/Transport.h"

#include "ui/views/tests/GoldenPicture.h"

#include "base/runtime/valueobjects/UValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;
using ExtensionTest::TrackNode;
using ExtensionTest::Zoom;

namespace {

using Rows = TransportOverviewView::Rows;

// The panel on the transport page's overview tab over an active project of 100 seconds whose
// zoom shows 50 to 60 and whose tracks the test adds.
class TransportOverviewTab : public HarnessTest {
protected:
    TransportOverviewTab()
        : HarnessTest({ TransportView::kPageId })
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(loadPanelSkin());
        panel.host.transport();
        panel.host.offerHostValues();
        panel.host.offer<TrackMixer::ITrackVisibilityService>(visibility.get());
        project->length = 100;
        project->zoom = adoptRef(new Zoom(50, 60));
    }
    void TearDown() override
    {
        UIWizard::releaseInstance();
        HarnessTest::TearDown();
    }
    TrackNode* addTrack(TrackNode* parent, std::vector<TrackNode::Event> events, uint32 colour = 0x3060C0)
    {
        TrackNode* node = parent->addTrack(mixer.get(), colour);
        node->events = std::move(events);
        return node;
    }
    void start()
    {
        panel.host.projects().activate(project.get());
        panel.model->projectActivated(project->face());
        panel.pageValue->setValue(TransportView::kPageId);
        panel.start();
        settle();
        page = static_cast<TransportView*>(panel.manager->page(TransportView::kPageId));
        ASSERT_TRUE(page);
        page->setClock(panel.clock);
        ASSERT_TRUE(page->selectTab(page->overviewTab()));
        endTabFade(panel, *page);
        // The tab row follows the tab value's deferred change.
        settle();
        tab = static_cast<TransportOverviewView*>(page->currentTab());
        ASSERT_TRUE(tab && tab->isActive());
    }
    double left() const { return project->zoom->left().getTime(); }
    double right() const { return project->zoom->right().getTime(); }
    void setMode(TransportOverviewView::Mode mode)
    {
        tab->modeValue()->setValueNotify(mode, true);
        settle();
    }
    // The panel x of time t on a time scale of 100.
    static int32 xAt(double t) { return 32 + int32(std::lround(t * 7.36)); }
    void drag(Point from, std::vector<PointerPump::Sample> samples)
    {
        PointerPump pump(panel);
        pump.press(from, std::move(samples));
        panel.frame->pointerEvent(from, 0);
        settle();
    }
    // Samples holding the finger at point for count passes, then the release.
    static std::vector<PointerPump::Sample> hold(Point point, int32 count)
    {
        std::vector<PointerPump::Sample> samples(size_t(count), { point, 1 });
        samples.push_back({ point, 0 });
        return samples;
    }
    IValue& knobTouch(uint8 slot) { return *panel.displayManager->getKnobValue(slot); }

    OPtr<ExtensionTest::Project> project = adoptRef(new ExtensionTest::Project);
    OPtr<ExtensionTest::MixerObject> mixer = adoptRef(new ExtensionTest::MixerObject("Track", "AudioChannel"));
    OPtr<ExtensionTest::TrackVisibility> visibility = adoptRef(new ExtensionTest::TrackVisibility(project->face()));
    TransportView* page = nullptr;
    TransportOverviewView* tab = nullptr;
};

std::vector<std::pair<double, double>> spans(const TransportOverviewView::Row& row)
{
    std::vector<std::pair<double, double>> out;
    for (const TransportOverviewView::Item& item : row.items)
        out.emplace_back(item.start, item.end);
    return out;
}

using Spans = std::vector<std::pair<double, double>>;

// A folder's lane is the union of what it holds (touching intervals stay apart), in its
// colour; collapsed, its children's lanes go. Hidden, group and effect tracks get no lane; a
// track without a colour takes the folder's, at the top the default; musical events convert.
TEST_F(TransportOverviewTab, BuildsTheLanesFromTheHostsTracks)
{
    TrackNode* folder = project->root->addFolder();
    folder->setColour(0x204080);
    addTrack(folder, { { 0, 10 }, { 30, 40 } });
    TrackNode* plain = folder->addTrack(mixer.get(), 0, false);
    plain->events = { { 5, 20 }, { 40, 45 } };
    addTrack(project->root.get(), { { 10, 12, 0xFF112233 } })->kind = "group";
    TrackNode* hidden = addTrack(project->root.get(), { { 1, 2 } });
    visibility->hidden.insert(hidden);
    TrackNode* musical = project->root->addTrack(mixer.get(), 0, false);
    musical->timeBase = TrackMixer::ITrackEvents::kMusicalTime;
    musical->events = { { 8, 12, 0xFF445566 } };
    start();

    ASSERT_EQ(tab->rows().size(), 2u) << "the collapsed folder and the musical track";
    EXPECT_EQ(spans(tab->rows()[0]), (Spans { { 0, 20 }, { 30, 40 }, { 40, 45 } }));
    EXPECT_EQ(tab->rows()[0].items[0].colour, 0xFF204080u);
    EXPECT_EQ(spans(tab->rows()[1]), (Spans { { 4, 8 } }));
    EXPECT_EQ(tab->rows()[1].items[0].colour, 0xFF445566u);
    EXPECT_DOUBLE_EQ(tab->lastEnd(), 45);

    folder->expanded = true;
    project->changed();
    settle();
    EXPECT_TRUE(tab->isStale());
    tab->onIdle(nullptr);
    EXPECT_FALSE(tab->isStale());
    ASSERT_EQ(tab->rows().size(), 4u);
    EXPECT_EQ(spans(tab->rows()[2]), (Spans { { 5, 20 }, { 40, 45 } }));
    EXPECT_EQ(tab->rows()[2].items[0].colour, 0xFF204080u) << "a colourless track takes its folder's colour";

    plain->events = { { 10, 20 } };
    project->changed();
    settle();
    tab->onIdle(nullptr);
    EXPECT_EQ(spans(tab->rows()[0]), (Spans { { 0, 10 }, { 30, 40 }, { 10, 20 } })) << "touching stays apart";

    page->deactivate();
    EXPECT_TRUE(tab->rows().empty());
    EXPECT_EQ(tab->zoomObject(), nullptr);
}

// The time scale and the knob ranges follow the window; a Left knob turned while it is not
// touched leaves the window, touched it moves the left edge.
TEST_F(TransportOverviewTab, ScalesAndRangesTheKnobs)
{
    addTrack(project->root.get(), { { 0, 30 } });
    project->zoom->right().setTime(10, 0);
    project->zoom->left().setTime(0, 0);
    start();
    EXPECT_DOUBLE_EQ(tab->timeScale(), 60);
    EXPECT_DOUBLE_EQ(TransportOverviewView::zoomFactor(20, 0, 10), 1);
    EXPECT_DOUBLE_EQ(TransportOverviewView::zoomFactor(35, 0, 10), 0.5);
    EXPECT_DOUBLE_EQ(TransportOverviewView::zoomFactor(-35, 0, 10), 2);
    EXPECT_DOUBLE_EQ(TransportOverviewView::zoomFactor(1000, 0, 10), 0.0001);

    IValue* leftKnob = tab->knobValue(TransportOverviewView::kLeftKnob);
    EXPECT_FLOAT_EQ(leftKnob->getFloatMax(), 9.999f);
    EXPECT_FLOAT_EQ(tab->knobValue(TransportOverviewView::kMoveKnob)->getFloatMax(), 90);
    leftKnob->setNormalized(0.3f, true);
    settle();
    EXPECT_DOUBLE_EQ(left(), 0) << "an untouched knob moves nothing";
    knobTouch(TransportOverviewView::kLeftKnob).setValueNotify(1, true);
    leftKnob->setNormalized(0.5, true);
    settle();
    EXPECT_NEAR(left(), 4.9995, 1e-3);
    knobTouch(TransportOverviewView::kLeftKnob).setValueNotify(0, true);
}

// Move: a touch left of the window steps it by 4 per pass to the finger, then the window
// follows the finger with its width kept.
TEST_F(TransportOverviewTab, MoveStepsToTheFingerThenFollowsIt)
{
    addTrack(project->root.get(), { { 0, 50 } });
    start();
    ASSERT_DOUBLE_EQ(tab->timeScale(), 100);
    const Point at(xAt(30), 200);
    std::vector<PointerPump::Sample> samples(6, { at, 1 });
    for (int32 step = 1; step <= 10; ++step)
        samples.push_back({ Point(at.x + step * 7, 200), 1 });
    samples.push_back({ Point(at.x + 70, 200), 0 });
    std::vector<double> lefts;
    PointerPump pump(panel);
    pump.beforeSample = [&](int32) { lefts.push_back(left()); };
    pump.press(at, samples);
    panel.frame->pointerEvent(at, 0);
    ASSERT_GE(lefts.size(), 3u);
    EXPECT_DOUBLE_EQ(lefts[0], 46);
    EXPECT_DOUBLE_EQ(lefts[1], 42);
    EXPECT_NEAR(left(), 30 + 70 / 7.36, 0.2);
    EXPECT_NEAR(right() - left(), 10, 1e-9);
    EXPECT_FALSE(tab->isTouching());
}

// Move and zoom: 35 pixels down halves the width around the finger, 35 up doubles it; 20 do
// nothing.
TEST_F(TransportOverviewTab, MoveAndZoomScalesTheWindowByTheVerticalOffset)
{
    addTrack(project->root.get(), { { 0, 50 } });
    start();
    setMode(TransportOverviewView::kMoveAndZoom);
    struct Case {
        int32 dy;
        double width;
    };
    for (const Case test : { Case { 20, 10 }, Case { 35, 5 }, Case { -35, 20 } }) {
        project->zoom->left().setTime(50, 0);
        project->zoom->right().setTime(60, 1);
        settle();
        const Point at(xAt(55), 200);
        drag(at, hold(Point(at.x, at.y + test.dy), 5));
        EXPECT_NEAR(right() - left(), test.width, 0.01) << test.dy;
        EXPECT_NEAR((left() + right()) / 2, 55, 0.2) << test.dy;
        EXPECT_EQ(tab->pivotY(), -1);
    }
}

// The edge modes keep 0.001 between the edges and stay inside the project.
TEST_F(TransportOverviewTab, EdgeModesMoveOneEdge)
{
    addTrack(project->root.get(), { { 0, 50 } });
    start();
    setMode(TransportOverviewView::kLeftEdge);
    const Point at(xAt(40), 200);
    drag(at, { { Point(xAt(70), 200), 1 }, { Point(xAt(70), 200), 0 } });
    EXPECT_DOUBLE_EQ(left(), 60 - 0.001);
    drag(Point(xAt(20), 200), { { Point(0, 200), 1 }, { Point(0, 200), 0 } });
    EXPECT_DOUBLE_EQ(left(), 0);
    setMode(TransportOverviewView::kRightEdge);
    drag(Point(xAt(80), 200), { { Point(799, 200), 1 }, { Point(799, 200), 0 } });
    EXPECT_DOUBLE_EQ(right(), 100);
}

// A touch and, while the transport runs with auto-scroll, a touched knob suspend the
// auto-scroll; a suspension the tab did not set stays.
TEST_F(TransportOverviewTab, SuspendsTheAutoScroll)
{
    start();
    UValue& running = panel.host.transport().value("start");
    running.setValue(1);
    project->zoom->autoScrollButton().setValue(1);
    knobTouch(TransportOverviewView::kMoveKnob).setValueNotify(1, true);
    settle();
    EXPECT_EQ(project->zoom->autoScrollSuspended().getValue(), 1);
    knobTouch(TransportOverviewView::kMoveKnob).setValueNotify(0, true);
    settle();
    EXPECT_EQ(project->zoom->autoScrollSuspended().getValue(), 0);

    std::vector<int32> seen;
    PointerPump pump(panel);
    pump.beforeSample = [&](int32) { seen.push_back(project->zoom->autoScrollSuspended().getValue()); };
    pump.press(Point(400, 200), hold(Point(400, 200), 3));
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(project->zoom->autoScrollSuspended().getValue(), 0);

    project->zoom->autoScrollSuspended().setValue(1);
    knobTouch(TransportOverviewView::kMoveKnob).setValueNotify(1, true);
    knobTouch(TransportOverviewView::kMoveKnob).setValueNotify(0, true);
    settle();
    EXPECT_EQ(project->zoom->autoScrollSuspended().getValue(), 1) << "the host's own suspension stays";
}

// A drag ends when the page is deactivated and leaves no suspension of the tab behind.
TEST_F(TransportOverviewTab, ADragEndsWhenThePageIsDeactivated)
{
    addTrack(project->root.get(), { { 0, 50 } });
    start();
    PointerPump pump(panel);
    pump.beforeSample = [&](int32 flush) {
        if (flush == 3)
            page->deactivate();
    };
    pump.press(Point(xAt(55), 200), PointerPump::moveThenRelease(Point(xAt(55), 200), Point(3, 0), 20));
    EXPECT_LE(pump.controller.flushes, 4);
    EXPECT_FALSE(tab->isTouching());
    EXPECT_EQ(project->zoom->autoScrollSuspended().getValue(), 0);
    EXPECT_FALSE(tab->suspendedByThisTab());
}

// The overview of eight lanes with the window 50..60: a golden picture.
TEST_F(TransportOverviewTab, DrawsTheLanesAndTheWindow)
{
    for (int32 lane = 0; lane < 8; ++lane)
        addTrack(project->root.get(), { { 5.0 * lane, 5.0 * lane + 20 }, { 60.0 + lane, 70.0 + 2 * lane } },
            0x203040 + 0x1A0C06 * uint32(lane));
    start();
    panel.manager->invalidRect(URect());
    panel.runIdleOnce();
    UBitmap* picture = panel.frame->getBitmap()->getBitmap();
    ViewTests::expectGoldenPicture(*picture, std::string(QM_PANEL_TEST_DIR) + "/golden", "transport-overview-tab", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
