/*
 * Checks the path of a message through a window and the calls that bring platform events into it.
 * A message goes to the controller focus first and, if the answer is 0, on to the window
 * controller; a single base view can take the controller's place. The controllers record the names
 * they are asked about, so the tests can compare who was asked, in what order and how often. Later
 * tests cover activation, closing with owned windows, and the static calls of
 * WindowMessageProcedure for paint, sizing, focus and close.
 */
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/tests/WindowTestSupport.h"

#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/views/controller/IDocumentProvider.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewTests {
namespace {

using Names = std::vector<std::string>;

// Wraps an action in an "Interpret" message, so that a test can name a command by category and
// name. The result is the window's answer, with 0 for not handled.
int32 interpret(UWindow* window, const char8* category, const char8* name)
{
    FMessage message("Interpret");
    message.setObject("Action", new GAction(category, name), true);
    return window->handleMessage(message);
}

TEST(WindowMessages, TheControllerFocusGoesFirst)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow);
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    OPtr<AnsweringController> focus = adoptRef(new AnsweringController);
    window->setWindowController(controller);
    window->setControllerFocus(focus);
    // Whatever the two were sent while being set is dropped, so the lists hold just the messages
    // below.
    controller->names.clear();
    focus->names.clear();
    // Both would answer "Custom", with 1 and 5, so the result tells who came first. "Other" gets 0
    // from the focus and goes on to the controller's 7.
    focus->answers = { { "Custom", 1 } };
    controller->answers = { { "Custom", 5 }, { "Other", 7 } };

    FMessage custom("Custom");
    EXPECT_EQ(window->handleMessage(custom), 1);
    EXPECT_TRUE(controller->names.empty());
    FMessage other("Other");
    EXPECT_EQ(window->handleMessage(other), 7) << "the focus answered 0";
    EXPECT_EQ(focus->names, (Names { "Custom", "Other" }));
    // The local focus pointer is destroyed before the window's, so the window lets go of the focus
    // first.
    window->setControllerFocus(nullptr);
}

TEST(WindowMessages, FocusActions)
{
    TestDesktop desktop;
    TestEventController events;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kModal, URect(0, 0, 100, 100), UWindow::kCloseOnEnter));
    window->show();
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    window->setWindowController(controller);

    // The controller is asked about the action and then about the close. It answers neither, so
    // the style bit takes effect.
    EXPECT_EQ(interpret(window, "Focus", "Hit"), 1) << "no focus view: the Return key";
    EXPECT_EQ(controller->names, (Names { "Interpret", "MsgCloseEnter" }));
    FMessenger::instance()->dispatchMessages();
    EXPECT_TRUE(window->isClosing()) << "close-on-enter closed the window";

    OPtr<TestWindow> plain = adoptRef(new TestWindow);
    OPtr<AnsweringController> plainController = adoptRef(new AnsweringController);
    plain->setWindowController(plainController);
    EXPECT_EQ(interpret(plain, "Focus", "Sideways"), 0);
    EXPECT_EQ(plainController->names, Names { "Interpret" }) << "asked once, never again as the window controller";
    EXPECT_EQ(interpret(plain, "Focus", "Fore"), 0) << "no view to move the focus to";

    // A command answer of -1 ends the search and is returned as it is. With 3 the search goes on,
    // and the controller's 9 becomes the result.
    events.commandAnswer = -1;
    EXPECT_EQ(interpret(plain, "Windows", "Inline Edit"), -1);
    events.commandAnswer = 3;
    plainController->answers = { { "Interpret", 9 } };
    EXPECT_EQ(interpret(plain, "Windows", "Inline Edit"), 9) << "other command answers go on to the controller";
}

TEST(WindowMessages, TheWindowsOwnMessages)
{
    TestDesktop desktop;
    TestEventController events;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating));
    window->show();
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    window->setWindowController(controller);

    FMessage select("MenuSelect");
    select.setObject("MenuItem", new UPoint, true);
    // The window answers this itself: the controller's list below has no "MenuSelect". It has no
    // "closeWindow" either, only the two messages that the close sends out. As the controller
    // answers neither, the window is closing without a dispatch in between.
    EXPECT_EQ(window->handleMessage(select), -1);
    FMessage closeRequest("closeWindow");
    EXPECT_EQ(window->handleMessage(closeRequest), 1);
    EXPECT_EQ(controller->names, (Names { "MsgCloseRequest", "Before Close" }));
    EXPECT_TRUE(window->isClosing());
}

