/*
 * Sends mouse and key events to windows and reads from a log which view heard what, and in what
 * order. RenderTree gives two overlapping views for hit testing and tracking; TwoWindows adds a
 * desktop, which knows the window the mouse is in. A window remembers a tracking view that goes on
 * getting the mouse until it is left, and the first tests turn on how that view changes. The
 * others cover nested presses, editing, right clicks, moving a window by its client area, close
 * keys and wheel steps.
 */
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/tests/WindowTestSupport.h"

#include "base/runtime/messages/FMessenger.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/URenderWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

using Log = std::vector<std::string>;

constexpr uint16 kPrimary = IViewEventController::kPrimaryButton;
constexpr uint16 kSecondary = IViewEventController::kSecondaryButton;

// A render window of 200 x 100 with view "A" on the left half and, on top of it, view
// "B" over the middle.
struct RenderTree {
    explicit RenderTree(Log& log)
        : window(adoptRef(new URenderWindow))
    {
        window->setRects(URect(0, 0, 200, 100), URect(0, 0, 200, 100));
        window->setFlags(UView::kVisible, true);
        a = new LoggingView("A", URect(0, 0, 100, 100), log);
        b = new LoggingView("B", URect(50, 0, 150, 100), log);
        // The window takes over the views' single references, so a and b are valid as long as it
        // keeps them. B is added last and lies on top where the two overlap, from x 50 to 100.
        window->addSubview(a);
        window->addSubview(b);
    }

    OPtr<URenderWindow> window;
    LoggingView* a;
    LoggingView* b;
};

// The point is in the window's client area, not on the screen. The result tells whether the event
// was taken.
bool send(UWindow* window, int32 type, int32 x, int32 y, uint16 buttons = 0, uint32 modifiers = 0)
{
    return UWindow::dispatchMouseEvent(window, type, UPoint(x, y), buttons, modifiers);
}

TEST(WindowInput, PointerEventsReachTheTopmostEnabledViewInOrder)
{
    TestEventController controller;
    Log log;
    RenderTree tree(log);
    // The points at x 60 and 70 lie in the overlap, so with B disabled the search has to go on to
    // A below it.
    tree.b->setEnabled(false);

    EXPECT_TRUE(send(tree.window, UWindow::kMouseMoved, 60, 10)) << "B is on top but disabled";
    EXPECT_TRUE(send(tree.window, UWindow::kMouseMoved, 70, 10));
    EXPECT_TRUE(send(tree.window, UWindow::kMousePressed, 70, 10, kPrimary));
    EXPECT_TRUE(send(tree.window, UWindow::kMouseReleased, 70, 10));
    EXPECT_FALSE(send(tree.window, UWindow::kMouseMoved, 150, 10)) << "outside A nothing takes the mouse";
    // The first move gives just the enter. The release and the move to x 150 together add "A up",
    // "A move" and "A leave".
    EXPECT_EQ(log, (Log { "A enter", "A move", "A down", "A up", "A move", "A leave" }));
    EXPECT_EQ(tree.window->getTrackingView(), nullptr);

    EXPECT_FALSE(send(tree.window, 7, 10, 10)) << "an unknown event type";
    EXPECT_TRUE(send(tree.window, UWindow::kMouseMoved, 10, 10));
    // Enabling B does not take the mouse from A, which is still hit at x 60. Only at 120, beyond
    // A's right edge at 100, does A lose it and B get the enter.
    tree.b->setEnabled(true);
    EXPECT_TRUE(send(tree.window, UWindow::kMouseMoved, 60, 10));
    EXPECT_EQ(log.back(), "A move") << "the tracking view keeps the mouse while it is inside";
    EXPECT_TRUE(send(tree.window, UWindow::kMouseMoved, 120, 10));
    EXPECT_EQ(log.back(), "B enter");
}

