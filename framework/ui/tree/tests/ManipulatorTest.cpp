#include "ui/tree/manipulators/GDirectManipulator.h"
#include "ui/tree/manipulators/GLineManipulator.h"
#include "ui/tree/manipulators/GSelectManipulator.h"
#include "ui/tree/manipulators/IManipulationHandler.h"
#include "ui/tree/tests/ViewerTestSupport.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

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
        std::vector<Point> moves(viewer->moves.begin() + 1, viewer->moves.end() - 1);
        return moves;
    }
};

TEST_F(Manipulators, ADirectDragLocksItsAxisWhileCtrlIsHeld)
{
    using Moves = std::vector<Point>;
    EXPECT_EQ(directDrag(GDirectManipulator::kAxisLock,
                  { { Point(60, 52) }, { Point(70, 55), kCtrl }, { Point(72, 80), kCtrl }, { Point(75, 85) } }),
        (Moves { Point(60, 52), Point(70, 50), Point(72, 50), Point(75, 85) }))
        << "the axis chosen when Ctrl is first seen is kept until it is released";
    EXPECT_EQ(directDrag(GDirectManipulator::kAxisLock,
                  { { Point(52, 60), kCtrl }, { Point(80, 61), kCtrl }, { Point(60, 60), kCtrl } }),
        (Moves { Point(50, 60), Point(80, 50), Point(50, 60) }))
        << "with Ctrl from the start the axis follows every step; dx equal to dy locks x";
    EXPECT_EQ(directDrag(0, { { Point(60, 52), kCtrl } }), Moves { Point(60, 52) }) << "no lock without the option";
}

TEST_F(Manipulators, ADirectDragStaysInTheVisibleAreaUnlessFreed)
{
    using Moves = std::vector<Point>;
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
    OPtr<MakerTool> tool = adoptRef(new MakerTool([&](GViewer* in, const UPoint& point) {
        made = new GDirectManipulator(in, point, 0, nullptr);
        made->setFinishHandler(&handler);
        return made;
    }));
    viewer->setTool(tool.get());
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

} // namespace
} // namespace Quillmark::ViewerTests
