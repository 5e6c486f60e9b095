/*
 * Replays scripted mouse drags against a fake viewer and checks what the manipulators tell it. A
 * test queues its steps with dragAlong, the first being the point where the drag starts, and
 * creates a manipulator there; track runs the drag and finish passes on the result. The viewer
 * records moves, feedback, snap requests and messages, and these are cleared where a later check
 * in the same test depends on them. The size tests add modifiers and recording bands, and the last
 * tests drive a plain manipulator state by state to exercise its hooks.
 */
#include "ui/controls/crosshair/UCrossHairCursor.h"
#include "ui/controls/modifiers/GEditModifierPool.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/tree/manipulators/GCrossHairCursorManipHook.h"
#include "ui/tree/manipulators/GDirectManipulator.h"
#include "ui/tree/manipulators/GDrawFeedbackManipHook.h"
#include "ui/tree/manipulators/GLineManipulator.h"
#include "ui/tree/manipulators/GSelectManipulator.h"
#include "ui/tree/manipulators/GSizeManipulator.h"
#include "ui/tree/manipulators/TextFeedbackDrawer.h"
#include "ui/tree/manipulators/IManipulationHandler.h"
#include "ui/tree/tests/ViewerTestSupport.h"
#include "ui/views/drawing/URubberBand.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Quillmark::ViewerTests {
namespace {

constexpr int32 kCtrl = UKeyCode::kCtrl;

struct CountingHandler : IManipulationHandler {
    bool perform(GManipulator*) override
    {
        ++performed;
        return true;
    }
    int32 performed = 0;
};

struct Manipulators : ViewerFixture {
    // The points the viewer was asked to move to after the start, a drag from (50, 50).
    std::vector<Point> directDrag(int32 options, std::vector<DragStep> steps)
    {
        viewer->moves.clear();
        steps.insert(steps.begin(), DragStep { Point(50, 50), steps.front().modifiers });
        dragAlong(steps);
        controller.setModifierState(steps.front().modifiers);
        GDirectManipulator manipulator(viewer, UPoint(50, 50), options, nullptr);
        EXPECT_TRUE(manipulator.track());
        // The first recorded move belongs to the start and the last to the end of the drag, so
        // both are cut off. A single step to (60, 52) leaves three records, of which the middle
        // one is returned.
        std::vector<Point> moves(viewer->moves.begin() + 1, viewer->moves.end() - 1);
        return moves;
    }
};

TEST_F(Manipulators, ADirectDragLocksItsAxisWhileCtrlIsHeld)
{
    using Moves = std::vector<Point>;
    // Ctrl is first seen at (70, 55), 20 to the right and 5 down from the start, so x moves and y
    // is held at 50. At (72, 80) the offset down, 30, is larger than 22, yet y stays held. Without
    // Ctrl, (75, 85) passes unchanged.
    EXPECT_EQ(directDrag(GDirectManipulator::kAxisLock,
                  { { Point(60, 52) }, { Point(70, 55), kCtrl }, { Point(72, 80), kCtrl }, { Point(75, 85) } }),
        (Moves { Point(60, 52), Point(70, 50), Point(72, 50), Point(75, 85) }))
        << "the axis chosen when Ctrl is first seen is kept until it is released";
    // The offsets from the start are (2, 10), (30, 11) and (10, 10). The larger one wins at each
    // step, so x, then y, then x is held at 50, the last by the tie rule.
    EXPECT_EQ(directDrag(GDirectManipulator::kAxisLock,
                  { { Point(52, 60), kCtrl }, { Point(80, 61), kCtrl }, { Point(60, 60), kCtrl } }),
        (Moves { Point(50, 60), Point(80, 50), Point(50, 60) }))
        << "with Ctrl from the start the axis follows every step; dx equal to dy locks x";
    EXPECT_EQ(directDrag(0, { { Point(60, 52), kCtrl } }), Moves { Point(60, 52) }) << "no lock without the option";
}

TEST_F(Manipulators, ADirectDragStaysInTheVisibleAreaUnlessFreed)
{
    using Moves = std::vector<Point>;
    // The point (250, 150) is pulled back to the corner (200, 100), while (-5, 40) has only its x
    // corrected and keeps y = 40.
    EXPECT_EQ(directDrag(0, { { Point(250, 150) }, { Point(-5, 40) } }), (Moves { Point(200, 100), Point(0, 40) }))
        << "right and bottom edges included";
    EXPECT_EQ(directDrag(GDirectManipulator::kFreeHorizontal | GDirectManipulator::kFreeVertical,
                  { { Point(250, 150) } }),
        Moves { Point(250, 150) });
    EXPECT_EQ(directDrag(0, { { Point(50, 50) }, { Point(50, 50) } }), Moves {}) << "a point that did not move";
}

TEST_F(Manipulators, EscapeCancelsADirectDragButItsFinishHandlerRuns)
{
    CountingHandler handler;
    GDirectManipulator* made = nullptr;
    // The tool builds the manipulator when the press arrives, so the steps must be queued before
    // press. The handler is a local passed by address and has to outlive the drag that press runs.
    OPtr<MakerTool> tool = adoptRef(new MakerTool([&](GViewer* in, const UPoint& point) {
        made = new GDirectManipulator(in, point, 0, nullptr);
        made->setFinishHandler(&handler);
        return made;
    }));
    viewer->setTool(tool.get());
    // The Escape flag sits on the third step, so (70, 70) is not reported and (90, 90) is never
    // reached.
    dragAlong({ { Point(50, 50) }, { Point(60, 60) }, { Point(70, 70), 0, true }, { Point(90, 90) } });
    EXPECT_TRUE(press(50, 50));
    EXPECT_EQ(handler.performed, 1);
    EXPECT_EQ(viewer->moves.back(), Point(60, 60)) << "the drag ended at Escape";
    EXPECT_EQ(viewer->messages.back(), "ManipulatorFinished");
}

TEST_F(Manipulators, ALineIsReportedFromLeftToRight)
{
    dragAlong({ { Point(100, 50) }, { Point(70, 40) }, { Point(40, 30) } });
    GLineManipulator line(viewer, UPoint(100, 50));
    EXPECT_TRUE(line.track());
    EXPECT_TRUE(line.finish());
    EXPECT_EQ(viewer->messages.back(), "Interpret");
    EXPECT_STREQ(viewer->action->getName().narrowText(), "LineManipulation");
    // The viewer noted both points while it handled the message; the action no longer holds its
    // start by the time finish returns. The drag went from (100, 50) to (40, 30), so the ends are
    // swapped.
    EXPECT_EQ(viewer->start, Point(40, 30)) << "the end point, the one further left";
    EXPECT_EQ(viewer->end, Point(100, 50));
    EXPECT_EQ(viewer->action->getObject("Start"), nullptr) << "removed after the message";

    viewer->messages.clear();
    dragAlong({ { Point(100, 50) } });
    GLineManipulator still(viewer, UPoint(100, 50));
    still.track();
    EXPECT_TRUE(still.finish());
    EXPECT_TRUE(viewer->messages.empty()) << "a line of length 0 sends nothing";
}

TEST_F(Manipulators, ABandAddsWhatItCatchesOrTogglesItWithCtrl)
{
    CmObject* a = viewer->addObject(URect(10, 10, 20, 20));
    CmObject* b = viewer->addObject(URect(30, 10, 40, 20));
    viewer->addObject(URect(100, 60, 110, 70));
    struct Case {
        const char* what;
        int32 modifiers;
        bool aSelected;
        bool bSelected;
    };
    const Case cases[] = {
        { "added", 0, true, true },
        { "toggled", kCtrl, false, true },
    };
    for (const Case& c : cases) {
        GSelection* selection = viewer->getSelection();
        selection->removeAll();
        // Both rounds begin with only the first object selected. The plain band keeps it and adds
        // the second, giving 2; with Ctrl the first is toggled off and the second on, giving 2 - 1
        // = 1. The third object lies outside the band, and the count would show if it were caught.
        selection->add(a);
        viewer->feedback.clear();
        dragAlong({ { Point(5, 5), c.modifiers }, { Point(25, 15), c.modifiers }, { Point(45, 25), c.modifiers } });
        GSelectManipulator band(viewer, UPoint(5, 5), selection);
        ASSERT_TRUE(band.track()) << c.what;
        EXPECT_TRUE(band.finish()) << c.what;
        EXPECT_EQ(selection->contains(a), c.aSelected) << c.what;
        EXPECT_EQ(selection->contains(b), c.bSelected) << c.what;
        EXPECT_EQ(selection->count(), 2 - (c.aSelected ? 0 : 1)) << c.what;
        ASSERT_GE(viewer->feedback.size(), 3U) << c.what;
        EXPECT_EQ(viewer->feedback.front().state, GManipulator::kStart) << c.what;
        EXPECT_EQ(viewer->feedback.back().state, GManipulator::kEnd) << c.what;
    }
    EXPECT_TRUE(viewer->singleHits.empty());

    // This band runs from (95, 55) to (120, 80) and so encloses only the third object.
    dragAlong({ { Point(95, 55) }, { Point(120, 80) } });
    GSelectManipulator one(viewer, UPoint(95, 55), viewer->getSelection());
    one.track();
    one.finish();
    EXPECT_EQ(viewer->singleHits.size(), 1U) << "exactly one object caught";

    dragAlong({ { Point(5, 5) }, { Point(45, 25), 0, true } });
    GSelectManipulator cancelled(viewer, UPoint(5, 5), viewer->getSelection());
    EXPECT_FALSE(cancelled.track()) << "Escape";
    OPtr<CmObject> copy = adoptRef(cancelled.clone());
    EXPECT_FALSE(static_cast<GSelectManipulator*>(copy.get())->track()) << "a copy has no band of its own";
}

// A band that records where it was told to follow.
class RecordingBand : public URubberBand {
public:
    RecordingBand(UView* view, const URect& rect, const UPoint& anchor, uint16 mode, std::vector<Point>* tracked)
        : URubberBand(view, rect, anchor, mode)
        , m_tracked(tracked)
    {
    }
    void track(const UPoint& point) override
    {
        m_tracked->push_back(Point(point.x, point.y));
        URubberBand::track(point);
    }

private:
    std::vector<Point>* m_tracked;
};

// A size manipulator whose bands record the points they follow, one list per band.
class RecordedSize : public GSizeManipulator {
public:
    using GSizeManipulator::GSizeManipulator;
    std::vector<std::vector<Point>> tracked;

protected:
    URubberBand* createBand(const URect& rect, uint16 mode) override
    {
        // Each band keeps a pointer to its own list, so the outer vector must not reallocate.
        // Reserving 8 places keeps the addresses stable for up to eight bands; the test that uses
        // this class needs three.
        tracked.reserve(8);
        tracked.emplace_back();
        return new RecordingBand(getViewer(), rect, getStartPoint(), mode, &tracked.back());
    }
};

constexpr int32 kShift = UKeyCode::kShift;

struct SizeDrags : Manipulators {
    SizeDrags()
    {
        OPtr<GEditModifiers> category = adoptRef(new GEditModifiers("Size Objects"));
        category->addAction("Common Position", kShift);
        category->addAction("Disable Snapping", UKeyCode::kAlt);
        // A new fixture is built for each test, but the modifier pool is global, so the category
        // is added only if it is not there yet. Otherwise the local one is simply released with
        // its pointer.
        if (!GEditModifierPool::global().find("Size Objects"))
            GEditModifierPool::global().add(category.take());
    }
    const URect objectRect { 50, 20, 100, 60 };
};

TEST_F(SizeDrags, TheLeftEdgeFollowsOnlyXWithinTheLimit)
{
    struct Case {
        const char* what;
        int32 edges;
        URect limit;
        int32 left;
        Point told;
    };
    // Both drags go to (30, 70). In the first the left edge becomes 30. In the second the limit
    // has its right side, 60, left of its left side, 80; the left side wins and the edge stops at
    // 80. The reported y remains 40, that of the start, because only x is followed.
    const Case cases[] = {
        { "raw point", GSizeManipulator::kLeft, URect(0, 0, 200, 100), 30, Point(30, 40) },
        { "limit right left of its left", GSizeManipulator::kLeft | GSizeManipulator::kSnappedRect,
            URect(80, 0, 60, 100), 80, Point(80, 40) },
    };
    for (const Case& c : cases) {
        viewer->snaps.clear();
        viewer->feedback.clear();
        dragAlong({ { Point(50, 40) }, { Point(30, 70) } });
        GSizeManipulator size(viewer, UPoint(50, 40), c.edges, objectRect, c.limit, nullptr);
        EXPECT_TRUE(size.track()) << c.what;
        URect now;
        size.getNewRect(now);
        EXPECT_EQ(now.left, c.left) << c.what;
        EXPECT_EQ(now.top, 20) << c.what << ": y fixed";
        EXPECT_NE(std::find(viewer->snaps.begin(), viewer->snaps.end(), Point(30, 0)), viewer->snaps.end())
            << c.what << ": the snap point keeps its y";
        ASSERT_GE(viewer->feedback.size(), 2U) << c.what;
        EXPECT_EQ(viewer->feedback[1].point, c.told) << c.what;
    }
}

TEST_F(SizeDrags, SelectedObjectsFollowWithTheirDistanceUnlessCommonPosition)
{
    CmObject* object = viewer->addObject(objectRect);
    CmObject* right = viewer->addObject(URect(70, 0, 90, 10));
    CmObject* left = viewer->addObject(URect(40, 70, 60, 80));
    // The object comes second in the selection, so its band being created first cannot be due to
    // the selection order.
    for (CmObject* item : { right, object, left })
        viewer->getSelection()->add(item);
    struct Case {
        const char* what;
        int32 modifiers;
        std::vector<Point> last;
    };
    // The left edges are 50, 70 and 40, so the other two objects lie +20 and -10 from the dragged
    // one. With its edge at 30 they go to 50 and 20; with Shift all three go to 30. The y of 40 is
    // that of the start.
    const Case cases[] = {
        { "with their distance", 0, { Point(30, 40), Point(50, 40), Point(20, 40) } },
        { "Common Position", kShift, { Point(30, 40), Point(30, 40), Point(30, 40) } },
    };
    for (const Case& c : cases) {
        dragAlong({ { Point(50, 40), c.modifiers }, { Point(30, 40), c.modifiers } });
        RecordedSize size(viewer, UPoint(50, 40), GSizeManipulator::kLeft | GSizeManipulator::kSizeSelection,
            objectRect, URect(0, 0, 200, 100), object);
        size.track();
        ASSERT_EQ(size.tracked.size(), 3U) << c.what << ": the object's band first";
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_FALSE(size.tracked[i].empty()) << c.what;
            EXPECT_EQ(size.tracked[i].back(), c.last[i]) << c.what << ", band " << i;
        }
    }
}