TEST(WindowInput, AViewThatDeclinesTheLeaveKeepsTheMouse)
{
    TestEventController controller;
    Log log;
    RenderTree tree(log);
    send(tree.window, UWindow::kMouseMoved, 10, 10);
    struct Holding : LoggingView {
        using LoggingView::LoggingView;
        bool onMouseLeave(UPoint& p) override
        {
            LoggingView::onMouseLeave(p);
            return false;
        }
    };
    // A log of its own keeps A's entries out of the comparison when the tracking view changes.
    Log holdLog;
    auto* holder = new Holding("H", URect(0, 0, 20, 20), holdLog);
    tree.window->addSubview(holder);
    tree.window->setTrackingView(holder);
    // The point is far outside H's 20 x 20. The leave is offered first, and after the refusal the
    // same event reaches H as a move.
    EXPECT_TRUE(send(tree.window, UWindow::kMouseMoved, 190, 90));
    EXPECT_EQ(holdLog, (Log { "H leave", "H move" }));
    EXPECT_EQ(tree.window->getTrackingView(), holder);
}

TEST(WindowInput, AnAssignedTrackingViewTakesThePlaceWithoutALeave)
{
    TestEventController controller;
    Log log;
    RenderTree tree(log);
    send(tree.window, UWindow::kMouseMoved, 10, 10);
    ASSERT_EQ(tree.window->getTrackingView(), tree.a);
    const Log before = log;
    // B becomes the tracking view although the last move was at 10, 10, outside it. The count of 2
    // is the tree's reference and the window's; assigning null gives the second one back.
    tree.window->assignTrackingView(tree.b);
    EXPECT_EQ(tree.window->getTrackingView(), tree.b);
    EXPECT_EQ(refCount(tree.b), 2U) << "the window holds the view";
    tree.window->assignTrackingView(nullptr);
    EXPECT_EQ(tree.window->getTrackingView(), nullptr);
    EXPECT_EQ(refCount(tree.b), 1U);
    EXPECT_EQ(log, before) << "nobody heard a leave";
}

// Two shown windows under a desktop.
struct TwoWindows {
    TwoWindows()
        : first(adoptRef(new TestWindow(UWindow::kFloating, URect(0, 0, 200, 100))))
        , second(adoptRef(new TestWindow(UWindow::kFloating, URect(300, 0, 500, 100))))
    {
        first->show();
        second->show();
        firstView = new LoggingView("A", URect(0, 0, 200, 100), log);
        secondView = new LoggingView("B", URect(0, 0, 200, 100), log);
        first->addSubview(firstView);
        second->addSubview(secondView);
    }
    ~TwoWindows()
    {
        // The windows are closed while the desktop, the event controller and the log still exist,
        // since a destructor's body runs before the members are destroyed.
        first->closeNow();
        second->closeNow();
    }

    TestDesktop desktop;
    TestEventController controller;
    Log log;
    OPtr<TestWindow> first;
    OPtr<TestWindow> second;
    LoggingView* firstView;
    LoggingView* secondView;
};

TEST(WindowInput, AMoveIntoAnotherWindowLeavesTheMouseWindowFirst)
{
    TwoWindows windows;
    EXPECT_TRUE(send(windows.first, UWindow::kMouseMoved, 10, 10));
    EXPECT_EQ(windows.desktop.getMouseWindow(), windows.first.get());
    EXPECT_TRUE(send(windows.second, UWindow::kMouseMoved, 10, 10));
    EXPECT_EQ(windows.log, (Log { "A enter", "A leave", "B enter" }));
    EXPECT_EQ(windows.desktop.getMouseWindow(), windows.second.get());
    EXPECT_FALSE(windows.first->attributes().getObject("mouseLoc")) << "the leave forgot the position";

    // A release counts only in the mouse window, so nothing is logged here. A cancel in the mouse
    // window clears it, yet is answered with false.
    EXPECT_FALSE(send(windows.first, UWindow::kMouseReleased, 10, 10)) << "not the mouse window";
    EXPECT_EQ(windows.log.size(), 3U);
    EXPECT_FALSE(send(windows.second, UWindow::kMouseCanceled, 10, 10));
    EXPECT_EQ(windows.desktop.getMouseWindow(), nullptr);
}