// The content view kind that a window without controller passes its messages and keys to,
// told by its class name; in a namespace of its own, as other tests of the folder name
// their own view of that kind alike.
namespace MessagesTest {

class UBaseView : public UView {
    QM_CLASS(UBaseView, UView)
public:
    // The answer 4 differs from the 0 of an unhandled message, so a test can tell that the view
    // was reached.
    int32 handleMessage(FMessage& message) override
    {
        names.emplace_back(message.getName());
        return 4;
    }
    bool onKeyUp(const UKeyCode&) override { return true; }

    Names names;
};

} // namespace MessagesTest

TEST(WindowMessages, ASingleBaseViewStandsInForTheController)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow);
    auto* content = new MessagesTest::UBaseView;
    window->addSubview(content);
    // This message is kept from the content view: the answer is 0 and the name is missing from the
    // view's list.
    FMessage contextMenu("ContextMenu");
    EXPECT_EQ(window->handleMessage(contextMenu), 0);
    FMessage other("Anything");
    EXPECT_EQ(window->handleMessage(other), 4);
    EXPECT_EQ(content->names, Names { "Anything" });
    EXPECT_TRUE(window->onKeyUp(UKeyCode(u'a', 0, 0)));

    // With a second subview no view stands in for the controller any more, for messages as well as
    // keys.
    window->addSubview(new UView);
    EXPECT_EQ(window->handleMessage(other), 0) << "only a single content view";
    EXPECT_FALSE(window->onKeyUp(UKeyCode(u'a', 0, 0)));
}

// Adds a document to the recording controller. queryInterface answers for IDocumentProvider itself
// and leaves other interfaces to the base class.
class DocumentController : public AnsweringController, public IDocumentProvider {
public:
    QM_REFCOUNT_METHODS(AnsweringController)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IDocumentProvider>(iid, this, obj))
            return kResultOk;
        return AnsweringController::queryInterface(iid, obj);
    }
    CmObject* getDocument() override { return document; }

    // A plain pointer that holds no reference; the test has to keep the document alive while it is
    // in use.
    CmObject* document = nullptr;
};

// Registers itself as the view application for its own lifetime and records the documents it is
// told about. Copying is forbidden, since the destruction of a copy would clear the registration
// while the first object is still in use.
class DocumentApplication : public IViewApplication {
public:
    DocumentApplication() { setViewApplication(this); }
    ~DocumentApplication() { setViewApplication(nullptr); }
    DocumentApplication(const DocumentApplication&) = delete;
    DocumentApplication& operator=(const DocumentApplication&) = delete;

    int32 getWindowMode() override { return kFrameChildren; }
    UScheme* getCurrentScheme() override { return nullptr; }
    UScheme* getDefaultScheme() override { return nullptr; }
    void activateMainFrameWindow() override { }
    void setActiveDocument(CmObject* document) override { documents.push_back(document); }
    bool showContextMenu(UView*, bool) override { return false; }

    std::vector<CmObject*> documents;
};

TEST(WindowMessages, ActivationTellsTheDesktopTheDocumentAndTheController)
{
    TestDesktop desktop;
    TestEventController events;
    DocumentApplication application;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kDocument));
    window->show();
    // With kFollowsOwner the owned window is shown when its owner is activated and hidden when the
    // owner is deactivated.
    OPtr<TestWindow> follower = adoptRef(new TestWindow(UWindow::kFloating, URect(0, 0, 100, 100), UWindow::kFollowsOwner));
    window->addOwnedWindow(follower);
    OPtr<DocumentController> controller = adoptRef(new DocumentController);
    OPtr<UPoint> document = adoptRef(new UPoint);
    controller->document = document;
    window->setWindowController(controller);
    EXPECT_EQ(window->getDocument(), document.get());

    EXPECT_TRUE(window->onActivate(true));
    EXPECT_TRUE(window->onActivate(true));
    EXPECT_EQ(controller->names, Names { "MsgWindowOnActivate" }) << "the second activation changes nothing";
    EXPECT_EQ(desktop.getActiveWindow(), window.get());
    EXPECT_TRUE(follower->isShown());
    EXPECT_TRUE(window->onActivate(false));
    EXPECT_FALSE(follower->isShown());
    // Three calls give two entries: the document from the first activation and null from the
    // deactivation.
    EXPECT_EQ(application.documents, (std::vector<CmObject*> { document.get(), nullptr }));

    window->onSizeStart();
    EXPECT_TRUE(window->getWindowFlags() & UWindow::kWindowUserSizing);
    window->onSizeEnd();
    EXPECT_FALSE(window->getWindowFlags() & UWindow::kWindowUserSizing);
    EXPECT_EQ(controller->names.back(), "MsgWindowSizeEnd");
    window->closeNow();
}

