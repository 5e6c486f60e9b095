/*
 * Runs child windows, the plug-in wrapper and the stand-alone frame against a real X server and
 * checks what that server reports, not just what the view classes believe. One Xvfb instance
 * serves the whole program and must be running before anything asks for the shared connection.
 * Foreign programs are played by windows on connections of their own, and window manager or user
 * actions by command line tools or a sent event. Effects that come back as X events are awaited by
 * running the event loop until a condition holds. X window ids are kept as plain numbers, so they
 * can still be queried after their windows are gone.
 */
#include "ui/application/hostviews/UHostPlugView.h"
#include "ui/application/native/XNativeChildWindows.h"

#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/application/controller/UEventLoopPlatform.h"
#include "ui/application/controller/UFrameWindow.h"
#include "ui/application/controller/UMainFrameWindow.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/application/native/PlugViewWrapperView.h"
#include "ui/application/native/UChildWindow.h"
#include "ui/application/native/UWrapPlaceholderView.h"
#include "ui/application/native/UWrapViewIntoChildWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/PlatformWindows.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <functional>
#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// One server for the program, started before the first window asks for the display.
TestSupport::XvfbServer& childWindowServer()
{
    // Constructed on the first call, so whoever needs the display first starts the server and
    // later callers share it.
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

// Syncs with the server before each look, so that the test's own requests have reached it.
bool serveUntil(const std::function<bool()>& done)
{
    // The condition is tested again as the loop turns, because X events arrive some time after the
    // request that causes them; a single look could come too early.
    return TestSupport::runLoopUntil([&] {
        platform::XConnection::shared()->sync();
        return done();
    });
}

std::string hexId(uint32 id)
{
    // The longest result is 0x plus eight digits and the terminator, 11 bytes. The lower-case form
    // without padding also matches the way xwininfo prints ids, which the plug view test searches
    // for.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%x", id);
    return text;
}

uint32 xWindowOf(UWindow* window)
{
    // Needs a window that currently has its native window, and one made by XcbWindow, since the
    // cast does not check the type.
    return static_cast<XcbWindow*>(CmObject::fromInterface(window->getPlatformWindow()))->getXWindowId();
}

// The window's place in its parent and its size; empty when the server has no such window.
Rect geometryOf(uint32 window)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The round trip makes the server handle requests still queued on the shared connection, so a
    // move made just before is already in the answer.
    platform::XConnection::shared()->sync();
    if (!platform::XConnection::shared()->geometryOf(window, x, y, width, height))
        return Rect();
    // The server reports a position and a size, while Rect holds edges: 30, 40 with 100 by 50
    // becomes 30, 40, 130, 90.
    return Rect(x, y, x + width, y + height);
}

bool isViewable(uint32 window)
{
    // X calls a window viewable only when it and all its ancestors are mapped, so this also fails
    // for a mapped window inside a hidden one.
    return childWindowServer().run("xwininfo -id " + hexId(window)).find("IsViewable") != std::string::npos;
}

// A shown document window on the display holding a container view.
struct ShownChildWindow {
    ShownChildWindow()
        : window(adoptRef(new ViewTests::TestWindow(UWindow::kDocument, URect(100, 100, 500, 400))))
        , container(new UView(URect(10, 10, 210, 110), u"container"))
    {
        window->addSubview(container);
        window->show();
    }
    ~ShownChildWindow() { window->closeNow(); }

    OPtr<ViewTests::TestWindow> window;
    UView* container;
};

// A foreign program's X window on a connection of its own: a top-level window or a child.
struct ForeignWindow {
    explicit ForeignWindow(uint32 parent = 0)
        : connection(xcb_connect(childWindowServer().display().c_str(), nullptr))
    {
        // The first screen's root is the parent when the caller passes 0.
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        id = xcb_generate_id(connection);
        // The value mask is 0, so the window selects no events. A button press in it therefore
        // propagates to its parent, which the click in the plug-in wrapper test depends on.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, parent ? parent : screen->root, 5, 5, 40, 30, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(connection, id);
        // Waits until the server has created and mapped the window. Other connections use the id
        // right after construction, and requests from different connections have no order among
        // themselves.
        xcb_aux_sync();
    }
    // Closing the connection makes the server destroy the windows created on it, so none is
    // destroyed by hand.
    ~ForeignWindow() { xcb_disconnect(connection); }
    // Any request with a reply would do: the server answers in order, so once the reply is here
    // the earlier requests have been processed. The reply is allocated by xcb and has to be freed.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_connection_t* connection;
    uint32 id = 0;
};