TEST(WindowInput, APressInsideAPressChangesNothing)
{
    TwoWindows windows;
    // The flag marks a press that is still being handled. A nested press is refused and must leave
    // the flag set for the outer one; an ordinary press ends with the flag false again.
    windows.controller.mouseDownActive = true;
    EXPECT_FALSE(send(windows.first, UWindow::kMousePressed, 10, 10, kPrimary));
    EXPECT_TRUE(windows.controller.mouseDownActive);
    EXPECT_EQ(windows.log, Log {});

    windows.controller.mouseDownActive = false;
    EXPECT_TRUE(send(windows.first, UWindow::kMousePressed, 10, 10, kPrimary, UKeyCode::kShift));
    EXPECT_EQ(windows.log, Log { "A down" });
    EXPECT_FALSE(windows.controller.mouseDownActive) << "the guard is restored after the press";
    EXPECT_EQ(windows.controller.modifiers, UKeyCode::kShift);
    EXPECT_EQ(windows.controller.mousePosition, UPoint(10, 10)) << "the press point on the screen";
}

// The edited view's own field keeps its edit when a view that shows nothing there lies over
// it (a view over the whole window whose only subview is elsewhere); a press elsewhere ends it.
TEST(WindowInput, APressOnTheEditedViewKeepsTheEditUnderAViewThatShowsNothingThere)
{
    TestEventController controller;
    TestDesktop desktop;
    Log log;
    RenderTree tree(log);
    // The cover is added last and lies over A and B. At 20, 50 its corner view is not hit, so the
    // press goes through to A. The second press, at x 170, is right of A's edge at 100 and B's at
    // 150, and the edit ends.
    auto* cover = new UView(URect(0, 0, 200, 100), u"cover");
    cover->addSubview(new UView(URect(190, 90, 200, 100), u"corner"));
    tree.window->addSubview(cover);
    desktop.focus.setEditingView(tree.a);

    EXPECT_TRUE(send(tree.window, UWindow::kMousePressed, 20, 50, kPrimary));
    EXPECT_EQ(desktop.getEditingView(), tree.a);
    EXPECT_EQ(log, Log { "A down" });
    send(tree.window, UWindow::kMousePressed, 170, 50, kPrimary);
    EXPECT_EQ(desktop.getEditingView(), nullptr);
}

TEST(WindowInput, ARightPressThatNoViewTakesGoesToTheController)
{
    TwoWindows windows;
    // The view declines the press, so the controller is asked by message name, and its answer of 1
    // counts as taken.
    windows.firstView->takesPress = false;
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    controller->answers = { { "RightMouseClick", 1 } };
    windows.first->setWindowController(controller);

    EXPECT_TRUE(send(windows.first, UWindow::kMousePressed, 15, 25, kSecondary));
    EXPECT_EQ(controller->names, (std::vector<std::string> { "RightMouseClick" }));

    // Without an answer the controller is still asked, which brings its list to 2 names. The last
    // press must leave it at 2.
    controller->answers.clear();
    EXPECT_FALSE(send(windows.first, UWindow::kMousePressed, 15, 25, kSecondary))
        << "no context menu without an application that shows one";

    windows.firstView->setFlags(UView::kRightClickTarget, true);
    windows.firstView->takesPress = true;
    EXPECT_TRUE(send(windows.first, UWindow::kMousePressed, 15, 25, kSecondary));
    EXPECT_EQ(controller->names.size(), 2U) << "a right-click target takes the press itself";
}