TEST(WindowMessages, CanCloseAllAsksTheOwnedWindowsDepthFirst)
{
    struct Refusing : TestWindow {
        bool canClose() override { return false; }
    };
    OPtr<TestWindow> owner = adoptRef(new TestWindow);
    OPtr<TestWindow> middle = adoptRef(new TestWindow);
    OPtr<Refusing> refusing = adoptRef(new Refusing);
    owner->addOwnedWindow(middle);
    EXPECT_TRUE(owner->canCloseAll());
    // The question now goes down two levels, from owner through middle to the refusing window.
    // close on the owner fails for the same reason and must not leave it marked as closing.
    middle->addOwnedWindow(refusing);
    EXPECT_FALSE(owner->canCloseAll());
    EXPECT_FALSE(owner->close()) << "the refusing window stays, and so do its owners";
    EXPECT_FALSE(owner->isClosing());
    // The links are undone from the inside out before the local pointers are destroyed.
    middle->removeOwnedWindow(refusing);
    owner->removeOwnedWindow(middle);
}

TEST(WindowProcedure, EachExposedRectangleIsOnePaint)
{
    struct Painting : TestWindow {
        // Records the rectangle in place of drawing. It is stored as a plain Rect, so the list can
        // be compared with the exposed one directly.
        bool paint(const URect& update) override
        {
            painted.push_back(update);
            return true;
        }
        std::vector<Rect> painted;
    };
    OPtr<Painting> window = adoptRef(new Painting);
    // The second rectangle has left and right both at 5 and so no width. The other three give one
    // paint call each, in their order.
    const Rect exposed[] = { Rect(0, 0, 10, 10), Rect(5, 5, 5, 20), Rect(20, 0, 40, 8), Rect(0, 50, 100, 60) };
    WindowMessageProcedure::exposed(window, exposed, 4);
    EXPECT_EQ(window->painted, (std::vector<Rect> { exposed[0], exposed[2], exposed[3] })) << "an empty one paints nothing";
}

TEST(WindowProcedure, SizingMovesTheDraggedEdgesBackToTheLimits)
{
    TestDesktop desktop;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating));
    window->setSizeLimits(URect(100, 50, 200, 150));
    using Procedure = WindowMessageProcedure;
    struct Case {
        Rect proposed;
        uint32 edges;
        Rect allowed;
        bool cut;
    };
    // Widths may run from 100 to 200 and heights from 50 to 150, and the dragged edge gives way.
    // With left at -300 the width would be 450, so left becomes 150 - 200 = -50 while right stays.
    // With top at 90 the height of 10 has to grow to 50, so top becomes 100 - 50 = 50; left is
    // dragged too, but a width of 150 is allowed.
    const Case cases[] = {
        { Rect(0, 0, 150, 100), Procedure::kRightEdge, Rect(0, 0, 150, 100), false },
        { Rect(-300, 0, 150, 100), Procedure::kLeftEdge, Rect(-50, 0, 150, 100), true },
        { Rect(0, 0, 300, 100), Procedure::kRightEdge, Rect(0, 0, 200, 100), true },
        { Rect(0, 90, 150, 100), Procedure::kTopEdge | Procedure::kLeftEdge, Rect(0, 50, 150, 100), true },
        { Rect(0, 0, 150, 10), Procedure::kBottomEdge, Rect(0, 0, 150, 50), true },
    };
    for (const Case& test : cases) {
        Rect client = test.proposed;
        EXPECT_EQ(Procedure::sizing(window, client, test.edges), test.cut);
        EXPECT_EQ(client, test.allowed);
    }
}

TEST(WindowProcedure, ActivationFocusAndClose)
{
    TestDesktop desktop;
    TestEventController events;
    OPtr<TestWindow> first = adoptRef(new TestWindow(UWindow::kFloating));
    OPtr<TestWindow> second = adoptRef(new TestWindow(UWindow::kFloating));
    first->show();
    second->show();
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    first->setWindowController(controller);

    WindowMessageProcedure::activated(first, true);
    EXPECT_EQ(desktop.windows.front(), first.get()) << "the desktop's list has it in front";
    EXPECT_EQ(desktop.getActiveWindow(), first.get());
    WindowMessageProcedure::activated(first, false);
    // The window was deactivated just before, so the arriving focus activates it again, which
    // accounts for the third message.
    WindowMessageProcedure::focusReceived(first);
    EXPECT_EQ(controller->names, (Names { "MsgWindowOnActivate", "MsgWindowOnActivate", "MsgWindowOnActivate" }));

    // The close takes effect within the call, with no dispatch needed before the window turns the
    // mouse away.
    WindowMessageProcedure::closeRequested(first);
    EXPECT_TRUE(first->isClosing());
    EXPECT_FALSE(WindowMessageProcedure::mouseMoved(first, UPoint(1, 1), 0, 0)) << "a closed window takes no input";
    second->closeNow();
}

} // namespace
} // namespace Quillmark::ViewTests
