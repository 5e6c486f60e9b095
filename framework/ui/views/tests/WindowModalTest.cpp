/*
 * Checks modal loops, the blocking of other windows while one is modal, and the way a close
 * travels from an owner to the windows it owns. Tests that run a real loop queue a lambda with
 * runSoon before they call beginModal, since that call does not return until something closes the
 * window. They also hold an Interactive, so that the policy does not answer in the lambda's place.
 * The close tests share one Names log between controllers and close listeners, which fixes the
 * order across windows. Each test declares its Environment first, so it outlives the windows.
 */
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/tests/WindowTestSupport.h"

#include "base/core/runtime/Alert.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/loop/EventLoop.h"
#include "platform/tests/support/EventLoopRun.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/ICloseWindowNotification.h"
#include "ui/views/window/IWindow.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <gtest/gtest.h>

#include <functional>

namespace Quillmark::ViewTests {
namespace {

using Names = std::vector<std::string>;

// Gives the platform side of a window, whose enabled state the modal tests read directly. The cast
// is unchecked: the window must already have a platform window, and it must be an OffscreenWindow.
OffscreenWindow* offscreenOf(UWindow* window)
{
    return static_cast<OffscreenWindow*>(CmObject::fromInterface(window->getPlatformWindow()));
}

OPtr<TestWindow> shownWindow(int32 type, UWindow* owner = nullptr)
{
    OPtr<TestWindow> window = adoptRef(new TestWindow(type, URect(0, 0, 200, 100)));
    // The owner is set before the first show, so the window is already owned when its platform
    // window is made.
    if (owner)
        owner->addOwnedWindow(window);
    window->show();
    return window;
}

struct Environment {
    TestDesktop desktop;
    TestEventController controller;
};

// Modal loops wait for their windows to close, as with a user.
struct Interactive {
    // setScripted returns the mode it replaces. The destructor puts that mode back, so a test that
    // ends early still leaves the policy as it found it.
    Interactive()
        : previous(ModalAnswerPolicy::setScripted(false))
    {
    }
    ~Interactive() { ModalAnswerPolicy::setScripted(previous); }
    Interactive(const Interactive&) = delete;
    Interactive& operator=(const Interactive&) = delete;

    bool previous;
};

// keepAnswer gets nothing but the line, so its log has to live outside the test. A test clears it
// before use.
Names g_answers;

void keepAnswer(const char8* line)
{
    g_answers.emplace_back(line);
}

// With scripting on, beginModal comes back although nothing is queued to close the dialog. The
// default button reaches the controller as MsgCloseEnter, between the opening and the closing
// messages. The alert handler, the scripted mode and the log sink are process-wide settings, so
// the values they replace are kept for the end.
TEST(WindowModal, ScriptedModalLoopsAndAlertsAnswerAtOnceAndLog)
{
    Environment environment;
    // The alerts are answered by the policy only while no user interface has a box of its
    // own installed (the skins' start-up installs one, for the rest of the process).
    AlertBoxHandler previousBox = setAlertBoxHandler(nullptr);
    bool wasScripted = ModalAnswerPolicy::setScripted(true);
    ModalAnswerPolicy::LogSink previousSink = ModalAnswerPolicy::setLogSink(keepAnswer);
    g_answers.clear();

    OPtr<TestWindow> dialog = adoptRef(new TestWindow(UWindow::kModal, URect(0, 0, 200, 100), UWindow::kCloseOnEnter));
    dialog->setTitle(u"Save changes?");
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    dialog->setWindowController(controller);
    dialog->beginModal();
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(controller->names, (Names { "Before Open", "Window beginModal", "MsgCloseEnter", "Before Close" }));
    // The test's own pointer is the one reference left; whatever beginModal took for the run has
    // been given back.
    EXPECT_EQ(refCount(static_cast<UView*>(dialog)), 1U);
    showAlert(u"Disk full");
    EXPECT_EQ(g_answers, (Names { "Modal window \"Save changes?\" answered with its default button", "Alert \"Disk full\" answered with OK" }));

    // The checks above are EXPECTs, which carry on after a failure, so these three settings are
    // restored even when one fails.
    ModalAnswerPolicy::setLogSink(previousSink);
    ModalAnswerPolicy::setScripted(wasScripted);
    setAlertBoxHandler(previousBox);
}

TEST(WindowModal, CloseNowEndsBeginModalAndTheCallersReferenceStays)
{
    Environment environment;
    Interactive interactive;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kModal, URect(0, 0, 200, 100)));
    bool wasRunning = false;
    // Runs inside the loop that beginModal starts below, and so sees the window and the desktop in
    // their modal state. It may capture locals by reference because beginModal does not return
    // before it has closed the window.
    TestSupport::runSoon([&] {
        wasRunning = window->isRunningModal();
        EXPECT_TRUE(environment.desktop.isModal());
        window->closeNow();
    });
    window->beginModal();
    EXPECT_TRUE(wasRunning);
    EXPECT_TRUE(window->isClosing());
    EXPECT_FALSE(window->isRunningModal());
    EXPECT_FALSE(environment.desktop.isModal());
    EXPECT_EQ(refCount(static_cast<UView*>(window)), 1U) << "closeNow released the loop's reference";
}

