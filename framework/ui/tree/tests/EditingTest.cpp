/*
 * Checks how an edit controller, its units, their frames and the viewers inside work together. A
 * viewer added to a frame joins the list of that frame's unit, and the unit then shares messages,
 * cross-hair positions and the current tool among its viewers. The controller keeps one active
 * unit at a time, and a press or a context menu request in a frame can change it. The fixture's
 * helpers build this chain from the controller downwards, and recording subclasses note the calls
 * the tests compare.
 */
#include "base/core/string/String.h"
#include "ui/controls/crosshair/UCrossHairCursor.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditFrame.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/manipulators/GManipulator.h"
#include "ui/tree/tests/ViewerTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewerTests {
namespace {

using Names = std::vector<std::string>;

// A unit that records what it is told and may name a title for the window.
class RecordingUnit : public GEditUnitController {
public:
    // The pointer is stored, not the text, so the title must outlive the unit; the tests pass
    // literals. Null makes getTitle return false, which means the unit has no title to offer.
    explicit RecordingUnit(const char16* title = nullptr)
        : m_title(title)
    {
    }
    void activated(bool active) override
    {
        // Recorded before the base class acts, so the list keeps the order of the calls. The base
        // call must stay, or the unit would miss its real activation.
        activations.push_back(active);
        GEditUnitController::activated(active);
    }
    bool getTitle(String& title) override
    {
        if (!m_title)
            return false;
        title.assign(m_title);
        return true;
    }
    std::vector<bool> activations;

private:
    const char16* m_title;
};

// A controller that records the drags it is told about.
class RecordingController : public GEditController {
public:
    // Records the call without passing it to the base class.
    void setManipulating(bool on) override { manipulating.push_back(on); }
    int32 handleMessage(FMessage& message) override
    {
        messages.push_back(message.getName());
        return GEditController::handleMessage(message);
    }
    std::vector<bool> manipulating;
    Names messages;
};

// A viewer whose focusability and answer the test sets.
FakeViewer* makeViewer(const URect& frame, int32 options = GViewer::kTakesTools)
{
    return new FakeViewer(frame, options);
}

// An edit controller with units, each with a frame in the shown window.
struct EditUnits : ControlTests::ControlFixture {
    // Must stay above the owning pointer, whose initialiser adopts the reference this one was
    // created with. The raw pointer gives the tests access to the recording members.
    RecordingController* editController = new RecordingController;
    OPtr<RecordingController> kept = adoptRef(editController);