// A foreign view that builds its window inside the wrapper's and notes the wrapper's
// parent of that moment.
class ForeignView : public IForeignViewAttach {
public:
    tresult attachForeignView(void* parent, const char8* type) override
    {
        platformType = type;
        uint32 wrapper = XNativeChildWindows::windowOf(parent);
        // Read during the call, because the wrapper is put back under the shown window once
        // attaching is over and the temporary parent could no longer be seen.
        parentWhileAttaching = platform::XConnection::shared()->parentOf(wrapper);
        window = std::make_unique<ForeignWindow>(wrapper);
        return kResultOk;
    }
    std::string platformType;
    uint32 parentWhileAttaching = 0;
    std::unique_ptr<ForeignWindow> window;
};

struct XChildWindows : ::testing::Test {
    void SetUp() override
    {
        if (!childWindowServer().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        ASSERT_NE(platform::XConnection::shared(), nullptr);
        XNativeChildWindows::install();
    }
    // GoogleTest also calls this after a skip in SetUp, so it can run without a preceding install.
    void TearDown() override { XNativeChildWindows::uninstall(); }

    // Before the application, which may look for the display.
    TestSupport::XvfbServer& xvfb = childWindowServer();
    ApplicationFixture application;
    UDesktop& desktop = *application.controller.getDesktop();
};

} // namespace

TEST_F(XChildWindows, AWrappedViewsChildWindowFollowsItsPlaceholderOnTheDisplay)
{
    ShownChildWindow shown;
    auto* view = new UView(URect(20, 30, 120, 80), u"wrapped");
    view->setAttach(UView::kAttachLeft | UView::kAttachTop);
    shown.container->addSubview(view);

    OPtr<UWrapViewIntoChildWindow> wrapper = adoptRef(new UWrapViewIntoChildWindow(view));
    ASSERT_TRUE(wrapper->wrapView());
    // Taken while the wrapper has its native window; the last check needs the number after that
    // window is gone.
    uint32 child = xWindowOf(wrapper);
    EXPECT_EQ(platform::XConnection::shared()->parentOf(child), xWindowOf(shown.window));
    // X positions are relative to the parent window, so the container's 10, 10 is added to the
    // view's 20, 30.
    EXPECT_EQ(geometryOf(child), Rect(30, 40, 130, 90));
    EXPECT_TRUE(isViewable(child));

    UWrapPlaceholderView* placeholder = wrapper->getPlaceholder();
    placeholder->setSize(URect(40, 30, 160, 80), true);
    EXPECT_EQ(geometryOf(child), Rect(50, 40, 170, 90));
    shown.container->setSize(URect(10, 10, 140, 110), true);
    // The container shrank to end at x = 140 while the placeholder reaches 170, and following it
    // again cuts the X window there.
    wrapper->followPlaceholder();
    EXPECT_EQ(geometryOf(child), Rect(50, 40, 140, 90)) << "only the visible part";
    placeholder->hide();
    EXPECT_FALSE(isViewable(child));
    placeholder->show();
    EXPECT_TRUE(isViewable(child));

    placeholder->setAttach(UView::kAttachRight);
    ASSERT_TRUE(wrapper->unwrapView());
    EXPECT_EQ(Rect(view->getFrame()), Rect(40, 30, 160, 80));
    EXPECT_EQ(view->getAttach(), uint32(UView::kAttachRight));
    EXPECT_TRUE(geometryOf(child).isEmpty()) << "the child window went with the wrapper";
}

TEST_F(XChildWindows, AChildWindowInAForeignWindowIsAnXChildOfIt)
{
    ForeignWindow host;
    OPtr<UChildWindow> child = adoptRef(new UChildWindow(XNativeChildWindows::handleOf(host.id), URect(10, 20, 110, 80), 0, u"child"));
    ASSERT_TRUE(child->show());
    uint32 made = xWindowOf(child);
    EXPECT_EQ(platform::XConnection::shared()->parentOf(made), host.id);
    EXPECT_EQ(geometryOf(made), Rect(10, 20, 110, 80));
    EXPECT_TRUE(isViewable(made));
    // Closed before the host's connection goes, since the server would otherwise destroy this
    // window along with its parent.
    child->closeNow();
}

