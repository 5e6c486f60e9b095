/*
 * Checks the frame window of the event-loop platform: how it notices that the mouse left, passes
 * on moves over native children, and hides floating windows with the application's activity. Moves
 * are posted to the platform's input queue and pumped until none is pending; they end in a view
 * that writes them to a log the tests compare. Leaving is found by comparing mouse positions,
 * either in a direct checkMouseLeave() call or in the tick of a running loop.
 */
#include "ui/application/controller/UFrameWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "platform/tests/support/EventLoopRun.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/INativeChildWindows.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/views/dragdrop/UDragPack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

using Log = std::vector<std::string>;
using Kind = PlatformInputQueue::Kind;

// For "enter" and the point 10,10 this gives "enter 10,10".
std::string withPoint(const char* what, const UPoint& point)
{
    return std::string(what) + " " + std::to_string(point.x) + "," + std::to_string(point.y);
}

class LoggingView : public UView {
public:
    explicit LoggingView(Log& log)
        : UView(URect(0, 0, 200, 100), nullptr)
        , m_log(log)
    {
    }
    bool onMouseEnter(UPoint& point) override { return note(withPoint("enter", point)); }
    bool onMouseMove(UPoint& point) override { return note(withPoint("move", point)); }
    // Logged without its point, so tests expect the bare word.
    bool onMouseLeave(UPoint&) override { return note("leave"); }

private:
    bool note(const std::string& what)
    {
        m_log.push_back(what);
        return true;
    }
    // Refers to the fixture's log, which therefore has to outlive the view.
    Log& m_log;
};

// An application on the event-loop platform with one shown window at the screen's
// top-left corner whose view logs the mouse.
struct FrameFixture : ::testing::Test {
    // The window can be made in the initializer list because it is the last member: platform,
    // application and controller are already there.
    FrameFixture()
        : window(adoptRef(new TestWindow(UWindow::kDocument)))
    {
        window->setSize(URect(0, 0, 200, 100), false);
        window->addSubview(new LoggingView(log));
        window->show();
    }
    // Members are destroyed after this body, so the window closes while the desktop and the
    // application still exist.
    ~FrameFixture() override { window->closeNow(); }

    void moveTo(int32 x, int32 y, void* nativeWindow = nullptr)
    {
        PlatformInputQueue::Event event;
        event.kind = Kind::kMouseMove;
        // An event names either the framework window or a native handle. With a handle,
        // event.window keeps its default and the target has to be found from the handle.
        if (!nativeWindow)
            event.window = window.get();
        event.nativeWindow = nativeWindow;
        event.point = UPoint(x, y);
        platform.getInputQueue()->post(std::move(event));
        // Draining the queue here means the move has been delivered when moveTo() returns, so
        // tests can check the log at once.
        while (platform.hasPendingEvent())
            platform.processEvent(false);
    }

    UFrameWindow& frame() { return *platform.getFrameWindow(); }

    UEventLoopPlatform platform;
    // Members are built in the order written. This one has to stand between the platform and the
    // application, so that the controller fetched below is made with this platform.
    PlatformInstalled installed { &platform };
    UApplication application { UApplication::kPlugInMode, "Frame" };
    UController& controller = *UController::instance();
    UDesktop& desktop = *controller.getDesktop();
    Log log;
    OPtr<TestWindow> window;
};

using FrameWindow = FrameFixture;

} // namespace

TEST_F(FrameWindow, ItsTickTellsTheWindowTheMouseLeftAndRunsTheIdlePass)
{
    struct Counter : CmObject {
        int32 handleMessage(FMessage& message) override
        {
            passes += message.isMessage("Idle") ? 1 : 0;
            return 1;
        }
        int32 passes = 0;
    } counter;
    // The counter lives on the stack, so it has to be taken off the list before the test returns,
    // which happens right after the loop.
    controller.addIdleHandler(&counter);
    ASSERT_NE(platform.getFrameWindow(), nullptr) << "made with the controller, in plug-in mode too";

    moveTo(10, 10);
    ASSERT_EQ(desktop.getMouseWindow(), window.get());
    // Only the position changes, without a moveTo(), so the leave has to come from the tick.
    platform.setMousePosition(UPoint(500, 400));
    TestSupport::runLoopUntil([&] { return log.size() >= 2 && counter.passes > 0; });
    controller.removeIdleHandler(&counter);

    EXPECT_EQ(log, (Log { "enter 10,10", "leave" }));
    EXPECT_GT(counter.passes, 0);
}