TEST_F(SizeDrags, FinishingSendsTheSizeOnlyWhenItChanged)
{
    dragAlong({ { Point(50, 40) } });
    // The button is already up when tracking begins, so no step is taken, yet track and finish
    // both succeed.
    window().mouseButtons = 0;
    GSizeManipulator released(viewer, UPoint(50, 40), GSizeManipulator::kLeft, objectRect, URect(0, 0, 200, 100),
        nullptr);
    EXPECT_TRUE(released.track());
    EXPECT_TRUE(released.finish());
    EXPECT_TRUE(viewer->messages.empty()) << "released before the first step";

    struct Case {
        const char* what;
        URect limit;
        bool maxSize;
    };
    // Moving from 50 to 45 within the limit gives left = 45 and a delta of -5. The empty limit
    // holds the edge at 0, so the delta is 0 - 50 = -50, and no MaxSize is sent.
    const Case cases[] = {
        { "a limit", URect(0, 0, 200, 100), true },
        { "an empty limit", URect(), false },
    };
    for (const Case& c : cases) {
        dragAlong({ { Point(50, 40) }, { Point(45, 40) } });
        GSizeManipulator size(viewer, UPoint(50, 40), GSizeManipulator::kLeft | GSizeManipulator::kSnappedRect,
            objectRect, c.limit, nullptr);
        size.track();
        EXPECT_TRUE(size.finish()) << c.what;
        ASSERT_NE(viewer->action, nullptr) << c.what;
        EXPECT_STREQ(viewer->action->getName().narrowText(), "Size") << c.what;
        EXPECT_EQ(viewer->action->getObject("MaxSize") != nullptr, c.maxSize) << c.what;
        auto* newSize = static_cast<URect*>(viewer->action->getObject("NewSize"));
        ASSERT_NE(newSize, nullptr) << c.what;
        EXPECT_EQ(newSize->left, c.maxSize ? 45 : 0) << c.what << ": an empty limit holds x at its edge";
        EXPECT_EQ(size.getDeltaX(), newSize->left - objectRect.left) << c.what;
        // Cleared so that the null check in the next round cannot pass on the action left by this
        // one.
        viewer->action = nullptr;
    }
}