// A modal loop may enable again only the windows it disabled itself. The outer loop disables the
// document but finds the other window disabled already, so that one stays disabled at the end. The
// inner loop disables the outer window in turn and gives back that one alone, while the document
// remains blocked.
TEST(WindowModal, NestedModalsEnableExactlyWhatTheyDisabled)
{
    Environment environment;
    Interactive interactive;
    OPtr<TestWindow> document = shownWindow(UWindow::kDocument);
    OPtr<TestWindow> disabled = shownWindow(UWindow::kFloating);
    disabled->setEnabled(false);
    OPtr<TestWindow> outer = adoptRef(new TestWindow(UWindow::kModal, URect(0, 0, 200, 100)));
    OPtr<TestWindow> inner = adoptRef(new TestWindow(UWindow::kModal, URect(0, 0, 200, 100)));

    std::vector<bool> outerEnabledInside;
    // Runs inside the outer loop and starts the inner one. The lambda nested in it runs inside the
    // inner loop and records false for the outer window; once inner->beginModal has returned, the
    // second entry is true.
    TestSupport::runSoon([&] {
        EXPECT_FALSE(offscreenOf(document)->isEnabled());
        TestSupport::runSoon([&] {
            outerEnabledInside.push_back(offscreenOf(outer)->isEnabled());
            inner->closeNow();
        });
        inner->beginModal();
        outerEnabledInside.push_back(offscreenOf(outer)->isEnabled());
        EXPECT_FALSE(offscreenOf(document)->isEnabled()) << "still under the outer modal window";
        // Ends the outer loop; without this the beginModal call below would not return.
        outer->closeNow();
    });
    outer->beginModal();
    EXPECT_EQ(outerEnabledInside, (std::vector<bool> { false, true }));
    EXPECT_TRUE(offscreenOf(document)->isEnabled());
    EXPECT_FALSE(offscreenOf(disabled)->isEnabled()) << "disabled before: stays disabled";
    document->closeNow();
    disabled->closeNow();
}

// Showing a modal window with an owner is enough to block that owner; no loop runs here. The three
// windows cover the same rectangle, so the point (5, 5) hits a logging view in whichever window
// gets the press, and the log tells them apart. The popup still takes clicks because it belongs to
// the modal window, not to the blocked owner.
TEST(WindowModal, ClicksIntoTheOwnerOfAModalWindowAreDropped)
{
    Environment environment;
    OPtr<TestWindow> owner = shownWindow(UWindow::kDocument);
    std::vector<std::string> log;
    owner->addSubview(new LoggingView("O", URect(0, 0, 200, 100), log));
    OPtr<TestWindow> modal = shownWindow(UWindow::kModal, owner);
    modal->addSubview(new LoggingView("M", URect(0, 0, 200, 100), log));
    OPtr<TestWindow> popup = shownWindow(UWindow::kPopup, modal);
    popup->addSubview(new LoggingView("P", URect(0, 0, 200, 100), log));

    constexpr uint16 primary = IViewEventController::kPrimaryButton;
    EXPECT_FALSE(WindowMessageProcedure::buttonPressed(owner, UPoint(5, 5), primary, 0));
    EXPECT_TRUE(WindowMessageProcedure::buttonPressed(modal, UPoint(5, 5), primary, 0));
    EXPECT_TRUE(WindowMessageProcedure::buttonPressed(popup, UPoint(5, 5), primary, 0));
    EXPECT_FALSE(WindowMessageProcedure::buttonPressed(modal, UPoint(5, 5), primary, UKeyCode::kMeta))
        << "a press with the Meta key belongs to the window manager";
    EXPECT_EQ(log, (std::vector<std::string> { "M down", "P down" }));
    owner->closeNow();
}

