/*
 * Drives the controller through a fake platform whose ticks, events, mouse and buttons the tests
 * set by hand. Each fixture test builds its own controller after the platform is installed, then
 * steps the platform or calls the controller and compares what both report. The tests cover
 * starting and quitting, the idle pass with messages from workers, modal and progress windows, and
 * answers kept for one mouse event. Recorder is the receiver for idle and posted messages and
 * notes the thread they arrive on.
 */
#include "ui/application/controller/UController.h"

#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/process/Thread.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

class Recorder : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        names.push_back(message.getName());
        // The delivering thread is kept beside the name, so a test can tell where a message was
        // handled and not just that it came.
        threads.push_back(platform::currentThreadId());
        return 1;
    }
    std::vector<std::string> names;
    std::vector<platform::ThreadId> threads;
};

struct ControllerFixture : ::testing::Test {
    FakeControllerPlatform platform;
    // Declared after platform, so it is destroyed first and never refers to a platform that is
    // gone. A controller local to a test goes before both.
    PlatformInstalled installed { &platform };
};

using Controller = ControllerFixture;

} // namespace

TEST_F(Controller, ThePlatformTickRunsThePassAndWorkersReachTheMainThread)
{
    UController controller(3);
    EXPECT_EQ(UController::instance(), &controller);
    EXPECT_EQ(platform.startedMode, 3);
    EXPECT_FALSE(controller.isQuitting());
    ASSERT_NE(controller.getDesktop(), nullptr);
    EXPECT_EQ(UDesktop::instance(), controller.getDesktop());
    EXPECT_TRUE(controller.isMainThread());

    // Idle objects reach the pass through the views' face of the controller too.
    ASSERT_EQ(viewEventController(), static_cast<IViewEventController*>(&controller));
    Recorder idle;
    viewEventController()->addIdleHandler(&idle);
    Recorder receiver;
    std::thread worker([&] {
        // Posting only queues the message: the receiver is still empty after the join, and the
        // next tick delivers it on the main thread.
        FMessenger::instance()->postMessage(&receiver, new FMessage("FromWorker"));
        EXPECT_FALSE(controller.isMainThread());
    });
    worker.join();
    EXPECT_TRUE(receiver.names.empty());
    platform.tick();
    EXPECT_EQ(idle.names, (std::vector<std::string> { "Idle" }));
    EXPECT_EQ(receiver.names, (std::vector<std::string> { "FromWorker" }));
    EXPECT_EQ(receiver.threads.front(), platform::currentThreadId());

    // The handler is a local registered by address, so it must leave the list before the test
    // ends.
    viewEventController()->removeIdleHandler(&idle);
    // Returns the state it replaces, hence false here and true on the call that resumes. In
    // between, an idle pass does nothing and answers false.
    EXPECT_FALSE(controller.setIdleSuspended(true));
    EXPECT_FALSE(controller.onIdle(false));
    EXPECT_TRUE(controller.setIdleSuspended(false));
    // Idle passes run again, but the recorder was removed, so it stays at one message.
    platform.tick();
    EXPECT_EQ(idle.names.size(), 1U);
}

// In a child process: a failed start empties the one-time procedure lists of the program,
// which the application tests of this program still need.
TEST_F(Controller, AFailedPlatformStartLeavesItQuitting)
{
    // Variables set in the child process are lost to the parent, so the four findings are folded
    // into the exit code: 0 only if all hold. The inner block destroys the controller before its
    // end is checked.
    EXPECT_EXIT(
        {
            platform.startSucceeds = false;
            bool quitting = false;
            bool failed = false;
            bool quit = false;
            {
                UController controller(3);
                quitting = controller.isQuitting();
                failed = UController::startUpFailed();
                quit = controller.quit(nullptr);
            }
            bool ended = platform.terminatedFailed && UController::instance() == nullptr;
            std::exit(quitting && failed && quit && ended ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Controller, QuittingNeedsEveryWindowToAgree)
{
    UController controller(3);
    UDesktop& desktop = *controller.getDesktop();
    IPtr<TestWindow> window = adoptRef(new TestWindow);
    desktop.addWindow(window);
    desktop.addOwnedWindow(window);
    // One refusing window is enough to stop the quit; the controller stays usable and can be asked
    // again.
    window->refuses = true;

    EXPECT_FALSE(controller.quit("test"));
    EXPECT_FALSE(controller.isQuitting());
    FMessage quit("Quit");
    // The 1 says that the message was handled, not that the controller quit.
    EXPECT_EQ(controller.handleMessage(quit), 1);
    EXPECT_FALSE(controller.isQuitting());
    EXPECT_EQ(platform.stops, 0);

    window->refuses = false;
    EXPECT_TRUE(controller.quit("test"));
    EXPECT_TRUE(controller.isQuitting());
    EXPECT_EQ(platform.stops, 1);
    EXPECT_EQ(desktop.countWindows(), 0);
    // Once quitting, a further request agrees at once and does not stop the platform a second
    // time.
    EXPECT_TRUE(controller.quit("again"));
    EXPECT_EQ(platform.stops, 1);
    FMessage other("Other");
    EXPECT_EQ(controller.handleMessage(other), 0);
}

TEST_F(Controller, TheModalLoopRunsEventsUntilItsWindowCloses)
{
    UController controller(3);
    IPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kModal));
    // Called from inside the modal loop for each event. The third event closes the window, so the
    // loop ends with exactly three events, and the modal depth goes from 1 back to 0.
    platform.onEvent = [&] {
        EXPECT_EQ(platform.modalDepth, 1);
        if (platform.events == 3)
            window->closeNow();
    };
    controller.runModalLoop(window);
    EXPECT_EQ(platform.events, 3);
    EXPECT_EQ(platform.modalDepth, 0);
}

TEST_F(Controller, ProgressWindowsOneAtATime)
{
    UController controller(3);
    IPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kModal));
    FObject notAWindow;
    // An object that is no window is refused as an argument and opens nothing, so the close that
    // follows fails.
    EXPECT_EQ(controller.openProgressWindow(&notAWindow), kInvalidArgument);
    EXPECT_EQ(controller.closeProgress(), kResultFailed);
    ASSERT_EQ(controller.openProgressWindow(static_cast<UView*>(window.get())), kResultOk);
    // The same window again is refused too, as is a progress window made from a text, because one
    // is already open.
    EXPECT_EQ(controller.openProgressWindow(static_cast<UView*>(window.get())), kResultFailed);
    EXPECT_EQ(controller.openProgress(u"Busy"), kResultFailed);

    // While one is open each pass takes one event; a cancel closes it.
    platform.tick();
    EXPECT_EQ(platform.events, 1);
    controller.cancelProgress();
    platform.tick();
    EXPECT_TRUE(window->isClosing());
    // The cancel already ended the progress, so nothing is left to close.
    EXPECT_EQ(controller.closeProgress(), kResultFailed);
}