TEST_F(FrameWindow, TheMouseLeavesOnlyWhenItMovedOffTheWindowAndNoneCapturesIt)
{
    moveTo(10, 10);
    log.clear();
    frame().checkMouseLeave();
    platform.setMousePosition(UPoint(150, 90));
    frame().checkMouseLeave();
    EXPECT_TRUE(log.empty()) << "unmoved, then moved inside the window";

    // Covers 100 to 200 across and 50 to 100 down of the first window, so 120,60 lies in both and
    // the front one is hit.
    OPtr<TestWindow> front = adoptRef(new TestWindow(UWindow::kFloating));
    front->setSize(URect(100, 50, 300, 150), false);
    front->show();
    desktop.setCaptureWindow(window.get());
    platform.setMousePosition(UPoint(120, 60));
    frame().checkMouseLeave();
    EXPECT_TRUE(log.empty()) << "the capture window keeps the mouse";

    desktop.setCaptureWindow(nullptr);
    // One pixel further, so that the check sees a moved mouse. The second call finds no movement
    // and adds no second leave.
    platform.setMousePosition(UPoint(121, 60));
    frame().checkMouseLeave();
    frame().checkMouseLeave();
    EXPECT_EQ(log, Log { "leave" }) << "under a window in front of it, told once";
    front->closeNow();
}

TEST_F(FrameWindow, NoLeaveIsToldWhileADragRuns)
{
    moveTo(10, 10);
    log.clear();
    // The drag counts as running for as long as this object exists; nothing else has to start it.
    OPtr<UDragPack> drag = adoptRef(new UDragPack(static_cast<CmObject*>(nullptr), window->getFirstSubview(), 0));
    platform.setMousePosition(UPoint(500, 400));
    frame().checkMouseLeave();
    EXPECT_TRUE(log.empty()) << "the drag follows the mouse itself";

    // Drops the only reference the test holds, which ends the drag. The mouse still stands at
    // 500,400, so a leave now is possible only if that position was not recorded before.
    drag = nullptr;
    frame().checkMouseLeave();
    EXPECT_EQ(log, Log { "leave" }) << "the position seen during the drag was not taken as the last one";
}

TEST_F(FrameWindow, MovesOverANativeChildReachTheWindowInItsOwnCoordinates)
{
    INativeChildWindows& children = INativeChildWindows::installed();
    void* outer = children.createWindow(window->getSystemWindow(), "outer");
    void* inner = children.createWindow(outer, "inner");
    void* loose = children.createWindow(outer, "loose");
    // Without a parent this window no longer leads up to the test's window, so the move over it
    // below adds nothing to the log.
    children.setParent(loose, nullptr);
    // Child rectangles are relative to the parent. A move at 1,2 in outer is 1+20, 2+30 = 21,32 in
    // the window; 3,4 in inner is 3+5+20, 4+5+30 = 28,39.
    children.setWindowRect(outer, Rect(20, 30, 120, 90));
    children.setWindowRect(inner, Rect(5, 5, 50, 50));

    moveTo(1, 2, outer);
    moveTo(3, 4, inner);
    moveTo(3, 4, loose);
    EXPECT_EQ(log, (Log { "enter 21,32", "move 28,39" }));
    EXPECT_FALSE(UFrameWindow::followMouseMove(window->getSystemWindow(), UPoint(1, 1), 0, 0))
        << "the window's own moves came through its own procedure";

    children.destroyWindow(inner);
    children.destroyWindow(outer);
    // Has lost its parent, so it needs its own call and does not depend on outer.
    children.destroyWindow(loose);
}

TEST_F(FrameWindow, CancellingTheMouseModeReleasesTheCapture)
{
    desktop.setCaptureWindow(window.get());
    platform.cancelMouseMode();
    EXPECT_EQ(desktop.getCaptureWindow(), nullptr);
}

TEST_F(FrameWindow, FloatingWindowsHideWhileTheApplicationIsInactive)
{
    auto floating = [](uint32 style) {
        OPtr<TestWindow> made = adoptRef(new TestWindow(UWindow::kFloating));
        made->setStyle(style);
        made->show();
        return made;
    };
    OPtr<TestWindow> tool = floating(0);
    OPtr<TestWindow> bound = floating(UWindow::kFollowsOwner);
    OPtr<TestWindow> other = adoptRef(new TestWindow(UWindow::kDocument));
    other->show();
    // From now on whether this window shows depends on its owner being active. Showing the
    // fixture's window next takes the activity away from that owner.
    bound->setOwner(static_cast<UView*>(other.get()));
    OPtr<TestWindow> closedMeanwhile = floating(0);
    window->show();
    ASSERT_NE(desktop.getActiveWindow(), other.get());

    frame().showFloatingWindows(false);
    EXPECT_FALSE(controller.isApplicationActive());
    EXPECT_FALSE(tool->isShown());
    EXPECT_FALSE(bound->isShown());
    // Closed between hiding and showing again: bringing the others back must not revive it. The
    // test's reference keeps the object alive, so it can still be asked whether it is shown.
    closedMeanwhile->closeNow();

    frame().showFloatingWindows(true);
    EXPECT_TRUE(controller.isApplicationActive());
    EXPECT_TRUE(tool->isShown());
    EXPECT_FALSE(closedMeanwhile->isShown());
    EXPECT_FALSE(bound->isShown()) << "its owner is not the active window";

    for (TestWindow* made : { tool.get(), bound.get(), other.get() })
        made->closeNow();
}