// A drawer of a fixed label.
class LabelDrawer : public TextFeedbackDrawer {
public:
    explicit LabelDrawer(const char16* text)
        : m_text(text)
    {
    }
    bool getFeedbackText(GViewer*, const UPoint&, String& text) override
    {
        text = String(m_text);
        return true;
    }

private:
    // Only the pointer is kept, so the text must outlive the drawer; the tests pass string
    // literals.
    const char16* m_text;
};

TEST_F(Manipulators, TwoDrawersEraseTheUnionOfTheirInflatedLabels)
{
    // Takes a new hook with the given labels through start, hide, show and end. The returned area
    // is the one after the start, copied because the hook empties its own when the drawing is
    // hidden.
    auto drawnBy = [this](std::vector<const char16*> labels) {
        GManipulator manipulator(viewer, UPoint(10, 10), nullptr);
        auto* hook = new GDrawFeedbackManipHook(nullptr, 0);
        for (const char16* label : labels)
            hook->addEntry(new LabelDrawer(label), 1);
        manipulator.addHook(hook);
        manipulator.setStateAndNotify(UPoint(10, 10), GManipulator::kStart, false);
        URect drawn = hook->getDrawnArea();
        manipulator.showDrawFeedback(false, UPoint(10, 10));
        EXPECT_TRUE(hook->getDrawnArea().isEmpty()) << "hidden: restored and emptied";
        manipulator.showDrawFeedback(true, UPoint(10, 10));
        EXPECT_EQ(static_cast<const Rect&>(hook->getDrawnArea()), static_cast<const Rect&>(drawn)) << "shown again";
        manipulator.setStateAndNotify(UPoint(10, 10), GManipulator::kEnd, false);
        EXPECT_TRUE(hook->getDrawnArea().isEmpty()) << "erased for good at the end";
        return drawn;
    };
    URect shortOne = drawnBy({ u"first" });
    URect longOne = drawnBy({ u"a much longer second label" });
    URect both = drawnBy({ u"first", u"a much longer second label" });
    ASSERT_FALSE(shortOne.isEmpty());
    EXPECT_EQ(shortOne.left, 10 + TextFeedbackDrawer::kOffsetX - TextFeedbackDrawer::kDirtyMargin)
        << "the label beside the point, inflated";
    Rect joined(shortOne);
    joined.join(longOne);
    // The area has to cover both labels: with only one of them, remains of the other would be left
    // on screen when the drawing is erased.
    EXPECT_EQ(static_cast<const Rect&>(both), joined);
    EXPECT_GT(width(both), width(shortOne));
}