TEST(ControllerText, ModifierTextsAreFixedAndParsedBySubstring)
{
    // Parsing knows other names than the text output: "Command+Option" gives 0x6, while 0x6 is
    // written "Ctrl+Alt". Case counts, so "shift" matches nothing, and null gives 0.
    EXPECT_EQ(UController::parseModifierText("Command+Option"), 0x6);
    EXPECT_EQ(UController::parseModifierText("Shift+Control"), 0x9);
    EXPECT_EQ(UController::parseModifierText("shift"), 0);
    EXPECT_EQ(UController::parseModifierText(nullptr), 0);
    EXPECT_STREQ(UController::getModifierText(0xF).narrowText(), "Shift+Ctrl+Alt+Meta");
    EXPECT_STREQ(UController::getModifierText(0x6).narrowText(), "Ctrl+Alt");
    EXPECT_STREQ(UController::getModifierText(0).narrowText(), "");
}

TEST_F(Controller, DoubleClickAndDragAreAskedOncePerMouseEvent)
{
    UController controller(3);
    platform.doubleClick = true;
    controller.setMouseState(UPoint(100, 100), 1);
    EXPECT_TRUE(controller.isDoubleClick());
    platform.doubleClick = false;
    // The first answer is kept until the next setMouseState(), so the platform's change goes
    // unnoticed and it was asked only once.
    EXPECT_TRUE(controller.isDoubleClick());
    EXPECT_EQ(platform.doubleClickQuestions, 1);

    // No button held: never a drag.
    controller.setMouseState(UPoint(100, 100), 0);
    EXPECT_FALSE(controller.isDoubleClick());
    EXPECT_FALSE(controller.isDrag());

    // Held, and the mouse leaves the outer box: a drag for the rest of this event.
    controller.setMouseState(UPoint(100, 100), 1);
    platform.buttons = 1;
    platform.mouse = UPoint(125, 100);
    // The event happened at (100, 100) with button 1. The platform still reports that button and a
    // mouse 25 further right, which is enough for a drag.
    EXPECT_TRUE(controller.isDrag());
    platform.mouse = UPoint(100, 100);
    platform.buttons = 0;
    // The mouse is back and the button is up, but the answer already given stands until the next
    // event.
    EXPECT_TRUE(controller.isDrag());
    controller.setMouseState(UPoint(100, 100), 1);
    EXPECT_FALSE(controller.isDrag()) << "other buttons than the event's end the question";

    // The views see the buttons of the stored state, without its other bits.
    controller.setMouseState(UPoint(0, 0), 0x4 | 0x100);
    EXPECT_EQ(controller.getMouseState(), IViewEventController::kSecondaryButton);
}

TEST_F(Controller, ServiceInterfaceAnswersForTheController)
{
    UController controller(3);
    IControllerService* service = nullptr;
    ASSERT_EQ(controller.queryInterface(IControllerService::iid, reinterpret_cast<void**>(&service)), kResultOk);
    // The cast gives the address of the interface part inside the controller, which is what the
    // query must return.
    EXPECT_EQ(service, static_cast<IControllerService*>(&controller));
    EXPECT_EQ(service->unregisterIdleHandler(nullptr), kInvalidArgument);
    EXPECT_TRUE(service->flushDisplay());
    EXPECT_EQ(platform.flushes, 1);
    platform.modifiers = 0x5;
    // Fetches the modifiers from the platform and stores them; the service then reads the stored
    // state.
    EXPECT_EQ(controller.updateModifierState(), 0x5);
    EXPECT_EQ(service->getModifierState(), 0x5);
    EXPECT_FALSE(service->desktopCounterRaised());
    // Raised and lowered in a pair, so the desktop's modal count is balanced again when the
    // controller goes.
    controller.getDesktop()->changeModalCount(1);
    EXPECT_TRUE(service->desktopCounterRaised());
    controller.getDesktop()->changeModalCount(-1);
    EXPECT_TRUE(controller.newFolderPath(UController::kTemporaryFolder, false));
    // 5 is not a folder kind the controller knows, so it returns no path.
    EXPECT_FALSE(controller.newFolderPath(5, false));
}