// Writes the bare title, so an entry without a colon comes from the listener and one with a colon
// from a LoggingController. The log is held by reference and has to outlive the listener.
class RecordingListener : public ICloseWindowNotification {
public:
    explicit RecordingListener(Names& log)
        : m_log(log)
    {
    }
    void windowClosed(IWindow* window) override { m_log.push_back(String(window->getTitle()).narrowText()); }

private:
    Names& m_log;
};

// A controller that writes "<title>: <message>" into a shared log.
class LoggingController : public AnsweringController {
public:
    LoggingController(const char* title, Names& log)
        : m_title(title)
        , m_log(log)
    {
    }
    // Logs before it asks the base class, so a message that is then refused shows up too. The
    // reply itself still comes from AnsweringController.
    int32 handleMessage(FMessage& message) override
    {
        m_log.push_back(m_title + ": " + message.getName());
        return AnsweringController::handleMessage(message);
    }

private:
    std::string m_title;
    Names& m_log;
};

// A shown window wired to a controller and a close listener that write into one log. The listener
// is registered by its address, so the struct has to stay where it was built.
struct ClosingWindow {
    ClosingWindow(const char16* title, Names& log, UWindow* owner = nullptr)
        : window(adoptRef(new TestWindow(UWindow::kFloating, URect(0, 0, 100, 100))))
        , controller(adoptRef(new LoggingController(String(title).narrowText(), log)))
        , listener(log)
    {
        window->setTitle(title);
        window->setWindowController(controller);
        window->addCloseListener(&listener);
        if (owner)
            owner->addOwnedWindow(window);
        window->show();
        // Opening the window sends messages as well; they are dropped so that the log starts with
        // what the test does.
        log.clear();
    }

    OPtr<TestWindow> window;
    OPtr<LoggingController> controller;
    RecordingListener listener;
};

// The owner is asked first but closes last. In between, each owned window is asked and closed
// completely before the next one is asked. For every window the listener's entry comes ahead of
// the controller's "Before Close".
TEST(WindowModal, ClosingAsksTheOwnedWindowsBeforeTheOwnerCloses)
{
    Environment environment;
    Names log;
    ClosingWindow owner(u"owner", log);
    ClosingWindow first(u"first", log, owner.window);
    ClosingWindow second(u"second", log, owner.window);
    log.clear();

    EXPECT_TRUE(owner.window->close());
    EXPECT_EQ(log, (Names { "owner: MsgCloseRequest", "first: MsgCloseRequest", "first", "first: Before Close", "second: MsgCloseRequest", "second", "second: Before Close", "owner", "owner: Before Close" }));
    EXPECT_TRUE(environment.desktop.windows.empty());
    EXPECT_EQ(owner.window->getOwnedWindows().count(), 0);
}

TEST(WindowModal, ARefusedCloseLeavesEverythingOpen)
{
    Environment environment;
    Names log;
    ClosingWindow owner(u"owner", log);
    ClosingWindow owned(u"owned", log, owner.window);
    // An answer of -1 to MsgCloseRequest refuses the close. One owned window that refuses is
    // enough to keep its owner open.
    owned.controller->answers = { { "MsgCloseRequest", -1 } };

    EXPECT_FALSE(owner.window->close());
    EXPECT_EQ(log, (Names { "owner: MsgCloseRequest", "owned: MsgCloseRequest" }));
    EXPECT_FALSE(owner.window->isClosing());
    EXPECT_FALSE(owned.window->isClosing());

    owned.controller->answers.clear();
    log.clear();
    // When the owner itself refuses, the owned window is not even asked.
    owner.controller->answers = { { "MsgCloseRequest", -1 } };
    EXPECT_FALSE(owner.window->close());
    EXPECT_EQ(log, (Names { "owner: MsgCloseRequest" }));
    // closeNow sends no MsgCloseRequest, so the answer of -1 does not hold it back.
    owner.window->closeNow();
}