TEST_F(XChildWindows, AHostPlugViewShowsItsViewInTheHostsXWindow)
{
    ForeignWindow host;
    OPtr<UHostPlugView> plug = adoptRef(new UHostPlugView(OPtr<UView>(adoptRef(new UView(URect(0, 0, 30, 20), u"page")))));
    ASSERT_EQ(plug->attached(XNativeChildWindows::handleOf(host.id), "X11Window"), kResultOk);
    // The listing holds both the number of children and their ids, so one run serves the two
    // searches below.
    const std::string children = childWindowServer().run("xwininfo -children -id " + hexId(host.id));
    EXPECT_NE(children.find("1 child"), std::string::npos) << children;
    // Attaching put the view into a window of its own, so the view's parent is that window and
    // leads to its X id.
    uint32 made = xWindowOf(static_cast<UWindow*>(plug->getView()->getParent()));
    EXPECT_NE(children.find(hexId(made)), std::string::npos) << children;
    EXPECT_TRUE(isViewable(made));
    ASSERT_EQ(plug->removed(), kResultOk);
    EXPECT_NE(childWindowServer().run("xwininfo -children -id " + hexId(host.id)).find("0 children"), std::string::npos);
}

TEST_F(XChildWindows, ThePlugInWrapperIsAnXWindowThatFollowsItsViewAndTakesTheFocusOnAClick)
{
    ShownChildWindow shown;
    auto* owner = new UView(URect(20, 30, 220, 130), u"plug");
    // Without this the view would not accept the focus that the click further down is expected to
    // give it.
    owner->setWantsFocus(true);
    // Added to the window itself and not to the container, so the view's frame is already in
    // window coordinates and equals the rectangle given to the wrapper.
    shown.window->addSubview(owner);
    // Declared before the wrapper, so it outlives the wrapper that was handed its address.
    ForeignView foreign;
    OPtr<PlugViewWrapperView> wrapper = PlugViewWrapperView::createPlugViewFrame(owner, &foreign);
    ASSERT_TRUE(wrapper);
    EXPECT_STREQ(wrapper->getPlatformType(), "X11Window");
    uint32 window = XNativeChildWindows::windowOf(wrapper->getSystemHandle());
    EXPECT_EQ(wrapper->getSystemHandle(), XNativeChildWindows::handleOf(window)) << "the handle is the X window id";
    EXPECT_EQ(platform::XConnection::shared()->parentOf(window), xWindowOf(shown.window));

    wrapper->setRect(Rect(20, 30, 220, 130));
    EXPECT_EQ(geometryOf(window), Rect(20, 30, 220, 130));
    ASSERT_EQ(wrapper->attachPlugView(), kResultOk);
    EXPECT_EQ(foreign.platformType, "X11Window");
    EXPECT_NE(foreign.parentWhileAttaching, xWindowOf(shown.window)) << "attached outside the shown tree";
    EXPECT_EQ(platform::XConnection::shared()->parentOf(window), xWindowOf(shown.window)) << "and put back";
    EXPECT_TRUE(isViewable(foreign.window->id));

    // The native side resizes the wrapper: the view takes the size.
    childWindowServer().run("xdotool windowsize " + hexId(window) + " 150 90");
    // The corner stays at 20, 30 and the new size gives the far edges: 20 + 150 = 170 and 30 + 90
    // = 120.
    EXPECT_TRUE(serveUntil([&] { return owner->getFrame() == URect(20, 30, 170, 120); }));

    // A click in the foreign window, which takes no presses itself, reaches the wrapper.
    childWindowServer().run("xdotool mousemove --window " + hexId(foreign.window->id) + " 5 5 click 1");
    // The foreign window sits at 5, 5 in the wrapper, so a click at its own 5, 5 propagates to the
    // wrapper at 10, 10 and from there gives the focus to the owner view.
    EXPECT_TRUE(serveUntil([&] { return owner->hasFocus(); }));

    // Puts the X focus into the foreign window first, so that releaseFocus has something to take
    // back.
    childWindowServer().run("xdotool windowfocus --sync " + hexId(foreign.window->id));
    EXPECT_EQ(platform::XConnection::shared()->inputFocus(), foreign.window->id);
    ASSERT_EQ(wrapper->releaseFocus(), kResultOk);
    EXPECT_EQ(platform::XConnection::shared()->inputFocus(), xWindowOf(shown.window)) << "the top-level window keeps it";
    wrapper = nullptr;
    EXPECT_TRUE(geometryOf(window).isEmpty());
}

TEST_F(XChildWindows, TheWindowManagersFrameExtentsGiveTheFrameWidths)
{
    // Installed before the window exists, so that the change of the property cannot be missed.
    XcbWindow::setFrameExtentsListener(PlatformInfo::takeFrameExtents);
    OPtr<ViewTests::TestWindow> window
        = adoptRef(new ViewTests::TestWindow(UWindow::kDocument, URect(300, 300, 400, 380), UWindow::kFrame));
    // The native window is made by hand before showing, because its id is needed to set the
    // property on a window not yet shown.
    OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
    uint32 id = static_cast<XcbWindow*>(CmObject::fromInterface(made))->getXWindowId();
    // Hands the reference over to the window; the id was read from made beforehand because take()
    // gives it up.
    window->setPlatformWindow(made.take());
    // As a window manager does when it frames the window.
    childWindowServer().run("xprop -id " + hexId(id) + " -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS '5, 5, 27, 5'");
    window->show();
    Rect widths;
    EXPECT_TRUE(serveUntil([&] {
        return PlatformInfo::instance()->getWindowFrameWidths(UWindow::kDocument, UWindow::kFrame, widths)
            && widths == Rect(5, 27, 5, 5);
    })) << widths.left
        << "," << widths.top;
    window->closeNow();
    // The listener and the metrics are shared by the whole program, so both are reset to keep
    // later tests from seeing this window's values.
    XcbWindow::setFrameExtentsListener(nullptr);
    PlatformInfo::setFrameMetrics({});
}