TEST_F(Manipulators, TheCrossHairHookMovesAnExistingCrossHairAndUsesTheOuterViewer)
{
    viewer->showCrossHair(UPoint(5, 5), nullptr, false, true, false);
    UCrossHairCursor* before = viewer->getCrossHair();
    GManipulator drag(viewer, UPoint(20, 20), nullptr);
    drag.addHook(new GCrossHairCursorManipHook(true, true));
    drag.setStateAndNotify(UPoint(20, 20), GManipulator::kStart, false);
    drag.setStateAndNotify(UPoint(30, 25), GManipulator::kMove, false);
    EXPECT_EQ(viewer->getCrossHair(), before) << "the existing cross-hair is moved";
    EXPECT_EQ(before->getPosition(), UPoint(30, 25));
    drag.setStateAndNotify(UPoint(30, 25), GManipulator::kEnd, false);
    EXPECT_EQ(viewer->getCrossHair(), before) << "and stays after the drag";
    // Hidden so that the second half starts without a cross-hair, the case in which the hook has
    // to remove the one it shows.
    viewer->hideCrossHair(true);

    // The inner viewer sits at (50, 20) in the outer one, so its point (10, 10) is 50 + 10 = 60
    // and 20 + 10 = 30 there.
    auto* inner = new FakeViewer(URect(50, 20, 150, 80));
    viewer->addSubview(inner);
    GManipulator nested(inner, UPoint(10, 10), nullptr);
    nested.addHook(new GCrossHairCursorManipHook(true, true));
    nested.setStateAndNotify(UPoint(10, 10), GManipulator::kStart, false);
    EXPECT_EQ(inner->getCrossHair(), nullptr);
    ASSERT_NE(viewer->getCrossHair(), nullptr) << "shown in the outer viewer";
    EXPECT_EQ(viewer->getCrossHair()->getPosition(), UPoint(60, 30));
    nested.setStateAndNotify(UPoint(10, 10), GManipulator::kEnd, false);
    EXPECT_EQ(viewer->getCrossHair(), nullptr) << "it was not there before the drag";
}

} // namespace
} // namespace Quillmark::ViewerTests
