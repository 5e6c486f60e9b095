/*
 * Runs the current and the old plug-in views against a real X server, Xvfb, and skips the tests
 * where it is not running. The foreign views open windows on connections of their own, as a
 * plug-in with its own toolkit would, and xdotool sends clicks and sizes from a separate process.
 * Their effects arrive as events, so the tests wait for them with serveUntil(), while direct calls
 * are checked at once. XPlugViews installs the X child windows before a view is added and removes
 * them after the window has closed.
 */
#include "base/runtime/messages/FMessage.h"
#include "platform/x11/XConnection.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/application/hostviews/IEmbeddableViewOld2.h"
#include "ui/application/hostviews/UHostPlugView.h"
#include "ui/application/hostviews/UPlugView.h"
#include "ui/application/hostviews/UPlugViewObsolete.h"
#include "ui/application/native/PlugViewWrapperView.h"
#include "ui/application/native/XNativeChildWindows.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// One server for the program, started before the first window asks for the display.
TestSupport::XvfbServer& plugViewServer()
{
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

// Runs the event loop until done() answers true. The connection is synchronized before each
// question, so the server has handled the requests sent so far. done() can be asked many times and
// should only look at state.
bool serveUntil(const std::function<bool()>& done)
{
    return TestSupport::runLoopUntil([&] {
        platform::XConnection::shared()->sync();
        return done();
    });
}

std::string hexId(uint32 id)
{
    // "0x", at most eight hex digits and the closing zero take 11 characters, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%x", id);
    return text;
}

// Answers edges instead of a size: x 20 and width 200 give the right edge 220. The position is
// relative to the parent, as the tests expect 20, 30 in a window placed at 100, 100. A failed
// query gives an empty rectangle, which matches none of the expected ones.
Rect geometryOf(uint32 window)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    platform::XConnection::shared()->sync();
    if (!platform::XConnection::shared()->geometryOf(window, x, y, width, height))
        return Rect();
    return Rect(x, y, x + width, y + height);
}