    RecordingUnit* addUnit(const URect& frameRect, const char16* title = nullptr)
    {
        auto* unit = new RecordingUnit(title);
        // The unit joins the controller before its frame is shown. The first unit added also
        // becomes the active one, without a call to setActiveUnit.
        editController->addUnit(unit);
        show(adoptRef(new GEditFrame(frameRect, unit)));
        return unit;
    }
    static FakeViewer* addViewer(GEditUnitController* unit, const URect& frame, int32 options = GViewer::kTakesTools)
    {
        FakeViewer* viewer = makeViewer(frame, options);
        // Adding the viewer to the frame is enough to list it in the unit, so there is no call to
        // addView here. The unit must already have its frame.
        unit->getFrame()->addSubview(viewer);
        return viewer;
    }
};

FMessage message(const char8* name)
{
    return FMessage(name);
}

TEST_F(EditUnits, MessagesReachTheActiveViewFirstAndAnAnswerTwoLetsTheRestSeeThem)
{
    RecordingUnit* unit = addUnit(URect(0, 0, 400, 300));
    FakeViewer* unfocusable = addViewer(unit, URect(0, 0, 200, 100));
    FakeViewer* first = addViewer(unit, URect(0, 100, 200, 200));
    FakeViewer* second = addViewer(unit, URect(0, 200, 200, 300));
    // Focusability decides which view is active: the first one listed is passed over, so the
    // second one added becomes the active view.
    unfocusable->setWantsFocus(false);
    first->setWantsFocus(true);
    second->setWantsFocus(true);
    ASSERT_EQ(unit->getViewCount(), 3);
    EXPECT_EQ(unit->getActiveView(), first) << "the first view that can take the focus";
    EXPECT_FALSE(second->isActiveView());

    // firstAnswer is what the active viewer returns and expected is what the unit returns for it.
    // The two lists name what the other viewers got to see.
    struct Case {
        const char8* name;
        int32 firstAnswer;
        int32 expected;
        Names seenByUnfocusable;
        Names seenBySecond;
    };
    // An answer of 1 or -1 from the active viewer ends the round, although Wheel and ContextMenu
    // still come back as 0. An answer of 2 lets both others see the message and remains the
    // result. With 0 the unit goes on asking: the unfocusable viewer comes next and its answer of
    // 1 ends the round, so the last viewer sees nothing.
    const Case cases[] = {
        { "Idle", 1, 1, {}, {} },
        { "Wheel", 1, 0, {}, {} },
        { "ContextMenu", 1, 0, {}, {} },
        { "Update", 1, 1, {}, {} },
        { "Update", -1, -1, {}, {} },
        { "Update", 2, 2, { "Update" }, { "Update" } },
        { "Update", 0, 1, { "Update" }, {} },
    };
    for (const Case& c : cases) {
        // The lists are emptied for each case, since the comparison is with the messages of one
        // case alone.
        for (FakeViewer* viewer : { unfocusable, first, second })
            viewer->messages.clear();
        first->answer = c.firstAnswer;
        FMessage sent = message(c.name);
        EXPECT_EQ(unit->handleMessage(sent), c.expected) << c.name << " " << c.firstAnswer;
        EXPECT_EQ(unfocusable->messages, c.seenByUnfocusable) << c.name << " " << c.firstAnswer;
        EXPECT_EQ(second->messages, c.seenBySecond) << c.name << " " << c.firstAnswer;
    }

    unit->bringViewToFront(unfocusable);
    EXPECT_EQ(unit->getActiveView(), first) << "a view that cannot take the focus does not become active";
    // Taking the focus moves the viewer to the front of the unit's list, and being focusable it
    // becomes the active view there.
    second->onFocus();
    EXPECT_EQ(unit->getView(0), second);
    EXPECT_EQ(unit->getActiveView(), second);
    EXPECT_TRUE(second->isActiveView());
}

TEST_F(EditUnits, ACrossHairShownInOneViewerIsEchoedOnceInTheOtherWithItsVerticalLine)
{
    RecordingUnit* unit = addUnit(URect(10, 10, 410, 310));
    FakeViewer* upper = addViewer(unit, URect(0, 0, 200, 100));
    FakeViewer* lower = addViewer(unit, URect(0, 100, 200, 200));
    // The setting is static and shared with other tests, so its value is saved here and put back
    // at the end.
    bool horizontalWas = UCrossHairSettings::isHorizontalShown();
    UCrossHairSettings::setHorizontalShown(true);

    // The frame starts at (10, 10), so (30, 40) in the upper viewer is (40, 50) in the window. The
    // lower viewer starts at (10, 110) in the window, which makes the same place (30, -60) in its
    // own coordinates.
    upper->showCrossHair(UPoint(30, 40), nullptr, false, false, false);
    ASSERT_NE(lower->getCrossHair(), nullptr);
    EXPECT_EQ(lower->getCrossHair()->getLineFlags(), UCrossHairCursor::kNoHorizontal);
    EXPECT_EQ(upper->getCrossHair()->getLineFlags(), 0);
    UPoint at;
    ASSERT_TRUE(lower->getCrossHairPosition(at));
    EXPECT_EQ(at, UPoint(30, -60)) << "the same window position";

    // By the same shift of 100, a y of 70 becomes -30 below. One show and one move leave two snaps
    // in each viewer; an echo sent back would add more to the upper one.
    upper->moveCrossHair(UPoint(50, 70), nullptr, false);
    ASSERT_TRUE(lower->getCrossHairPosition(at));
    EXPECT_EQ(at, UPoint(50, -30));
    EXPECT_EQ(upper->snaps.size(), 2u) << "nothing echoes back to the source";
    EXPECT_EQ(lower->snaps.size(), 2u);

    // The last argument makes the move silent, so the upper viewer still reports the position of
    // its own last move.
    lower->moveCrossHair(UPoint(5, 5), nullptr, true);
    ASSERT_TRUE(upper->getCrossHairPosition(at));
    EXPECT_EQ(at, UPoint(50, 70)) << "a silent move stays in its viewer";

    // Passing false hides the cross-hair in the other viewer too.
    upper->hideCrossHair(false);
    EXPECT_EQ(upper->getCrossHair(), nullptr);
    EXPECT_EQ(lower->getCrossHair(), nullptr);
    UCrossHairSettings::setHorizontalShown(horizontalWas);
}

TEST_F(EditUnits, ToolTakingViewsGetTheirOwnCloneOfTheCurrentToolOrNone)
{
    RecordingUnit* unit = addUnit(URect(0, 0, 400, 300));
    FakeViewer* taking = addViewer(unit, URect(0, 0, 200, 100));
    FakeViewer* other = addViewer(unit, URect(0, 100, 200, 200), 0);
    OPtr<MakerTool> own = adoptRef(new MakerTool(nullptr));
    // This viewer was made with options 0, so its tool is set by hand and must survive both
    // setCurrentTool calls below.
    other->setTool(own.get());
    OPtr<MakerTool> prototype = adoptRef(new MakerTool(nullptr));

    // A tool knows its viewer, so one instance cannot serve several. The unit hands out clones,
    // each bound to the viewer it is given to, and the prototype itself goes to none of them.
    EXPECT_TRUE(unit->setCurrentTool(prototype.get()));
    GTool* given = taking->getTool();
    ASSERT_NE(given, nullptr);
    EXPECT_NE(given, prototype.get());
    EXPECT_EQ(given->getViewer(), taking);
    EXPECT_EQ(other->getTool(), own.get()) << "a view without option 0x1 keeps its tool";

    // A viewer added after the tool was chosen gets a clone as well, so the unit has to remember
    // the current tool beyond the call that set it.
    FakeViewer* late = addViewer(unit, URect(200, 0, 400, 100));
    ASSERT_NE(late->getTool(), nullptr);
    EXPECT_NE(late->getTool(), given);
    EXPECT_NE(late->getTool(), prototype.get());

    EXPECT_TRUE(unit->setCurrentTool(nullptr));
    EXPECT_EQ(taking->getTool(), nullptr);
    EXPECT_EQ(late->getTool(), nullptr);
    EXPECT_EQ(other->getTool(), own.get());

    // Removing the viewer from the frame also takes it out of the unit, but it leaves a reference
    // with the caller. The viewer can therefore still be queried, and the test must release it.
    unit->getFrame()->removeSubview(late);
    EXPECT_EQ(unit->getViewCount(), 2);
    EXPECT_EQ(late->getEditUnit(), nullptr);
    late->release();
}

TEST_F(EditUnits, APressInTheSecondFrameActivatesItsUnitBeforeAnyViewerSeesIt)
{
    RecordingUnit* left = addUnit(URect(0, 0, 200, 300), u"Left");
    RecordingUnit* right = addUnit(URect(200, 0, 400, 300), u"Right");
    EXPECT_EQ(editController->getActiveUnit(), left);
    EXPECT_EQ(left->activations, std::vector<bool> { true });
    FakeViewer* viewer = addViewer(right, URect(0, 0, 200, 300));
    // Written from inside the tool's callback, which runs when the viewer handles the press. It
    // thus captures whether the unit was active at that moment, which a check after the press
    // could not tell.
    bool activeWhenPressed = false;
    OPtr<MakerTool> tool = adoptRef(new MakerTool([&](GViewer* pressed, const UPoint&) -> GManipulator* {
        activeWhenPressed = right->isActive();
        return new GManipulator(pressed, UPoint(), nullptr);
    }));
    viewer->setTool(tool.get());
    viewer->finishAnswer = true;

    UPoint point(50, 50);
    // The press goes in through the frame and not straight to the viewer, because activating the
    // unit is the frame's part.
    EXPECT_TRUE(right->getFrame()->onMouseDown(point));
    EXPECT_TRUE(activeWhenPressed);
    EXPECT_EQ(editController->getActiveUnit(), right);
    EXPECT_EQ(left->activations, (std::vector<bool> { true, false }));
    EXPECT_EQ(right->activations, std::vector<bool> { true });
    EXPECT_EQ(String(shown.window->getName()), String(u"Right")) << "the new unit's title is the last one set";

    UPoint again(60, 60);
    right->getFrame()->onMouseDown(again);
    EXPECT_EQ(right->activations, std::vector<bool> { true }) << "the active unit is not told again";

    // A context menu request activates the unit of its frame just as a press does.
    FMessage request("ContextMenu");
    EXPECT_EQ(left->getFrame()->handleMessage(request), 0) << "the menu is still built further up";
    EXPECT_EQ(editController->getActiveUnit(), left);
}

TEST_F(EditUnits, AManipulatorThatAsksForItIsTrackedWithTheControllerTold)
{
    RecordingUnit* unit = addUnit(URect(0, 0, 400, 300));
    FakeViewer* viewer = addViewer(unit, URect(0, 0, 200, 100));
    // Captured by reference, so changing it between presses makes the same tool produce a
    // manipulator first without and then with the option.
    int32 options = 0;
    OPtr<MakerTool> tool = adoptRef(new MakerTool([&](GViewer* pressed, const UPoint&) -> GManipulator* {
        auto* made = new GManipulator(pressed, UPoint(), nullptr);
        made->setOptions(options);
        return made;
    }));
    viewer->setTool(tool.get());
    EXPECT_EQ(viewer->getEditController(), editController);

    UPoint point(10, 10);
    viewer->onMouseDown(point);
    EXPECT_TRUE(editController->manipulating.empty());
    options = GManipulator::kTellsController;
    viewer->onMouseDown(point);
    // One call to onMouseDown covers the whole drag, so the start and the end are both recorded
    // when it returns.
    EXPECT_EQ(editController->manipulating, (std::vector<bool> { true, false }));
}

TEST_F(EditUnits, TheViewerUnderTheMouseIsTheFirstListedWhoseVisiblePartHoldsIt)
{
    RecordingUnit* unit = addUnit(URect(0, 0, 300, 200));
    GEditFrame* frame = unit->getFrame();
    // This viewer is 400 high in a frame of 200, so the part from 200 down is cut off.
    FakeViewer* clipped = addViewer(unit, URect(0, 0, 200, 400));
    FakeViewer* under = addViewer(unit, URect(0, 0, 300, 200));

    mouse(100, 150, 0);
    EXPECT_EQ(frame->findViewUnderMouse(), clipped) << "the earlier of two overlapping viewers";
    // x 250 lies beyond the first viewer's width of 200, so the search goes on to the second.
    mouse(250, 150, 0);
    EXPECT_EQ(frame->findViewUnderMouse(), under);
    mouse(100, 250, 0);
    EXPECT_EQ(frame->findViewUnderMouse(), nullptr) << "the clipped part of a viewer does not count";
}

TEST_F(EditUnits, WithoutItsFrameAUnitFindsItsWindowThroughItsActiveView)
{
    RecordingUnit* unit = addUnit(URect(0, 0, 300, 200));
    FakeViewer* viewer = addViewer(unit, URect(0, 0, 100, 100));
    GEditFrame* frame = unit->getFrame();
    EXPECT_EQ(unit->getWindow(), shown.window.get());
    EXPECT_EQ(frame->getEditController(), editController);

    // The viewer moves straight into the window, then the frame goes.
    IPtr<GViewer> keep(viewer);
    frame->removeSubview(viewer);
    // Leaving the frame took the viewer out of the unit, and a plain window does not put it back,
    // so it is listed again by hand.
    unit->addView(viewer);
    shown.window->addSubview(viewer);
    // The viewer must be able to take the focus to be the active view, and without a frame that
    // view is the unit's way to the window.
    viewer->setWantsFocus(true);
    shown.window->removeSubview(frame);
    frame->release();
    EXPECT_EQ(unit->getFrame(), nullptr);
    EXPECT_EQ(unit->getWindow(), shown.window.get());
    EXPECT_EQ(editController->getWindow(), shown.window.get());
}

TEST_F(EditUnits, UnitsChangeHandsOnlyOnceAndACopyLinksItsOwnClones)
{
    RecordingUnit* first = addUnit(URect(0, 0, 100, 100));
    RecordingUnit* second = addUnit(URect(100, 0, 200, 100));
    // The unit already has a controller, so adding it again is refused. Likewise, setActiveUnit
    // returns false when the unit is active already.
    EXPECT_FALSE(editController->addUnit(first));
    EXPECT_TRUE(editController->setActiveUnit(second));
    EXPECT_FALSE(editController->setActiveUnit(second));

    // The copy holds clones of the units in the same order, and its active unit is the clone at
    // the same index, 1. The original units stay linked to the original controller.
    OPtr<GEditController> copy = adoptRef(static_cast<GEditController*>(editController->clone()));
    ASSERT_EQ(copy->getUnitCount(), 2);
    EXPECT_NE(copy->getUnit(1), second);
    EXPECT_EQ(copy->getActiveUnit(), copy->getUnit(1));
    EXPECT_EQ(copy->getUnit(0)->getEditController(), copy.get());
    EXPECT_EQ(first->getEditController(), editController);

    // Null is accepted and leaves the controller without an active unit; the previous one is told
    // it is no longer active.
    EXPECT_TRUE(editController->setActiveUnit(nullptr));
    EXPECT_EQ(editController->getActiveUnit(), nullptr);
    EXPECT_EQ(second->activations.back(), false);

    EXPECT_TRUE(editController->setActiveUnit(first));
    // Holds the unit across its removal, because it is read and passed to removeUnit again
    // afterwards.
    IPtr<GEditUnitController> keptUnit(first);
    EXPECT_TRUE(editController->removeUnit(first));
    EXPECT_EQ(first->getEditController(), nullptr);
    EXPECT_EQ(editController->getActiveUnit(), second) << "the first remaining unit";
    EXPECT_FALSE(editController->removeUnit(first));
    EXPECT_FALSE(editController->removeUnit(nullptr));
}

} // namespace
} // namespace Quillmark::ViewerTests