TEST(WindowModal, CloseFromBeforeCloseDoesNothing)
{
    Environment environment;
    Names log;
    ClosingWindow window(u"w", log);
    struct Reclosing : LoggingController {
        using LoggingController::LoggingController;
        int32 handleMessage(FMessage& message) override
        {
            // Calls close from within the closing that is already under way. That has to return
            // false and must not start a second round, which would put "Before Close" into the log
            // twice.
            if (std::string(message.getName()) == "Before Close")
                closedAgain = window->close();
            return LoggingController::handleMessage(message);
        }
        UWindow* window = nullptr;
        // Starts as true, so the false expected below can come only from the handler having run.
        bool closedAgain = true;
    };
    OPtr<Reclosing> controller = adoptRef(new Reclosing("w", log));
    controller->window = window.window;
    window.window->setWindowController(controller);
    window.window->closeNow();
    EXPECT_FALSE(controller->closedAgain);
    EXPECT_EQ(log, (Names { "w", "w: Before Close" }));
}

// A window that was not opened gets "Window Canceled" in place of "Before Close". The other window
// shows that the desktop's list is left alone by such a close.
TEST(WindowModal, AWindowNeverShownIsCanceled)
{
    Environment environment;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kModal));
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    window->setWindowController(controller);
    OPtr<TestWindow> other = shownWindow(UWindow::kFloating);
    window->closeNow();
    EXPECT_EQ(controller->names, Names { "Window Canceled" });
    EXPECT_EQ(environment.desktop.windows, std::vector<UWindow*> { other.get() });
    other->closeNow();
}

// Two cases return without showing anything: a window that is not modal, and a modal one while the
// event controller forbids loops. The empty list of names shows that the second does not even get
// as far as "Before Open".
TEST(WindowModal, BeginModalReturnsAtOnceWhereNoLoopMayRun)
{
    Environment environment;
    OPtr<TestWindow> document = adoptRef(new TestWindow(UWindow::kDocument));
    document->beginModal();
    EXPECT_FALSE(document->isShown());

    environment.controller.modalLoopsForbidden = true;
    OPtr<TestWindow> modal = adoptRef(new TestWindow(UWindow::kModal));
    OPtr<AnsweringController> controller = adoptRef(new AnsweringController);
    modal->setWindowController(controller);
    modal->beginModal();
    EXPECT_FALSE(modal->isShown());
    EXPECT_TRUE(controller->names.empty());

    environment.controller.modalLoopsForbidden = false;
    // setModal enters the modal state without running a loop, so the call returns and has to be
    // paired with setModal(false).
    modal->setModal(true);
    EXPECT_TRUE(modal->isModalEntered());
    EXPECT_TRUE(environment.desktop.isModal());
    modal->setModal(false);
    EXPECT_FALSE(modal->isModalEntered());
    EXPECT_FALSE(environment.desktop.isModal());
    modal->closeNow();
}

TEST(WindowModal, ADeferredCloseGoesWithTheWindow)
{
    Environment environment;
    FMessenger* messenger = FMessenger::instance();
    OPtr<TestWindow> window = shownWindow(UWindow::kFloating);
    // The messenger is asked by receiver address. Further down, the pointer serves as a mere key
    // after its window is gone and must not be followed.
    UView* receiver = window;
    EXPECT_TRUE(window->deferClose());
    EXPECT_TRUE(messenger->isPending(receiver, "closeWindow"));
    window->closeNow();
    EXPECT_FALSE(messenger->isPending(receiver, "closeWindow"));

    OPtr<TestWindow> gone = shownWindow(UWindow::kFloating);
    receiver = gone;
    gone->deferClose();
    gone = nullptr;
    EXPECT_FALSE(messenger->isPending(receiver, "closeWindow"));
    // A message left behind would now be delivered to a destroyed window.
    messenger->dispatchMessages();
}

} // namespace
} // namespace Quillmark::ViewTests