// A foreign program's child X window inside parent, on a connection of its own.
struct ForeignWindow {
    explicit ForeignWindow(uint32 parent)
        : connection(xcb_connect(plugViewServer().display().c_str(), nullptr))
    {
        id = xcb_generate_id(connection);
        // The value mask is 0, so this client selects no events on the window. X offers a button
        // press that is not selected here to the windows above it.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, parent, 0, 0, 40, 30, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(connection, id);
        // Waiting for a reply sends the buffered requests and makes sure that the server has
        // created and mapped the window before the constructor returns. Otherwise another
        // connection, such as that of xdotool, might not find the id yet. The reply itself is not
        // used, but it is allocated by xcb and has to be freed.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    // The server destroys a client's windows when its connection closes, so the window needs no
    // call of its own.
    ~ForeignWindow() { xcb_disconnect(connection); }
    xcb_connection_t* connection;
    uint32 id = 0;
};

// What both test views count and answer.
struct ForeignState {
    // The size that getSize() reports, 200 by 100, and the starting point for the frames and
    // resize steps in the tests.
    Rect size { 0, 0, 200, 100 };
    bool resizable = false;
    bool throwsOnKeyDown = false;
    int removedCalls = 0;
    int idleCalls = 0;
    std::string platformType;
    // Set by attached() and reset by removed(), so it also tells whether the foreign view is
    // attached.
    std::unique_ptr<ForeignWindow> window;
};

// A foreign view of the current interface that builds a window inside its parent.
class X11ForeignView : public FObject, public IEmbeddableView {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Its own interface is answered first and the rest is left to FObject.
        if (answerInterface<IEmbeddableView>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult supportsPlatformType(const char8* type) override
    {
        return std::string(type) == PlugViewWrapperView::kPlatformType ? kResultOk : kResultFalse;
    }
    tresult attached(void* parent, const char8* type) override
    {
        state.platformType = type;
        // The parent is a handle of the native child windows and not an X id, so it has to be
        // translated before X can use it.
        state.window = std::make_unique<ForeignWindow>(XNativeChildWindows::windowOf(parent));
        return kResultOk;
    }
    tresult removed() override
    {
        ++state.removedCalls;
        // Destroys the ForeignWindow and with it the connection, so a later attached() starts with
        // a new one.
        state.window = nullptr;
        return kResultOk;
    }
    tresult onWheel(float) override { return kResultOk; }
    tresult onKeyDown(char16, int16, int16) override
    {
        // Lets a test send an exception out through the interface, where the calling view has to
        // catch it.
        if (state.throwsOnKeyDown)
            throw std::runtime_error("the plug-in failed");
        return kResultOk;
    }
    tresult onKeyUp(char16, int16, int16) override { return kResultFalse; }
    tresult getSize(Rect* size) override
    {
        *size = state.size;
        return kResultOk;
    }
    tresult onSize(Rect*) override { return kResultOk; }
    tresult onFocus(bool) override { return kResultOk; }
    tresult setFrame(IEmbeddingFrame* newFrame) override
    {
        // A plain pointer that holds no reference. The tests read it to see that the frame is set
        // on attaching and cleared after removal.
        frame = newFrame;
        return kResultOk;
    }
    tresult canResize() override { return state.resizable ? kResultOk : kResultFalse; }
    // At most 250 wide.
    tresult constrainSize(Rect* rect) override
    {
        // Only the width is limited: 0 to 300 becomes 0 to 250 and the height stays. The result is
        // kResultOk either way, so a caller has to compare the rectangles to notice a change.
        rect->right = std::min(rect->right, rect->left + 250);
        return kResultOk;
    }
    ForeignState state;
    IEmbeddingFrame* frame = nullptr;
};

// A foreign view of the old interface with its extension.
class OldForeignView : public FObject, public IEmbeddableViewOld2 {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The extension is a separate id, so both ids are answered here before FObject is asked.
        if (answerInterface<IEmbeddableViewOld>(iid, this, obj) || answerInterface<IEmbeddableViewOld2>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult attached(void* parent) override
    {
        // The old interface passes no platform type, so platformType stays empty for this view.
        state.window = std::make_unique<ForeignWindow>(XNativeChildWindows::windowOf(parent));
        return kResultOk;
    }
    tresult removed() override
    {
        ++state.removedCalls;
        state.window = nullptr;
        return kResultOk;
    }
    tresult idle() override
    {
        ++state.idleCalls;
        return kResultOk;
    }
    tresult onWheel(float) override { return kResultFalse; }
    tresult onKeyDown(char8, int16, int16) override { return kResultOk; }
    tresult onSize(Rect*) override { return kResultOk; }
    tresult onFocus(bool) override { return kResultOk; }
    tresult getSize(Rect* size) override
    {
        *size = state.size;
        return kResultOk;
    }
    tresult setFrame(IEmbeddingFrameOld* newFrame) override
    {
        frame = newFrame;
        return kResultOk;
    }
    tresult onKeyUp(char8, int16, int16) override { return kResultOk; }
    // This view uses only the size, the two counters and the window. The other fields have no
    // effect on it.
    ForeignState state;
    IEmbeddingFrameOld* frame = nullptr;
};

struct XPlugViews : ::testing::Test {
    void SetUp() override
    {
        // A skip leaves SetUp() here and the test body does not run, but GoogleTest still calls
        // TearDown().
        if (!plugViewServer().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        ASSERT_NE(platform::XConnection::shared(), nullptr);
        // Has to come before the first plug view is added, as that view creates its child window
        // through the installed object.
        XNativeChildWindows::install();
        window = adoptRef(new ViewTests::TestWindow(UWindow::kDocument, URect(100, 100, 500, 400)));
        window->show();
    }
    void TearDown() override
    {
        // The window is still null when SetUp() skipped or failed before creating it.
        if (window)
            window->closeNow();
        // Comes after closeNow(), so that plug views still in the window can give up their child
        // windows through the same object.
        XNativeChildWindows::uninstall();
    }

    // The first member, so the server is started before the application fixture below is built.
    TestSupport::XvfbServer& xvfb = plugViewServer();
    ApplicationFixture application;
    OPtr<ViewTests::TestWindow> window;
};

} // namespace

TEST_F(XPlugViews, APlugViewShowsTheForeignViewInAChildWindowAndResizesForIt)
{
    OPtr<X11ForeignView> foreign = adoptRef(new X11ForeignView);
    // The plug view takes over one reference. This extra one keeps the foreign view alive for the
    // checks after the plug view is removed.
    foreign->addRef();
    auto* plug = new UPlugView(URect(20, 30, 220, 130), u"plug", foreign);
    window->addSubview(plug);
    ASSERT_NE(plug->getWrapper(), nullptr);
    EXPECT_EQ(foreign->frame, static_cast<IEmbeddingFrame*>(plug));
    EXPECT_EQ(foreign->state.platformType, "X11Window");
    EXPECT_EQ(window->getFocusView(), plug) << "the window had no focus view";
    uint32 child = XNativeChildWindows::windowOf(plug->getWrapper()->getSystemHandle());
    EXPECT_EQ(geometryOf(child), Rect(20, 30, 220, 130));

    Rect same(0, 0, 200, 100);
    URect windowFrame = window->getFrame();
    EXPECT_EQ(plug->resizeEmbeddedView(foreign, &same), kResultOk);
    EXPECT_EQ(window->getFrame(), windowFrame) << "nothing resized";
    // Of the same class but not the view that the plug view holds, so its request must be refused
    // even though the size is valid.
    OPtr<X11ForeignView> other = adoptRef(new X11ForeignView);
    // Only the size counts: the view stays at 20, 30 and ends at 270, 150. The window grows by the
    // same difference, 250 - 200 = 50 in width and 120 - 100 = 20 in height.
    Rect larger(0, 0, 250, 120);
    EXPECT_EQ(plug->resizeEmbeddedView(other, &larger), kResultFalse) << "another view";
    EXPECT_EQ(plug->resizeEmbeddedView(foreign, nullptr), kResultFalse);
    EXPECT_EQ(plug->resizeEmbeddedView(foreign, &larger), kResultOk);
    EXPECT_EQ(plug->getFrame(), URect(20, 30, 270, 150));
    EXPECT_EQ(width(window->getFrame()), width(windowFrame) + 50);
    EXPECT_EQ(height(window->getFrame()), height(windowFrame) + 20);
    // The frame changed at once, but the X window is changed through the server, so its geometry
    // is polled.
    EXPECT_TRUE(serveUntil([&] { return geometryOf(child) == Rect(20, 30, 270, 150); }));

    ASSERT_TRUE(window->removeSubview(plug));
    // After removeSubview() the reference belongs to the caller, and adopting it releases the plug
    // view at the end of the test.
    OPtr<UView> removed = adoptRef(static_cast<UView*>(plug));
    EXPECT_EQ(foreign->state.removedCalls, 1);
    EXPECT_EQ(foreign->frame, nullptr) << "the frame is cleared after removal";
}

TEST_F(XPlugViews, AForeignViewThatCannotResizeKeepsItsSize)
{
    OPtr<X11ForeignView> foreign = adoptRef(new X11ForeignView);
    foreign->addRef();
    OPtr<UPlugView> plug = adoptRef(new UPlugView(URect(0, 0, 200, 100), u"plug", foreign));
    URect proposed(0, 0, 300, 300);
    // False means that the proposal was changed. 300 by 300 becomes the fixed 200 by 100, and
    // asking again with that result answers true.
    EXPECT_FALSE(plug->constrainSize(proposed));
    EXPECT_EQ(proposed, URect(0, 0, 200, 100)) << "the foreign view's size";
    EXPECT_TRUE(plug->constrainSize(proposed));

    foreign->state.resizable = true;
    URect wide(0, 0, 300, 300);
    // Now constrainSize() of the foreign view decides: the width falls from 300 to 250 and the
    // height of 300 stays.
    EXPECT_FALSE(plug->constrainSize(wide));
    EXPECT_EQ(wide, URect(0, 0, 250, 300)) << "as the foreign view constrains it";
    EXPECT_TRUE(plug->constrainSize(wide));
}

TEST_F(XPlugViews, AClickInTheForeignWindowFocusesThePlugViewAndAThrowingKeyIsUnhandled)
{
    OPtr<X11ForeignView> foreign = adoptRef(new X11ForeignView);
    foreign->addRef();
    auto* before = new UView(URect(300, 0, 350, 50), u"before");
    before->setWantsFocus(true);
    window->addSubview(before);
    // Gives the window a focus view first. Without one the plug view would take the focus on being
    // added, and the click would prove nothing.
    window->setFocusView(before);
    auto* plug = new UPlugView(URect(20, 30, 220, 130), u"plug", foreign);
    window->addSubview(plug);
    ASSERT_TRUE(foreign->state.window);
    EXPECT_NE(window->getFocusView(), plug) << "the window had a focus view";
    // The point 5, 5 is relative to the foreign window of 40 by 30, so the click lands inside it.
    xvfb.run("xdotool mousemove --window " + hexId(foreign->state.window->id) + " 5 5 click 1");
    EXPECT_TRUE(serveUntil([&] { return plug->hasFocus(); }));

    foreign->state.throwsOnKeyDown = true;
    EXPECT_FALSE(plug->onKeyDown(UKeyCode(u'a', UKeyCode::virtualKeyOf(u'a'), 0))) << "unhandled, caught";
    FMessage wheel("Wheel");
    wheel.setFloat("Distance", 1.0);
    // The foreign view answers kResultOk to the wheel, which comes back as 1, a handled message.
    EXPECT_EQ(plug->handleMessage(wheel), 1);
}

TEST_F(XPlugViews, AnOldFormViewHasItsOwnChildWindowAndIgnoresWindowSizesWhileResizing)
{
    OPtr<OldForeignView> foreign = adoptRef(new OldForeignView);
    // The temporary pointer adds a reference and take() hands it over, so foreign keeps its own
    // for the checks below.
    OPtr<UView> made = UPlugViewObsolete::createPlugViewObsoleteFor(IPtr<OldForeignView>(foreign).take());
    // Has to stop the test on another type, as the static_cast below is unchecked.
    ASSERT_TRUE(made->isTypeOf("UPlugViewObsolete", true));
    auto* plug = static_cast<UPlugViewObsolete*>(made.get());
    EXPECT_EQ(plug->getFrame(), URect(0, 0, 200, 100)) << "the extension's size";
    // Attached on all sides, the view would follow each change of the window's size, which puts
    // the resize below to the test.
    plug->setAttach(UView::kAttachMask);
    window->addSubview(IPtr<UView>(made).take());
    ASSERT_NE(plug->getChildWindow(), nullptr);
    EXPECT_EQ(foreign->frame, static_cast<IEmbeddingFrameOld*>(plug));
    ASSERT_TRUE(foreign->state.window);

    FMessage idle("Idle");
    EXPECT_EQ(plug->handleMessage(idle), 1);
    EXPECT_EQ(foreign->state.idleCalls, 1);

    // The window's attach-driven sizes would stretch the view by the window's growth again.
    Rect larger(0, 0, 260, 140);
    // From 200 by 100 the view grows by 60 and 40. Applying the window's growth a second time
    // would give 320 by 180.
    EXPECT_EQ(plug->resizeEmbeddedView(foreign, &larger), kResultOk);
    EXPECT_EQ(plug->getFrame(), URect(0, 0, 260, 140));
    EXPECT_FALSE(plug->isResizing());

    // The foreign view resizes its parent window: the view follows.
    uint32 child = XNativeChildWindows::windowOf(plug->getChildWindow()->getSystemHandle());
    // Resizes the child window from another process, so the view learns of it only through an
    // event and the loop has to run.
    xvfb.run("xdotool windowsize " + hexId(child) + " 150 90");
    EXPECT_TRUE(serveUntil([&] { return plug->getFrame() == URect(0, 0, 150, 90); }));

    xvfb.run("xdotool mousemove --window " + hexId(foreign->state.window->id) + " 5 5 click 1");
    EXPECT_TRUE(serveUntil([&] { return plug->hasFocus(); }));
    ASSERT_TRUE(window->removeSubview(plug));
    OPtr<UView> removed = adoptRef(static_cast<UView*>(plug));
    EXPECT_EQ(foreign->state.removedCalls, 1);
    EXPECT_EQ(foreign->frame, nullptr);
}

TEST_F(XPlugViews, TheCreationHelpersUnwrapHostPlugViewsAndMarkResizableViews)
{
    OPtr<UView> inner = adoptRef(new UView(URect(0, 0, 10, 10), u"inner"));
    OPtr<UHostPlugView> host = adoptRef(new UHostPlugView(inner));
    host->setResizable(true);
    OPtr<UView> unwrapped = UPlugView::createPlugViewFor(IPtr<UHostPlugView>(host).take());
    EXPECT_EQ(unwrapped.get(), inner.get()) << "the framework view itself";

    OPtr<X11ForeignView> foreign = adoptRef(new X11ForeignView);
    // Set before the view is created, because the creation helper turns the answer of canResize()
    // into the attribute checked below.
    foreign->state.resizable = true;
    OPtr<UView> made = UPlugView::createPlugViewFor(IPtr<X11ForeignView>(foreign).take());
    ASSERT_TRUE(made && made->isTypeOf("UPlugView", true));
    EXPECT_EQ(made->getFrame(), URect(0, 0, 200, 100));
    // Starts at 0, so the 1 expected below can only come from the attribute.
    int64 canResize = 0;
    EXPECT_TRUE(made->attributes().getInt("CanResize", canResize));
    EXPECT_EQ(canResize, 1);
}