TEST(WindowInput, AClientMovableWindowFollowsTheMouseUntilTheRelease)
{
    TestDesktop desktop;
    TestEventController controller;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating, URect(100, 100, 500, 400), UWindow::kClientMovable));
    window->show();
    Log log;
    auto* control = new LoggingView("C", URect(200, 0, 300, 50), log);
    window->addSubview(control);

    // No view lies at 10, 10, so the press starts a move and the window captures the mouse. The
    // pointer then goes 20 right and 30 down from the press point, which takes the corner from
    // 100, 100 to 120, 130.
    EXPECT_TRUE(send(window, UWindow::kMousePressed, 10, 10, kPrimary));
    EXPECT_TRUE(window->getWindowFlags() & UWindow::kWindowMoving);
    EXPECT_EQ(desktop.getCaptureWindow(), window.get());
    EXPECT_TRUE(send(window, UWindow::kMouseMoved, 30, 40));
    UPoint position;
    window->getPosition(position);
    EXPECT_EQ(position, UPoint(120, 130));
    EXPECT_TRUE(send(window, UWindow::kMouseReleased, 30, 40));
    EXPECT_FALSE(window->getWindowFlags() & UWindow::kWindowMoving);
    EXPECT_EQ(desktop.getCaptureWindow(), nullptr);

    EXPECT_TRUE(send(window, UWindow::kMousePressed, 210, 10, kPrimary));
    EXPECT_FALSE(window->getWindowFlags() & UWindow::kWindowMoving) << "the control took the press";
    window->closeNow();
}

TEST(WindowInput, CloseKeysFollowTheStyleBits)
{
    TestDesktop desktop;
    TestEventController controller;
    FMessenger* messenger = FMessenger::instance();
    struct Case {
        uint32 style;
        UKeyCode key;
        bool closes;
    };
    // Shift stops Escape from closing, while Return closes even with Ctrl. Return and Enter share
    // one style bit, and without the matching bit a key closes nothing.
    const Case cases[] = {
        { UWindow::kCloseOnEscape, UKeyCode(0, UKeyCode::kEscapeKey, 0), true },
        { UWindow::kCloseOnEscape, UKeyCode(0, UKeyCode::kEscapeKey, UKeyCode::kShift), false },
        { UWindow::kCloseOnEnter, UKeyCode(0, UKeyCode::kReturnKey, UKeyCode::kCtrl), true },
        { UWindow::kCloseOnEnter, UKeyCode(0, UKeyCode::kEnterKey, 0), true },
        { UWindow::kCloseOnEnter, UKeyCode(0, UKeyCode::kEscapeKey, 0), false },
        { 0, UKeyCode(0, UKeyCode::kReturnKey, 0), false },
    };
    for (const Case& test : cases) {
        OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kModal, URect(0, 0, 100, 100), test.style));
        window->show();
        EXPECT_EQ(window->onKeyDown(test.key), test.closes);
        // Messages are dispatched before the check so that a close still waiting in the queue
        // counts too, also in the cases that must stay open.
        messenger->dispatchMessages();
        EXPECT_EQ(window->isClosing(), test.closes) << "style " << test.style << " key " << int(test.key.virtualKey);
        window->closeNow();
    }

    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kModal, URect(0, 0, 100, 100), UWindow::kCloseOnEnter));
    OPtr<AnsweringController> answering = adoptRef(new AnsweringController);
    // The controller is asked before the style bit takes effect. Its 1 makes the key count as
    // handled, and no close follows.
    answering->answers = { { "MsgCloseEnter", 1 } };
    window->setWindowController(answering);
    window->show();
    EXPECT_TRUE(window->onKeyDown(UKeyCode(0, UKeyCode::kReturnKey, 0)));
    messenger->dispatchMessages();
    EXPECT_FALSE(window->isClosing()) << "the controller handled the key";
    window->closeNow();
}

TEST(WindowInput, WheelDeltasRoundAwayFromZero)
{
    // One step is 120 units, and a remainder counts as a full step in its own direction: -130 is
    // one step and 10 over, so -2, and a delta of 1 already gives 1.
    const std::pair<int32, int32> cases[] = { { 1, 1 }, { -1, -1 }, { 240, 2 }, { -130, -2 }, { 120, 1 }, { 0, 0 } };
    for (const auto& [delta, steps] : cases)
        EXPECT_EQ(WindowMessageProcedure::wheelSteps(delta), steps) << delta;
}

} // namespace
} // namespace Quillmark::ViewTests