// A stand-alone program's frame on the display: a top-level window with the program's
// title, whose close box asks the controller to quit.
TEST(XMainFrame, TheFramesCloseBoxAsksTheProgramToQuit)
{
    if (!childWindowServer().isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    TestSupport::TemporaryFolder runtime;
    // The XDG base directory specification wants the runtime directory accessible to its owner
    // alone.
    chmod(runtime.path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    {
        // The inner scope ends the application and its platform before the variable is unset and
        // the temporary folder goes.
        UEventLoopPlatform platform;
        PlatformInstalled installed { &platform };
        ModeApplication application(UApplication::kStandAlone);
        UController& controller = *UController::instance();
        platform.startApplication();
        UMainFrameWindow* frame = platform.getFrameWindow()->getMainWindow();
        ASSERT_NE(frame, nullptr);
        uint32 id = xWindowOf(frame);
        EXPECT_TRUE(serveUntil([&] { return isViewable(id); }));
        // Holds only as long as no window manager reparents the frame into a decoration window.
        EXPECT_EQ(platform::XConnection::shared()->parentOf(id), platform::XConnection::shared()->rootWindow());
        EXPECT_NE(childWindowServer().run("xprop -id " + hexId(id) + " WM_NAME").find("Native"), std::string::npos);

        // WM_DELETE_WINDOW as a window manager sends it.
        ForeignWindow manager;
        auto atom = [&](const char* name) {
            // The 0 for only_if_exists has the server create a missing atom instead of answering
            // with none. A failed request yields 0.
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(manager.connection,
                xcb_intern_atom(manager.connection, 0, uint16(std::strlen(name)), name), nullptr);
            uint32 value = reply ? reply->atom : 0;
            std::free(reply);
            return value;
        };
        // Zeroed first, so the data words not set below, the timestamp among them, are 0.
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events it selected.
        xcb_send_event(manager.connection, 0, id, 0, reinterpret_cast<const char*>(&message));
        // Nothing after this waits for a reply on this connection, so without the flush the event
        // could stay in xcb's buffer.
        xcb_flush(manager.connection);
        EXPECT_TRUE(serveUntil([&] { return controller.isQuitting(); }));
        EXPECT_TRUE(isViewable(id)) << "the frame stays until the program ends";
    }
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(XMainFrame, FloatingWindowsHideWhileAnotherProgramHasTheFocus)
{
    if (!childWindowServer().isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    TestSupport::TemporaryFolder runtime;
    chmod(runtime.path().c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    {
        UEventLoopPlatform platform;
        PlatformInstalled installed { &platform };
        ModeApplication application(UApplication::kStandAlone);
        UController& controller = *UController::instance();
        platform.startApplication();
        uint32 frame = xWindowOf(platform.getFrameWindow()->getMainWindow());
        OPtr<ViewTests::TestWindow> palette
            = adoptRef(new ViewTests::TestWindow(UWindow::kFloating, URect(600, 100, 700, 200)));
        palette->show();
        ForeignWindow other;

        // The focus goes to the frame first, so that moving it to the other window is a real loss
        // of focus for this program.
        childWindowServer().run("xdotool windowfocus --sync " + hexId(frame));
        childWindowServer().run("xdotool windowfocus --sync " + hexId(other.id));
        EXPECT_TRUE(serveUntil([&] { return !controller.isApplicationActive(); }));
        // Checked after the wait, as the palette is hidden in response to the application becoming
        // inactive.
        EXPECT_FALSE(palette->isShown()) << "hidden while another program is active";

        childWindowServer().run("xdotool windowfocus --sync " + hexId(frame));
        EXPECT_TRUE(serveUntil([&] { return controller.isApplicationActive(); }));
        EXPECT_TRUE(palette->isShown()) << "back with the program";
        // Closed inside the scope, while the application and platform it belongs to are still
        // there.
        palette->closeNow();
    }
    unsetenv("XDG_RUNTIME_DIR");
}
