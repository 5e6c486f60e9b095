/*
 * Drives a viewer through presses, tool changes, pointer movement and drops, and checks its
 * answers and the messages it sends. ScriptedTool makes manipulators whose drag result is set
 * beforehand; they count their finish and destruction into the tool, so the counts can be read
 * once the manipulator is gone. ViewerBase puts such a tool into the fixture's viewer, ViewerDrop
 * adds a whole drag and drop, and DragFeedback a selection with the mouse held on it. Most drag
 * numbers rest on a rectangle (30, 20, 60, 40) pressed at (40, 30).
 */
#include "ui/controls/crosshair/UCrossHairCursor.h"
#include "ui/tree/manipulators/GNullManipulator.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/tests/ViewerTestSupport.h"
#include "ui/tree/viewer/UViewerDragFeedback.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewerTests {
namespace {

using Names = std::vector<std::string>;

// A manipulator whose drag answers as told and which counts its finishing.
class CountingManipulator : public GManipulator {
public:
    // Both counters belong to the tool, which must outlive the manipulator, because the destructor
    // still writes through its pointer.
    CountingManipulator(GViewer* viewer, bool completes, int32* finishes, int32* destroyed)
        : GManipulator(viewer, UPoint(), nullptr)
        , m_completes(completes)
        , m_finishes(finishes)
        , m_destroyed(destroyed)
    {
    }
    ~CountingManipulator() override { ++*m_destroyed; }
    // Answers at once without a drag loop; false stands for a cancelled drag, after which finish()
    // is expected not to run.
    bool track() override { return m_completes; }
    bool finish() override
    {
        ++*m_finishes;
        return true;
    }

private:
    bool m_completes;
    int32* m_finishes;
    int32* m_destroyed;
};

// A tool that makes the manipulator it is told to, or none.
class ScriptedTool : public GTool {
public:
    explicit ScriptedTool(int32 kinds = 0)
        : GTool(nullptr)
    {
        m_kinds = kinds;
    }
    const char16* getTitle() override { return u"Scripted"; }
    const char8* getName() override { return "Scripted Tool"; }
    // Notes the press before looking at makes, so a press that gets no manipulator is recorded
    // too. The manipulator is handed over as a raw pointer, and the destroyed count shows whether
    // the receiver has let go of it.
    GManipulator* createManipulator(GViewer* viewer, const UPoint& point) override
    {
        pressedAt.push_back(Point(point.x, point.y));
        pressedIn.push_back(viewer);
        if (!makes)
            return nullptr;
        return new CountingManipulator(viewer, completes, &manipulatorFinishes, &destroyed);
    }
    bool makes = true;
    bool completes = true;
    int32 manipulatorFinishes = 0;
    int32 destroyed = 0;
    // Grows in step with pressedIn: the same index in both describes one press.
    std::vector<Point> pressedAt;
    std::vector<GViewer*> pressedIn;
};

struct ViewerBase : ViewerFixture {
    // The local reference ends on return, so the pointer handed back relies on the viewer holding
    // the tool. Setting another tool may end its life.
    ScriptedTool* useTool(int32 kinds = 0)
    {
        OPtr<ScriptedTool> made = adoptRef(new ScriptedTool(kinds));
        viewer->setTool(made.get());
        return made.get();
    }
};

// The order under test is track, then the viewer's finishManipulation, then the manipulator's own
// finish if the viewer answered false. A drag that was cancelled skips both finishes but still
// counts as a handled press.
TEST_F(ViewerBase, APressRunsTheManipulatorAndFinishesOnlyACompletedDrag)
{
    struct Case {
        const char* what;
        bool makes;
        bool completes;
        // What finishManipulation is set to answer, while viewerFinishes_ is how often it should
        // be called. In the last row it answers false after 1 call, and that lets the
        // manipulator's own finish run.
        bool viewerFinishes;
        bool answer;
        int32 viewerFinishes_;
        int32 toolFinishes;
        Names messages;
    };
    const Case cases[] = {
        { "no manipulator", false, true, false, false, 0, 0, { "ToolConfigure" } },
        { "a cancelled drag", true, false, false, true, 0, 0, { "ToolConfigure", "ManipulatorFinished" } },
        { "the viewer finishes", true, true, true, true, 1, 0, { "ToolConfigure", "ManipulatorFinished" } },
        { "else the tool", true, true, false, true, 1, 1, { "ToolConfigure", "ManipulatorFinished" } },
    };
    for (const Case& c : cases) {
        // The viewer lives through the whole table, so its records are reset by hand. The tool's
        // counters start at 0 because a new tool is made for each row; clearing comes first so
        // that the ToolConfigure of that tool is recorded.
        viewer->messages.clear();
        viewer->finishes = 0;
        ScriptedTool* tool = useTool();
        tool->makes = c.makes;
        tool->completes = c.completes;
        viewer->finishAnswer = c.viewerFinishes;
        EXPECT_EQ(press(10, 10), c.answer) << c.what;
        EXPECT_EQ(viewer->finishes, c.viewerFinishes_) << c.what;
        EXPECT_EQ(tool->manipulatorFinishes, c.toolFinishes) << c.what;
        // The manipulator must be gone when the press returns, whether its drag completed or was
        // cancelled.
        EXPECT_EQ(tool->destroyed, c.makes ? 1 : 0) << c.what;
        EXPECT_EQ(viewer->messages, c.messages) << c.what;
    }
}

TEST_F(ViewerBase, ANullManipulatorGivesItsAnswerThroughItsOwnHandler)
{
    for (bool answer : { true, false }) {
        GNullManipulator made(answer);
        // Works on a clone, since a copy that kept the original's handler would depend on an
        // object it does not own.
        OPtr<CmObject> copy = adoptRef(made.clone());
        auto* manipulator = static_cast<GNullManipulator*>(copy.get());
        ASSERT_NE(manipulator->getFinishHandler(), nullptr);
        EXPECT_EQ(manipulator->getFinishHandler()->perform(manipulator), answer);
        EXPECT_NE(manipulator->getFinishHandler(), made.getFinishHandler()) << "the copy's own handler";
        // The answer given to the constructor decides the option as well: true sets
        // kTellsController, false leaves the options at 0.
        EXPECT_EQ(manipulator->getOptions(), answer ? GManipulator::kTellsController : 0);
    }
}

// A nested viewer that claims every press with a manipulator of its own.
class ClaimingViewer : public FakeViewer {
public:
    explicit ClaimingViewer(const URect& frame)
        : FakeViewer(frame)
    {
    }
    // Ignores the tool it is passed and keeps the point, so a test can tell who was asked and in
    // which coordinates.
    GManipulator* createManipulator(GTool*, const UPoint& point) override
    {
        claims.push_back(Point(point.x, point.y));
        return new GNullManipulator(true);
    }
    std::vector<Point> claims;
};

TEST_F(ViewerBase, TheShallowestNestedViewerUnderThePressMakesTheManipulator)
{
    auto* inner = new ClaimingViewer(URect(50, 20, 150, 80));
    viewer->addSubview(inner);
    // In the coordinates of inner this frame covers (20, 20), the place where the first press
    // lands, so its empty claims show that the search stops at the outer of the two.
    auto* innermost = new ClaimingViewer(URect(10, 10, 40, 40));
    inner->addSubview(innermost);
    ScriptedTool* tool = useTool();

    EXPECT_EQ(inner->getTool(), tool) << "nested viewers use the outer tool";
    // The frame of inner starts at (50, 20), which turns (70, 40) into (70 - 50, 40 - 20) = (20,
    // 20).
    EXPECT_TRUE(press(70, 40));
    EXPECT_EQ(inner->claims, std::vector<Point> { Point(20, 20) }) << "in the nested viewer's coordinates";
    EXPECT_TRUE(innermost->claims.empty());
    EXPECT_TRUE(tool->pressedAt.empty()) << "the tool is not asked";
    EXPECT_EQ(viewer->messages.back(), "ManipulatorFinished");

    // At x = 20 the press is left of inner, which starts at x = 50, so no nested viewer can claim
    // it.
    EXPECT_TRUE(press(20, 90));
    EXPECT_EQ(tool->pressedIn, std::vector<GViewer*> { viewer }) << "outside the nested viewers the tool decides";
}

// Kinds are bits. A selection survives a tool that shares a bit with it, a tool of kinds 0 and
// having no tool; otherwise it is emptied, marked as discarded and replaced by an empty one.
TEST_F(ViewerBase, ASwitchToAToolOfOtherKindsReplacesTheSelection)
{
    useTool(1);
    GSelection* first = viewer->getSelection();
    first->add(viewer->addObject(URect(0, 0, 10, 10)));
    struct Case {
        const char* what;
        bool tool;
        int32 kinds;
        bool keeps;
    };
    // The rows build on each other, starting from kinds 1. Kinds 3 share bit 1 and keep the
    // selection. Kinds 2 share a bit with the preceding tool's 3 and still replace it, so the
    // preceding tool's kinds are not the measure.
    const Case cases[] = {
        { "kinds 0", true, 0, true },
        { "no tool", false, 0, true },
        { "a shared kind", true, 3, true },
        { "no shared kind", true, 2, false },
    };
    for (const Case& c : cases) {
        // Holds a reference, because the viewer may drop its own during the switch and the old
        // selection is examined afterwards.
        IPtr<GSelection> before(viewer->getSelection());
        if (c.tool)
            useTool(c.kinds);
        else
            viewer->setTool(nullptr);
        EXPECT_EQ(viewer->getSelection() == before.get(), c.keeps) << c.what;
        EXPECT_EQ(before->isDiscarded(), !c.keeps) << c.what;
        if (!c.keeps) {
            EXPECT_TRUE(before->isEmpty()) << c.what;
            EXPECT_TRUE(viewer->getSelection()->isEmpty()) << c.what;
        } else {
            EXPECT_EQ(before->count(), 1) << c.what;
        }
    }
    EXPECT_EQ(viewer->getTool()->getViewer(), viewer);
}

TEST_F(ViewerBase, OnlyTheOuterViewerShowsACrossHairAndFollowsThePointer)
{
    auto* inner = new FakeViewer(URect(50, 20, 150, 80));
    viewer->addSubview(inner);
    ScriptedTool* tool = useTool();
    tool->setCrossHair(true);
    tool->setHorizontalLine(false);
    UPoint point(20, 20);

    // Shift is down before the pointer enters, so the tool can learn of it from the entering
    // alone, without a key event.
    controller.setModifierState(UKeyCode::kShift);
    EXPECT_FALSE(inner->onMouseEnter(point)) << "a nested viewer ignores the pointer entering";
    // The nested viewer answers true although it shows nothing, which is why the missing cursor is
    // checked separately.
    EXPECT_TRUE(inner->showCrossHair(point, nullptr, false, false, false));
    EXPECT_EQ(inner->getCrossHair(), nullptr);
    EXPECT_EQ(tool->getModifiers(), 0);

    EXPECT_TRUE(viewer->onMouseEnter(point));
    EXPECT_EQ(tool->getModifiers(), UKeyCode::kShift);
    ASSERT_NE(viewer->getCrossHair(), nullptr);
    EXPECT_EQ(viewer->getCrossHair()->getLineFlags(), UCrossHairCursor::kNoHorizontal);
    UPoint moved(30, 40);
    viewer->onMouseMove(moved);
    UPoint at;
    EXPECT_TRUE(viewer->getCrossHairPosition(at));
    EXPECT_EQ(at, moved);

    // The controller still reports Shift here, so it is the key event that clears the tool's
    // modifiers.
    viewer->onKeyUp(UKeyCode(0, UKeyCode::kShiftKey, 0));
    EXPECT_EQ(tool->getModifiers(), 0);
    EXPECT_TRUE(viewer->onMouseLeave(moved));
    EXPECT_EQ(viewer->getCrossHair(), nullptr);
    EXPECT_FALSE(viewer->getCrossHairPosition(at));
    EXPECT_TRUE(viewer->isActiveView()) << "outside any edit unit";
}

// A drag of the viewer's own selection, started at (40, 30) and dropped at (90, 60).
struct ViewerDrop : ViewerBase {
    // Adds another object on each call, at the same rectangle, so repeated drops in one test keep
    // the same selection rectangle and the same expected numbers.
    int32 drop(int32 modifiers, GViewer* target = nullptr)
    {
        viewer->getSelection()->add(viewer->addObject(URect(30, 20, 60, 40)));
        UPoint start(40, 30);
        controller.setMouseState(viewer->clientToScreen(start), 1);
        // Made while the mouse is still at the start; the move to (90, 60) follows, so that origin
        // and destination differ.
        UDragPack package(viewer->getSelection(), viewer, 0);
        package.setDropTarget(viewer->objects.back().get());
        mouse(90, 60, 0);
        // Set when the package already exists: the keys held at the drop choose the action, not
        // those held at the press.
        controller.setModifierState(modifiers);
        return (target ? target : viewer)->onDrop(&package);
    }
};

// Copy turns the move into a duplicate, Shared Copy also sets LightCopy to 1, and the direction
// constraint changes neither, alone or together with Copy.
TEST_F(ViewerDrop, TheDragModifiersChooseMoveOrDuplicate)
{
    struct Case {
        const char* what;
        int32 modifiers;
        int32 answer;
        const char* action;
        int64 lightCopy;
    };
    const Case cases[] = {
        { "no key", 0, GViewer::kDropMoved, "Move", 0 },
        { "Copy", UKeyCode::kAlt, GViewer::kDropDuplicated, "Duplicate", 0 },
        { "Shared Copy", UKeyCode::kShift | UKeyCode::kAlt, GViewer::kDropDuplicated, "Duplicate", 1 },
        { "Constraint Direction alone", UKeyCode::kCtrl, GViewer::kDropMoved, "Move", 0 },
        { "Copy with the constraint", UKeyCode::kCtrl | UKeyCode::kAlt, GViewer::kDropDuplicated, "Duplicate", 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drop(c.modifiers), c.answer) << c.what;
        // The viewer's recorder holds a reference to the action, so it can be examined here, after
        // onDrop has returned.
        ASSERT_NE(viewer->action, nullptr) << c.what;
        EXPECT_STREQ(viewer->action->getName().narrowText(), c.action) << c.what;
        EXPECT_EQ(viewer->action->getInt("LightCopy"), c.lightCopy) << c.what;
        // The pack size and the reference object were there while the message was handled, yet the
        // loop below finds them gone. A handler that needs these values later must copy them.
        EXPECT_TRUE(viewer->carried) << c.what;
        for (const char8* name : { "Origin", "Destination", "Pack Size", "RefObject" })
            EXPECT_EQ(viewer->action->getObject(name), nullptr) << c.what << ": " << name << " after the drop";
    }
}

TEST_F(ViewerDrop, OriginAndDestinationTakeOffTheGrabOffset)
{
    // The selection's rectangle starts at (30, 20); the anchor is the objects' reference point.
    viewer->dragAnchor = Point(3, 4);
    // Without the option only x is corrected by the anchor: 40 - 3 = 37 at the start and 90 - 3 =
    // 87 at the drop, while y stays 30 and 60.
    EXPECT_EQ(drop(0), GViewer::kDropMoved);
    EXPECT_EQ(viewer->origin, Point(37, 30));
    EXPECT_EQ(viewer->destination, Point(87, 60));

    // With the option y loses the anchor's 4 as well: 30 - 4 = 26 and 60 - 4 = 56.
    viewer->setOptions(GViewer::kVerticalDragOffset);
    drop(0);
    EXPECT_EQ(viewer->origin, Point(37, 26)) << "the vertical offset taken off too";
    EXPECT_EQ(viewer->destination, Point(87, 56));
}

TEST_F(ViewerDrop, AForeignOrUnansweredDropIsRefused)
{
    auto* other = show(adoptRef(new FakeViewer(URect(0, 100, 200, 200))));
    // Alt would make this a duplicate in the viewer's own drop; in another viewer it does not
    // help.
    EXPECT_EQ(drop(UKeyCode::kAlt, other), GViewer::kDropRefused);
    EXPECT_EQ(other->messages, Names {}) << "a foreign drop sends nothing";

    // An answer of 0 means that nobody handled the action. The message has been sent by then, and
    // the drop is still reported as refused.
    viewer->answer = 0;
    EXPECT_EQ(drop(0), GViewer::kDropRefused);
    EXPECT_EQ(viewer->messages.back(), "Interpret");
}

// Resolving swaps the selection in the package for the selected objects, in the order they were
// added. It works once for a package, and not in the viewer the drag came from.
TEST_F(ViewerDrop, AForeignViewerResolvesTheDraggedSelection)
{
    auto* other = show(adoptRef(new FakeViewer(URect(0, 100, 200, 200))));
    CmObject* first = viewer->addObject(URect(0, 0, 5, 5));
    CmObject* second = viewer->addObject(URect(5, 0, 9, 5));
    viewer->getSelection()->add(first);
    viewer->getSelection()->add(second);
    UDragPack package(viewer->getSelection(), viewer, 0);

    EXPECT_FALSE(viewer->resolveDragObjects(&package)) << "a drag that started in the viewer";
    EXPECT_TRUE(other->resolveDragObjects(&package));
    ASSERT_EQ(package.getObjectCount(), 2);
    EXPECT_EQ(package.getObject(0, nullptr), first);
    EXPECT_EQ(package.getObject(1, nullptr), second);
    EXPECT_FALSE(other->resolveDragObjects(&package)) << "no selection in the package any more";
}

// A viewer that labels every drag over it.
class LabellingViewer : public FakeViewer {
public:
    using FakeViewer::FakeViewer;
    // A non-empty text together with true is what gives the feedback a label to show.
    bool acceptsDragEnter(const UPoint&, UDragPack*, String& text) override
    {
        text = String(u"Copy");
        return true;
    }
};

struct DragFeedback : ViewerBase {
    // Leaves the button down at (40, 30), 10 right of and 10 below the selection's corner, before
    // a test makes its package.
    DragFeedback()
    {
        viewer->getSelection()->add(viewer->addObject(URect(30, 20, 60, 40)));
        UPoint start(40, 30);
        controller.setMouseState(viewer->clientToScreen(start), 1);
    }
    UPoint screen(int32 x, int32 y)
    {
        UPoint point(x, y);
        return viewer->clientToScreen(point);
    }
    // The drop position is computed before show(), and the outline is read last, so it reflects
    // the pointer passed in.
    Rect outlineAt(UViewerDragFeedback& feedback, UDragPack& package, int32 x, int32 y)
    {
        UPoint drop;
        feedback.dropPosition(&package, screen(x, y), drop);
        feedback.show(&package, viewer);
        URect outline;
        feedback.outline(&package, outline, false);
        return outline;
    }
};

// The outline keeps the distance between the press and the selection's corner. The reported grab
// offset has y alone, 30 - 20 = 10, with x at 0.
TEST_F(DragFeedback, TheOutlineLandsUnderThePointerAndStaysBelowTheTop)
{
    UDragPack package(viewer->getSelection(), viewer, 0);
    UViewerDragFeedback feedback(viewer, &package);
    EXPECT_EQ(feedback.getGrabOffset(), UPoint(0, 10)) << "the press 10 below the selection's top";
    EXPECT_EQ(static_cast<const Rect&>(package.getDragRect()), Rect(30, 20, 60, 40));

    struct Case {
        const char* what;
        Point pointer;
        Rect outline;
    };
    // Moving the pointer by (50, 30) shifts the rectangle to (80, 50, 110, 70). With the pointer
    // at y = 5 the top would be 5 - 10 = -5; it is held at 0 and the height of 20 is kept.
    const Case cases[] = {
        { "at the start", Point(40, 30), Rect(30, 20, 60, 40) },
        { "moved", Point(90, 60), Rect(80, 50, 110, 70) },
        { "clamped at the top", Point(40, 5), Rect(30, 0, 60, 20) },
    };
    for (const Case& c : cases) {
        UPoint drop;
        feedback.dropPosition(&package, screen(c.pointer.x, c.pointer.y), drop);
        feedback.move(&package, viewer, screen(c.pointer.x, c.pointer.y));
        URect outline;
        feedback.outline(&package, outline, false);
        EXPECT_EQ(static_cast<const Rect&>(outline), c.outline) << c.what;
    }
}

// The package comes from another viewer and gets no drag rectangle, so there is neither a size to
// draw nor a grab offset to take off.
TEST_F(DragFeedback, AForeignDragWithoutARectangleHasAnOutlineOfSizeZero)
{
    auto* other = show(adoptRef(new FakeViewer(URect(0, 0, 200, 100))));
    UDragPack package(viewer->getSelection(), other, 0);
    UViewerDragFeedback feedback(viewer, &package);
    EXPECT_EQ(feedback.getGrabOffset(), UPoint(0, 0));
    URect outline = outlineAt(feedback, package, 70, 50);
    EXPECT_TRUE(outline.isEmpty());
    EXPECT_EQ(outline.left, outline.right);
}

TEST_F(DragFeedback, TheLabelSitsRightOfAndAboveThePointer)
{
    auto* labelling = show(adoptRef(new LabellingViewer(URect(0, 0, 200, 100))));
    labelling->getSelection()->add(labelling->addObject(URect(30, 20, 60, 40)));
    UDragPack package(labelling->getSelection(), labelling, 0);
    UViewerDragFeedback feedback(labelling, &package);
    // The pointer is already at (70, 50), but the expected label position below is still measured
    // from the press at (40, 30).
    mouse(70, 50, IViewEventController::kPrimaryButton);
    feedback.show(&package, labelling);
    URect label;
    ASSERT_TRUE(feedback.labelRect(label));
    EXPECT_EQ(label.left, 40 + UViewerDragFeedback::kLabelOffsetX) << "beside the pointer at the start";
    EXPECT_EQ(label.bottom, 30 - UViewerDragFeedback::kLabelOffsetY);
    // Wider than both margins together, which proves that the text itself takes up room.
    EXPECT_GT(width(label), 2 * UViewerDragFeedback::kLabelMarginX);
}

// Drop positions have the grab distance of 10 taken off x and none off y. A pointer at (90, 60)
// gives (80, 60) when free; holding x gives 40 - 10 = 30, and holding y gives 30.
TEST_F(DragFeedback, AConstrainedDragKeepsOneCoordinateOfTheStart)
{
    struct Case {
        const char* what;
        uint16 startFlags;
        Point drop;
    };
    const Case cases[] = {
        { "x held (flag 0x4)", UDragPack::kStartVertical | UDragPack::kStartConstrainAlways, Point(30, 60) },
        { "y held (flag 0x10)", UDragPack::kStartHorizontal | UDragPack::kStartConstrainAlways, Point(80, 30) },
    };
    for (const Case& c : cases) {
        UDragPack package(viewer->getSelection(), viewer, c.startFlags);
        // Opens a session at the press point. It is ended at the bottom of the loop, before the
        // next row begins its own.
        UDragPack::beginSession(IPtr<IDataPackage>(package.getData()), shown.window.get(), screen(40, 30));
        package.trackMove(screen(41, 31), 0, false);
        package.trackMove(screen(90, 60), 0, false);
        auto* feedback = static_cast<UViewerDragFeedback*>(package.getFeedback());
        ASSERT_NE(feedback, nullptr) << c.what;
        EXPECT_EQ(feedback->getDropPosition(), UPoint(c.drop.x, c.drop.y)) << c.what;
        UPoint drop;
        // Passes the pointer directly instead of moving the package, so the constraint must also
        // hold inside dropPosition.
        feedback->dropPosition(&package, screen(90, 60), drop);
        EXPECT_EQ(drop, UPoint(c.drop.x, c.drop.y)) << c.what << ": also for a pointer the package did not hold";
        package.endSession(screen(90, 60));
    }
}

TEST_F(DragFeedback, AScrolledViewerStillErasesTheOldOutline)
{
    UDragPack package(viewer->getSelection(), viewer, 0);
    UViewerDragFeedback feedback(viewer, &package);
    feedback.show(&package, viewer);
    Rect drawn = feedback.getDrawnArea();
    EXPECT_EQ(drawn, Rect(28, 18, 62, 42)) << "the outline grown by 2";

    // The viewer scrolls 10 down within the window; the picture drawn moved with it.
    viewer->setSize(URect(0, 10, 200, 110), false);
    // Forgets what show() and setSize() invalidated, so that the areas found below come from
    // move() alone.
    window().invalidated.clear();
    feedback.move(&package, viewer, screen(40, 30));
    // In window coordinates: the area shifted by the frame's move, 10 below the viewer's top.
    Rect shifted(28, 38, 62, 62);
    bool erased = false;
    for (const Rect& r : window().invalidated)
        erased = erased || r.rectInside(shifted);
    EXPECT_TRUE(erased) << "the old outline at its scrolled place is repainted";
}

} // namespace
} // namespace Quillmark::ViewerTests
