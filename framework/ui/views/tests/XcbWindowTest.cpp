/*
 * Drives XcbWindow against a virtual X server, with xdotool as the user's hand and xprop, xwininfo
 * and a second connection as outside witnesses of the result. XShown joins a recording window to
 * its X window. A test brings it up with showAndPaint, provokes something from outside, and then
 * serves the event loop with runLoopUntil, because input and notices from the server reach the
 * window only when the loop dispatches them. All tests share one server process and one
 * XConnection, and the fixture skips them when that server is not running.
 */
#include "ui/views/window/XcbWindow.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/controls/MsScrollBar.h"
#include "ui/views/controls/UPlatformCheckBox.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/switching/UAlternateView.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/tests/WindowTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/PlatformWindows.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::ViewTests;

namespace {

// Alpha sits in the top byte, so these are masked with 0xFFFFFF before they are compared with what
// screenPixels returns.
constexpr uint32 kRedPixel = 0xFFFF0000;
constexpr uint32 kBluePixel = 0xFF0000FF;

// One server for the program, started before the first window asks for the display.
TestSupport::XvfbServer& server()
{
    // Built on the first call. SetUp makes that call before it asks for the shared connection, so
    // the display exists by the time something connects to it.
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

// The window's pixels on the X screen (their colours, without alpha), read back through a
// connection of the test's own; empty when the server gives no picture.
std::vector<uint32> screenPixels(uint32 window, uint16 width, uint16 height)
{
    // xcb_connect does not return null on failure. The error has to be asked for, and even a
    // failed connection must be given back with xcb_disconnect.
    xcb_connection_t* reader = xcb_connect(server().display().c_str(), nullptr);
    std::vector<uint32> pixels;
    // Waits for the server's answer. An X error, as for a window that is not viewable, yields null
    // here and leaves the vector empty. Drawing still queued on the program's own connection is
    // not in the picture, so callers sync that connection first.
    xcb_get_image_reply_t* image = xcb_connection_has_error(reader) ? nullptr
                                                                    : xcb_get_image_reply(reader, xcb_get_image(reader, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0U), nullptr);
    if (image) {
        const auto* data = reinterpret_cast<const uint32*>(xcb_get_image_data(image));
        // Relies on one 32-bit word per pixel and rows without padding, so pixel (x, y) is at y *
        // width + x. For 100 by 60 that is 6000 words, the last at 59 * 100 + 99 = 5999.
        pixels.assign(data, data + std::size_t(width) * height);
        for (uint32& pixel : pixels)
            pixel &= 0xFFFFFF;
        // xcb allocates replies with malloc and leaves them to the caller. The pixels were copied
        // out above, so the reply can go.
        std::free(image);
    }
    xcb_disconnect(reader);
    return pixels;
}

// Gives the form in which xprop and xwininfo print ids, lower case and without leading zeros, so
// the text serves both as an argument and as something to search for in their output. The longest
// result, "0x" and eight digits, fits the buffer.
std::string hexId(uint32 id)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%x", id);
    return text;
}

// A window that keeps the names of the messages it is sent.
class MessageWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    // Answers 1 to whatever comes and does not pass it on to TestWindow, so the list shows the
    // messages in the order they arrived.
    int32 handleMessage(FMessage& message) override
    {
        messages.emplace_back(message.getName());
        return 1;
    }
    // Notes the update rectangle before the base class paints it, which lets a test check exactly
    // which part was painted again.
    bool paint(const URect& update) override
    {
        painted.push_back(update);
        return TestWindow::paint(update);
    }
    // Counts the request without closing anything, so the window stays usable after a test has
    // asked it to close.
    bool close() override
    {
        ++closeRequests;
        return true;
    }
    std::vector<std::string> messages;
    std::vector<URect> painted;
    int32 closeRequests = 0;
};

// A window on its own X window, which it holds.
struct XShown {
    // Links the owner before the platform window is made, so createPlatformWindow already finds
    // type, frame and owner in place. The window is not shown yet; that is left to showAndPaint,
    // since some tests look at properties before that.
    explicit XShown(int32 type = UWindow::kDocument, const URect& frame = URect(10, 20, 110, 80),
        UWindow* owner = nullptr, IPlatformWindow* parent = nullptr)
        : window(adoptRef(new MessageWindow(type, frame)))
    {
        window->setBackground(UBrush(UColor(kRedPixel)));
        if (owner)
            owner->addOwnedWindow(window);
        OPtr<IPlatformWindow> made = createPlatformWindow(window, parent);
        // Must be read before take() below empties the pointer. The window then holds the
        // reference, and platform is a plain pointer that is good only while the window keeps its
        // platform window.
        platform = static_cast<XcbWindow*>(CmObject::fromInterface(made));
        window->setPlatformWindow(made.take());
    }
    // Asks from a separate process, so the answer is what a window manager would read from the
    // server and not what XcbWindow believes it has set.
    std::string xprop(const std::string& properties) const
    {
        return server().run("xprop -id " + hexId(platform->getXWindowId()) + " " + properties);
    }
    // Shows the window and serves the loop until it has painted what the server exposed.
    void showAndPaint()
    {
        window->show();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(TestSupport::runLoopUntil([this] { return platform->getPendingUpdates().empty(); }));
        // The first wait paints what show() itself marked. The round trip then makes sure that the
        // Expose events of the newly mapped window have arrived, and dispatching them can mark
        // more, which the second wait paints. Without this step a late Expose could add paints in
        // the middle of a test.
        platform::XConnection::shared()->sync();
        platform::XConnection::shared()->dispatchEvents();
        ASSERT_TRUE(TestSupport::runLoopUntil([this] { return platform->getPendingUpdates().empty(); }));
    }

    OPtr<MessageWindow> window;
    XcbWindow* platform;
};

// A view that takes the wheel and keeps what it was told.
class WheelView : public UView {
public:
    WheelView()
        : UView(URect(0, 0, 100, 60), u"wheel")
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        // Other messages keep their normal handling in UView; the wheel message is answered with
        // 1, as handled.
        if (!message.isMessage("Wheel"))
            return UView::handleMessage(message);
        axis = message.getInt("Axis");
        distance = message.getFloat("Distance");
        ++count;
        return 1;
    }
    // Axis and distance hold the last step only. Tests wait on count, because two equal steps in a
    // row would leave the other two unchanged.
    int64 axis = 0;
    double distance = 0;
    int32 count = 0;
};

// Counts the presses of the lines in the log that start with label.
int32 pressesOf(const std::vector<std::string>& log, const std::string& label)
{
    int32 count = 0;
    // The whole line must match: for the label "veil", "veil down" adds 1 and "veil move" adds 0.
    for (const std::string& line : log)
        count += line == label + " down" ? 1 : 0;
    return count;
}

class XcbWindowTest : public testing::Test {
protected:
    // The server check comes first, as it also starts the server. Both a skip and a failed ASSERT
    // in SetUp keep googletest from running the test body.
    void SetUp() override
    {
        if (!server().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        ASSERT_NE(platform::XConnection::shared(), nullptr);
    }
};

} // namespace

TEST_F(XcbWindowTest, EachKindOfWindowTellsTheWindowManagerItsTypeAndOwner)
{
    XShown owner;
    owner.showAndPaint();
    ASSERT_NE(owner.platform, nullptr);
    std::string ownerId = hexId(owner.platform->getXWindowId());

    // One row for each window type. The transient field also decides whether the window gets an
    // owner at all, so the document row checks that no owner is reported when there is none.
    struct Kind {
        int32 type;
        const char* windowType;
        bool transient;
    };
    for (Kind kind : { Kind { UWindow::kDocument, "_NET_WM_WINDOW_TYPE_NORMAL", false },
             Kind { UWindow::kFloating, "_NET_WM_WINDOW_TYPE_UTILITY", true },
             Kind { UWindow::kModal, "_NET_WM_WINDOW_TYPE_DIALOG", true },
             Kind { UWindow::kPopup, "_NET_WM_WINDOW_TYPE_POPUP_MENU", true },
             Kind { UWindow::kFull, "_NET_WM_WINDOW_TYPE_NORMAL", true } }) {
        XShown shown(kind.type, URect(30, 30, 90, 70), kind.transient ? owner.window.get() : nullptr);
        ASSERT_NE(shown.platform, nullptr) << kind.type;
        shown.showAndPaint();
        std::string properties = shown.xprop("_NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _NET_WM_STATE");
        EXPECT_NE(properties.find(kind.windowType), std::string::npos) << kind.type << properties;
        // xprop prints WM_TRANSIENT_FOR as "window id # 0x...". Searching with the owner's id
        // checks that the window names this owner and not just some window.
        bool transient = properties.find("window id # " + ownerId) != std::string::npos;
        EXPECT_EQ(transient, kind.transient) << kind.type << properties;
        // A full window has the same normal type as a document, so the state is what tells the two
        // apart.
        bool fullScreen = properties.find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
        EXPECT_EQ(fullScreen, kind.type == UWindow::kFull) << properties;
        // Override redirect is an attribute of the X window and not a property, so xprop cannot
        // show it and xwininfo is asked. It keeps a window manager from placing or framing the
        // popup.
        std::string attributes = server().run("xwininfo -all -id " + hexId(shown.platform->getXWindowId()));
        bool overrideRedirect = attributes.find("Override Redirect State: yes") != std::string::npos;
        EXPECT_EQ(overrideRedirect, kind.type == UWindow::kPopup) << attributes;
    }

    // A child gets a parent platform window in place of an owner, and so must appear among the X
    // children of that window.
    XShown child(UWindow::kChild, URect(5, 5, 25, 25), nullptr, owner.platform);
    ASSERT_NE(child.platform, nullptr);
    child.showAndPaint();
    std::string tree = server().run("xwininfo -children -id " + ownerId);
    EXPECT_NE(tree.find(hexId(child.platform->getXWindowId())), std::string::npos) << tree;
}

TEST_F(XcbWindowTest, ADialogIsModalOnlyWhileInModalState)
{
    XShown owner;
    owner.showAndPaint();
    XShown dialog(UWindow::kModal, URect(30, 30, 90, 70), owner.window);
    dialog.showAndPaint();
    // Being of the modal type gives the window its dialog look only; the modal state comes with
    // setModalState, so a dialog that is merely shown must not claim it.
    EXPECT_EQ(dialog.xprop("_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);
    // This state starts no loop, so the call returns and the test can inspect both windows while
    // the dialog is modal.
    dialog.platform->setModalState(IPlatformWindow::kModalNoLoop);
    EXPECT_NE(dialog.xprop("_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);
    EXPECT_FALSE(owner.platform->isEnabled()) << "the owner is disabled meanwhile";
    dialog.platform->setModalState(IPlatformWindow::kNotModal);
    EXPECT_EQ(dialog.xprop("_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);
}

TEST_F(XcbWindowTest, SizeHintsFixAWidthAndOpacityIsAFractionOfTheFullWord)
{
    // Made without kSizable, so the minimum and maximum must both equal the frame's size, which
    // tells a window manager not to offer resizing.
    XShown fixed(UWindow::kDocument, URect(0, 0, 200, 100));
    std::string hints = fixed.xprop("WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 200 by 100"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 200 by 100"), std::string::npos) << hints;

    OPtr<TestWindow> sizable = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 300, 100), UWindow::kSizable));
    // The rectangle holds limits and not a place: left and top are the least width and height,
    // right and bottom the greatest. Here the width is fixed at 300 while the height may run from
    // 50 to 400.
    sizable->setSizeLimits(URect(300, 50, 300, 400));
    OPtr<IPlatformWindow> made = createPlatformWindow(sizable, nullptr);
    auto* platform = static_cast<XcbWindow*>(CmObject::fromInterface(made));
    hints = server().run("xprop -id " + hexId(platform->getXWindowId()) + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 300 by 50"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 300 by 400"), std::string::npos) << hints;

    fixed.platform->setOpacity(0.5F);
    // The format argument makes xprop print the property as one hexadecimal word. Half of
    // 0xffffffff is 2147483647.5, cut down to 0x7fffffff.
    std::string opacity = fixed.xprop("-f _NET_WM_WINDOW_OPACITY 32x ' = $0' _NET_WM_WINDOW_OPACITY");
    EXPECT_NE(opacity.find("0x7fffffff"), std::string::npos) << opacity;
    // Full opacity is expressed by removing the property, so xprop must report it as not found.
    fixed.platform->setOpacity(1.0F);
    EXPECT_NE(fixed.xprop("_NET_WM_WINDOW_OPACITY").find("not found"), std::string::npos);
}

TEST_F(XcbWindowTest, APaintedWindowShowsItsPixelsAndItsTitle)
{
    XShown shown;
    shown.platform->setTitle(u"Gr\u00FC\u00DFe");
    shown.showAndPaint();
    std::string name = shown.xprop("-notype _NET_WM_NAME");
    // The title is expected as UTF-8, two bytes for each of the two letters outside ASCII. The
    // literal is split before the final e because a hexadecimal escape takes in all hex digits
    // that follow it, and "\x9Fe" would be read as one escape.
    EXPECT_NE(name.find("\"Gr\xC3\xBC\xC3\x9F"
                        "e\""),
        std::string::npos)
        << name;

    // The default frame (10, 20, 110, 80) is 100 wide and 60 high. The first and last pixels are
    // opposite corners, so both being red shows that the paint reached across the window.
    const std::vector<uint32> pixels = screenPixels(shown.platform->getXWindowId(), 100, 60);
    ASSERT_EQ(pixels.size(), 100u * 60u);
    EXPECT_EQ(pixels[0], kRedPixel & 0xFFFFFF);
    EXPECT_EQ(pixels[59 * 100 + 99], kRedPixel & 0xFFFFFF);
}

TEST_F(XcbWindowTest, MonitorsAreTheDisplays)
{
    EXPECT_EQ(PlatformScreen::getMonitorCount(), 1);
    Rect monitor;
    ASSERT_TRUE(PlatformScreen::getMonitorRect(0, monitor, false));
    EXPECT_EQ(monitor, Rect(0, 0, 1280, 1024));
    EXPECT_EQ(PlatformScreen::getScreenRect(), Rect(0, 0, 1280, 1024));
    // The screen ends at x = 1280, so x = 1300 lies on no monitor and gives -1 instead of the
    // nearest one.
    EXPECT_EQ(PlatformScreen::findMonitor(Point(1300, 10)), -1);
}

TEST_F(XcbWindowTest, MovesWheelStepsAndClicksOnACheckBoxComeFromTheDisplay)
{
    TestDesktop desktop;
    XShown shown(UWindow::kDocument, URect(0, 0, 200, 100));
    shown.showAndPaint();
    std::string id = hexId(shown.platform->getXWindowId());

    // The move comes from outside, so the frame follows once the loop has dispatched the server's
    // notice. The test waits for left and then reads top at once, which requires both to change in
    // one step.
    server().run("xdotool windowmove " + id + " 100 120");
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return shown.window->getFrame().left == 100; }));
    EXPECT_EQ(shown.window->getFrame().top, 120);

    auto* wheel = new WheelView;
    shown.window->addSubview(wheel);
    // X reports wheel steps as button clicks: 5 is a step down, expected as axis 1 and distance
    // -1, and 7 is a step to the right, expected as axis 2 and distance 1.
    server().run("xdotool mousemove --window " + id + " 50 50 click 5");
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return wheel->count == 1; }));
    EXPECT_EQ(wheel->axis, 1);
    EXPECT_EQ(wheel->distance, -1.0);
    // No move is needed, as the pointer still rests over the wheel view.
    server().run("xdotool click 7");
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return wheel->count == 2; }));
    EXPECT_EQ(wheel->axis, 2);
    EXPECT_EQ(wheel->distance, 1.0);

    // The range 0 to 3 shows that the box switches between the ends of its value's range: the
    // first click must give 3, not 1, and the second 0 again. The box starts at x = 150, clear of
    // the wheel view, which ends at 100.
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 3));
    value->setImmediate(true);
    auto* box = new UPlatformCheckBox(URect(150, 10, 170, 24), value, u"Loud");
    shown.window->addSubview(box);
    server().run("xdotool mousemove --window " + id + " 155 15 click 1");
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return value->getValue() == 3; }));
    server().run("xdotool click 1");
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return value->getValue() == 0; }));
}

// A click that X hands to a native button never passes the window's own press, so the
// button itself makes it the controller's last mouse event: the value's target, told of the
// click, reads where it was and that the primary button made it.
TEST_F(XcbWindowTest, AClickOnANativeButtonIsTheControllersLastMouseEventWhenItsValueChanges)
{
    struct MouseAtChange : CmObject {
        explicit MouseAtChange(TestEventController& controller)
            : controller(controller)
        {
        }
        // Reads the controller during the notification itself, because the test is about what a
        // target sees at that moment and not about the state after the click is over.
        void notify(CmObject*, int32) override
        {
            states.push_back(controller.getMouseState());
            UPoint position = controller.getLastMousePosition();
            positions.emplace_back(position.x, position.y);
        }
        TestEventController& controller;
        std::vector<uint16> states;
        std::vector<std::pair<int32, int32>> positions;
    };
    const URect place(150, 10, 190, 30);
    // Holds functions and not finished views, since each round needs a new button for its own
    // window and value.
    const struct {
        const char* kind;
        std::function<UView*(UValue*)> make;
    } buttons[] = {
        { "check box", [&](UValue* value) { return new UPlatformCheckBox(place, value, u"Loud"); } },
        { "text button", [&](UValue* value) { return new UTextButton(place, value, u"Go", 0); } },
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.kind);
        TestDesktop desktop;
        TestEventController controller;
        // Clears the state, so that the primary button seen later must come from the click.
        controller.mouseState = 0;
        XShown shown(UWindow::kDocument, URect(30, 40, 230, 140));
        shown.showAndPaint();
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 3));
        value->setImmediate(true);
        // Lives on the stack and is destroyed before value, which is declared earlier. It is
        // therefore removed from the dependents at the end of the round, or value could be left
        // pointing at a dead object.
        MouseAtChange seen(controller);
        value->addDependent(&seen);
        shown.window->addSubview(button.make(value));
        std::string id = hexId(shown.platform->getXWindowId());

        server().run("xdotool mousemove --window " + id + " 160 20 click 1");
        EXPECT_TRUE(TestSupport::runLoopUntil([&] { return !seen.states.empty(); }));
        UPoint clicked(160, 20);
        // The controller reports screen coordinates, so the clicked point is converted before
        // comparing. With the client area at (30, 40), (160, 20) becomes (190, 60).
        shown.window->clientToScreen(clicked);
        // Compares the whole list, so the click must be told exactly once up to here, not once for
        // the press and again for the release.
        EXPECT_EQ(seen.states, std::vector<uint16> { IViewEventController::kPrimaryButton });
        EXPECT_EQ(seen.positions, (std::vector<std::pair<int32, int32>> { { clicked.x, clicked.y } }));
        value->removeDependent(&seen);
    }
}

// Over the whole window an alternate view, as a setup window's notice: while its shown
// alternative lies elsewhere (the window is usable) a click takes the native control under
// it, not the one of its hidden alternative at the same place; while it shows a veil there
// (the window is blocked) the veil takes the click and the control keeps its value.
TEST_F(XcbWindowTest, AClickReachesTheNativeControlUnderAnAlternateViewOnlyWhereItShowsNothing)
{
    struct Case {
        const char* name;
        bool veiled;
    };
    for (const Case& kind : { Case { "nothing there", false }, Case { "a veil", true } }) {
        SCOPED_TRACE(kind.name);
        TestDesktop desktop;
        XShown shown(UWindow::kDocument, URect(0, 0, 200, 100));
        shown.showAndPaint();
        // Both check boxes use this one rectangle, so position alone cannot tell them apart; which
        // one is shown has to decide.
        const URect place(150, 10, 170, 24);
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 3));
        value->setImmediate(true);
        shown.window->addSubview(new UPlatformCheckBox(place, value, u"Loud"));
        OPtr<UIntValue> hiddenValue = adoptRef(new UIntValue(0, 3));
        hiddenValue->setImmediate(true);
        std::vector<std::string> log;
        auto* cover = new UAlternateView(URect(0, 0, 200, 100), nullptr, 0);
        // Without the veil this alternative is a 10 by 10 corner, which the click at (155, 15)
        // misses. With it, the alternative fills the window and a logging view on it takes the
        // press.
        auto* shownAlternative = new UView(kind.veiled ? URect(0, 0, 200, 100) : URect(0, 0, 10, 10), u"shown");
        if (kind.veiled)
            shownAlternative->addSubview(new LoggingView("veil", URect(0, 0, 200, 100), log));
        cover->addSubview(shownAlternative);
        auto* hidden = new UView(URect(0, 0, 200, 100), u"hidden");
        hidden->addSubview(new UPlatformCheckBox(place, hiddenValue, u"Hidden"));
        cover->addSubview(hidden);
        shown.window->addSubview(cover);
        // Guards the setup: if the second alternative were showing, the test would no longer be
        // about a hidden control.
        ASSERT_FALSE(hidden->isShown());
        std::string id = hexId(shown.platform->getXWindowId());

        server().run("xdotool mousemove --window " + id + " 155 15 click 1");
        if (kind.veiled) {
            // Waiting for the veil's press first shows that the click has been served. Reading the
            // value straight away would find 0 even if the click were still on its way.
            EXPECT_TRUE(TestSupport::runLoopUntil([&] { return pressesOf(log, "veil") == 1; }));
            EXPECT_EQ(value->getValue(), 0);
        } else {
            EXPECT_TRUE(TestSupport::runLoopUntil([&] { return value->getValue() == 3; }));
        }
        EXPECT_EQ(hiddenValue->getValue(), 0);
    }
}

TEST_F(XcbWindowTest, AThumbDraggedWithTheMouseScrollsOnceIgnoresOutsideChangesAndEndsOnce)
{
    SchemeApplication application;
    XShown shown(UWindow::kDocument, URect(0, 0, 100, 220));
    shown.showAndPaint();
    OPtr<UScrollValue> value = adoptRef(new UScrollValue);
    value->setImmediate(true);
    value->setMax(100);
    value->setVisibleRange(20);
    auto* bar = new UScrollBar(URect(0, 0, 16, 200), UScrollBar::kVertical, value);
    shown.window->addSubview(bar);
    auto* native = static_cast<MsScrollBar*>(bar->getPlatformControl());
    ASSERT_NE(native, nullptr);
    // The bar sits at the window's origin, so the thumb's coordinates serve as window coordinates
    // too. The mouse grips 2 pixels below the thumb's top and drags to 42 below it, a move of 40,
    // at x = 8 in the middle of the 16 wide bar.
    Rect thumb = native->thumbRect();
    std::string id = hexId(shown.platform->getXWindowId());
    std::string grip = std::to_string(thumb.top + 2);
    std::string dragged = std::to_string(thumb.top + 42);

    server().run("xdotool mousemove --window " + id + " 8 " + grip + " mousedown 1 mousemove --window " + id
        + " 8 " + dragged);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return value->getValue() > 0; }));
    int32 reached = value->getValue();
    // Changes the value from outside while the button is still held. The native bar must keep the
    // position the mouse gave it until the drag ends.
    value->setValue(reached + 30);
    EXPECT_EQ(native->getScrollInfo().pos, reached) << "the thumb stays under the mouse";
    server().run("xdotool mouseup 1");
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !native->isTracking(); }));
    // The list was not cleared since the window was made, so this also shows that no other message
    // reached the window and that the outside change sent no second scroll.
    EXPECT_EQ(shown.window->messages, (std::vector<std::string> { "VerticalScroll", "ScrollDone" }));
}

TEST_F(XcbWindowTest, ExposedPartsArePaintedAgainAndTheCloseBoxAsksTheWindowToClose)
{
    XShown shown(UWindow::kDocument, URect(0, 0, 200, 100));
    shown.showAndPaint();
    XShown cover(UWindow::kPopup, URect(20, 10, 60, 40));
    cover.showAndPaint();
    // Drops the paints made while the window came up, so the list starts with the part uncovered
    // next. The window is at (0, 0), so the popup's screen rectangle is also the expected
    // rectangle in the window.
    shown.window->painted.clear();
    cover.platform->show(false);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !shown.window->painted.empty() && shown.platform->getPendingUpdates().empty(); }));
    EXPECT_EQ(shown.window->painted, std::vector<URect> { URect(20, 10, 60, 40) }) << "only what the popup hid";

    // WM_DELETE_WINDOW as a window manager sends it, through a connection of the test's own.
    xcb_connection_t* manager = xcb_connect(server().display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(manager), 0);
    // The 0 passed to xcb_intern_atom lets the server create a name it does not know yet. The
    // reply belongs to the caller and is freed after its atom is copied; a missing reply gives 0.
    auto atom = [manager](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(manager,
            xcb_intern_atom(manager, 0, uint16(std::strlen(name)), name), nullptr);
        uint32 value = reply ? reply->atom : 0;
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the data five 32-bit words. The first names the protocol and the others stay
    // zero from the initialisation above.
    message.format = 32;
    message.window = shown.platform->getXWindowId();
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    // With an empty event mask the server delivers the event to the client that created the
    // window, here the program's shared connection, without that client having to select it.
    xcb_send_event(manager, 0, message.window, 0, reinterpret_cast<const char*>(&message));
    // xcb only queues requests. Without the flush the event could stay in this connection's buffer
    // while the loop below waits for it.
    xcb_flush(manager);
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return shown.window->closeRequests == 1; }));
    xcb_disconnect(manager);
}

TEST_F(XcbWindowTest, ScrolledPixelsShowMovedInTheXWindow)
{
    XShown shown(UWindow::kDocument, URect(0, 0, 200, 100));
    shown.showAndPaint();
    // A blue band over the red: the band moves down with the scroll, blue fills what it left.
    shown.window->setBackground(UBrush(UColor(kBluePixel)));
    // Only rows 0 to 19 are marked, so the update turns these blue and leaves the red below as it
    // was.
    shown.platform->invalidate(Rect(0, 0, 200, 20));
    shown.platform->update();
    // Moving everything down by 30 puts the blue band at rows 30 to 49 and uncovers rows 0 to 29,
    // which the next update fills with blue. Red then starts at row 50. Row 45 is the telling one:
    // it is blue only if the band's pixels really moved, since the newly filled part ends at row
    // 29.
    shown.platform->scroll(Rect(0, 0, 200, 100), 0, 30);
    shown.platform->update();
    // The pixels are read through another connection, so the server must first have carried out
    // what this one has sent.
    platform::XConnection::shared()->sync();

    BitmapPixelAccess buffer(shown.platform->getBackBufferBitmap()->getImage(), 0);
    ASSERT_NE(buffer.row(0), nullptr);
    const std::vector<uint32> screen = screenPixels(shown.platform->getXWindowId(), 200, 100);
    ASSERT_EQ(screen.size(), 200u * 100u);
    // Counts the differences and checks them once, so a failure reports one number instead of up
    // to 20000 messages.
    int32 differing = 0;
    for (int32 y = 0; y < 100; ++y) {
        auto* row = reinterpret_cast<const uint32*>(buffer.row(y));
        for (int32 x = 0; x < 200; ++x)
            differing += screen[y * 200 + x] != (row[x] & 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "pixels of the X window that differ from the back buffer";
    EXPECT_EQ(screen[45 * 200], kBluePixel & 0xFFFFFF) << "the band moved";
}

TEST_F(XcbWindowTest, TheKeyboardFocusOfTheDisplayActivatesTheWindow)
{
    TestDesktop desktop;
    XShown first;
    first.showAndPaint();
    XShown second(UWindow::kDocument, URect(200, 20, 300, 80));
    second.showAndPaint();

    // With --sync, xdotool returns once the X focus has changed, but the desktop learns of it when
    // the loop dispatches the event, so the test still has to wait.
    server().run("xdotool windowfocus --sync " + hexId(first.platform->getXWindowId()));
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return desktop.getActiveWindow() == first.window.get(); }));
    server().run("xdotool windowfocus --sync " + hexId(second.platform->getXWindowId()));
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return desktop.getActiveWindow() == second.window.get(); }));
}

TEST_F(XcbWindowTest, AShowStateThatTheWindowManagerGivesTheWindowReachesItsOwner)
{
    XShown shown;
    shown.showAndPaint();
    platform::XConnection& connection = *platform::XConnection::shared();
    // Written as a window manager writes them, once the window is mapped.
    auto setStates = [&](const std::vector<const char*>& names) {
        std::vector<uint32> atoms;
        for (const char* name : names)
            atoms.push_back(connection.atom(name));
        // Replaces the whole list of states, as one 32-bit atom per element; the size is given in
        // elements and not in bytes. The server announces a property change whichever client made
        // it, so the program's own connection can play the window manager.
        connection.setProperty(shown.platform->getXWindowId(), connection.atom("_NET_WM_STATE"), connection.atom("ATOM"), 32,
            atoms.data(), uint32(atoms.size()));
        connection.flush();
    };
    struct Case {
        std::vector<const char*> states;
        int32 showState;
    } cases[] = {
        { { "_NET_WM_STATE_HIDDEN" }, UWindow::kMinimized },
        { { "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ" }, UWindow::kMaximized },
        { { "_NET_WM_STATE_MAXIMIZED_VERT" }, UWindow::kNormal },
    };
    // The cases run on one window and their order matters. The normal state comes last, after
    // maximized, so reaching it is a real change; at the start the wait could succeed before the
    // property was read. That case also shows that a window maximized in one direction only counts
    // as normal.
    for (const Case& c : cases) {
        setStates(c.states);
        EXPECT_TRUE(TestSupport::runLoopUntil([&] { return shown.window->getShowState() == c.showState; })) << c.showState;
        EXPECT_EQ(shown.platform->getShowState(), c.showState);
    }
}

TEST_F(XcbWindowTest, AModalDialogBlocksTheOtherWindowsUntilItClosesAndNestedOnesEnableExactlyWhatTheyDisabled)
{
    TestDesktop desktop;
    TestEventController controller;
    // Scripted answers would end beginModal at once, so they are turned off to get a real loop.
    // The previous setting is kept and put back after the outer dialog, since the policy outlasts
    // this test.
    bool wasScripted = ModalAnswerPolicy::setScripted(false);
    std::vector<std::string> log;
    XShown owner(UWindow::kDocument, URect(0, 0, 200, 100));
    owner.window->addSubview(new LoggingView("owner", URect(0, 0, 200, 100), log));
    owner.showAndPaint();
    XShown palette(UWindow::kFloating, URect(300, 0, 400, 100));
    palette.showAndPaint();
    XShown disabled(UWindow::kDocument, URect(0, 300, 100, 400));
    disabled.showAndPaint();
    // Disabled before a dialog opens. The dialogs must leave this window alone when they enable
    // the others again.
    disabled.window->setEnabled(false);
    XShown outer(UWindow::kModal, URect(50, 150, 250, 250), owner.window);
    outer.window->addSubview(new LoggingView("dialog", URect(0, 0, 200, 100), log));
    XShown inner(UWindow::kModal, URect(60, 160, 200, 230), outer.window);
    std::string ownerId = hexId(owner.platform->getXWindowId());
    std::string outerId = hexId(outer.platform->getXWindowId());

    bool ranInside = false;
    // beginModal does not return until its dialog closes, so the checks to be made meanwhile are
    // queued beforehand and run from inside the dialog's loop.
    TestSupport::runSoon([&] {
        ranInside = true;
        EXPECT_NE(outer.xprop("_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);
        // The owner is clicked first and the dialog second. Events arrive in that order, so once
        // the dialog's press is logged the owner's click has been dealt with, and a count of 0
        // means that it was dropped and is not just late.
        server().run("xdotool mousemove --window " + ownerId + " 20 20 click 1");
        server().run("xdotool mousemove --window " + outerId + " 20 20 click 1");
        EXPECT_TRUE(TestSupport::runLoopUntil([&] { return pressesOf(log, "dialog") == 1; }));
        EXPECT_EQ(pressesOf(log, "owner"), 0) << "the owner's click was dropped";
        EXPECT_FALSE(owner.platform->isEnabled());
        EXPECT_FALSE(palette.platform->isEnabled());

        // Starts as true so that the check below fails if the queued function does not run.
        bool outerEnabledInside = true;
        TestSupport::runSoon([&] {
            outerEnabledInside = outer.platform->isEnabled();
            inner.window->closeNow();
        });
        // Runs a second loop inside the first and returns when the function queued above closes
        // the inner dialog. By then the outer dialog must be enabled again, while the owner stays
        // disabled, because it was the outer dialog that disabled it.
        inner.window->beginModal();
        EXPECT_FALSE(outerEnabledInside) << "under the inner dialog";
        EXPECT_TRUE(outer.platform->isEnabled());
        EXPECT_FALSE(owner.platform->isEnabled()) << "still under the outer dialog";
        // Ends the outer loop, so that the beginModal call below can return.
        outer.window->closeNow();
    });
    outer.window->beginModal();
    ModalAnswerPolicy::setScripted(wasScripted);

    EXPECT_TRUE(ranInside);
    EXPECT_FALSE(outer.window->isRunningModal());
    EXPECT_TRUE(owner.platform->isEnabled());
    EXPECT_TRUE(palette.platform->isEnabled());
    EXPECT_FALSE(disabled.platform->isEnabled()) << "disabled before: stays disabled";
    // The owner takes clicks again. A total of 1 also shows that the click dropped earlier was not
    // kept and delivered late.
    server().run("xdotool mousemove --window " + ownerId + " 20 20 click 1");
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return pressesOf(log, "owner") == 1; }));
}

namespace {

// A view that closes its window when it is pressed, as a dialog's button does.
class ClosingView : public UView {
public:
    explicit ClosingView(const URect& frame)
        : UView(frame, nullptr)
    {
    }
    // Runs inside the modal loop that closeNow ends. The press is counted first, and the tests
    // read the count to learn whether a click closed the dialog.
    bool onMouseDown(UPoint&) override
    {
        ++presses;
        getWindow()->closeNow();
        return true;
    }
    int32 presses = 0;
};

} // namespace

// Until a caller chooses, the policy follows the display: on one, a modal dialog runs its
// loop until its user closes it (a click on its button), unless the environment asks for
// scripted answers, as the test's virtual display does, which answer at once.
TEST_F(XcbWindowTest, OnTheDisplayAModalDialogWaitsForItsUserUnlessTheEnvironmentScriptsTheAnswers)
{
    TestDesktop desktop;
    TestEventController controller;
    // Drops a choice made by earlier code, so the answers below come from the policy's own rule.
    ModalAnswerPolicy::followDisplay();
    {
        EXPECT_TRUE(ModalAnswerPolicy::isScripted()) << "the virtual display's answers are scripted";
        XShown dialog(UWindow::kModal, URect(50, 150, 250, 250));
        auto* button = new ClosingView(URect(0, 0, 200, 100));
        dialog.window->addSubview(button);
        dialog.window->beginModal();
        EXPECT_EQ(button->presses, 0) << "answered at once";
        EXPECT_FALSE(dialog.window->isRunningModal());
    }
    // The policy consults the variable when it is asked: isScripted changes its answer here
    // without another followDisplay.
    TestSupport::ScopedVariable unset(platform::XConnection::kModalAnswersVariable, "");
    EXPECT_FALSE(ModalAnswerPolicy::isScripted());
    XShown dialog(UWindow::kModal, URect(50, 150, 250, 250));
    auto* button = new ClosingView(URect(0, 0, 200, 100));
    dialog.window->addSubview(button);
    bool ranInside = false;
    // Stores isRunningModal and not just true, so the check afterwards shows that the function ran
    // while the dialog was modal. The view fills the 200 by 100 window, so a click at (20, 20)
    // hits it.
    TestSupport::runSoon([&] {
        ranInside = dialog.window->isRunningModal();
        server().run("xdotool mousemove --window " + hexId(dialog.platform->getXWindowId()) + " 20 20 click 1");
        // A click that never comes must not leave the loop running.
        if (!TestSupport::runLoopUntil([&] { return button->presses == 1; }))
            dialog.window->closeNow();
    });
    dialog.window->beginModal();
    EXPECT_TRUE(ranInside) << "the loop ran";
    EXPECT_EQ(button->presses, 1) << "the user's click ended it";
    EXPECT_FALSE(dialog.window->isRunningModal());
}

namespace {

// The number of windows on the root, from xwininfo's "N children:" line.
int32 rootChildren()
{
    // The count stands at the start of a line such as "   5 children:". The search is for " child"
    // because a single window is reported as "1 child:". Going back to the line break before it
    // finds the line's start, and atoi skips the blanks. Output without such a line gives -1,
    // which the caller's check for more than 0 catches.
    std::string tree = server().run("xwininfo -root -children");
    size_t end = tree.find(" child");
    size_t start = tree.rfind('\n', end);
    return end == std::string::npos ? -1 : std::atoi(tree.c_str() + (start == std::string::npos ? 0 : start + 1));
}

} // namespace

TEST_F(XcbWindowTest, APlainTipShowsInAnOverrideRedirectWindowUntilRemoved)
{
    XShown shown;
    ASSERT_NE(shown.platform, nullptr);
    shown.showAndPaint();
    auto* view = new UView(URect(0, 0, 50, 20), nullptr);
    shown.window->addSubview(view);
    // Puts the pointer inside the view, which covers (0, 0) to (50, 20), before the tip is added.
    server().run("xdotool mousemove --window " + hexId(shown.platform->getXWindowId()) + " 10 10");
    // The root may have other windows as well, so the test compares with this number and not with
    // a fixed one.
    int32 before = rootChildren();
    ASSERT_GT(before, 0);

    EXPECT_TRUE(shown.platform->addToolTip(view, u"Volume & Pan"));
    // The count comes from another process, so the server must have handled the requests that
    // create or destroy the tip's window before xwininfo asks. The same holds after each change
    // below.
    platform::XConnection::shared()->sync();
    EXPECT_EQ(rootChildren(), before + 1) << "the tip's own window";
    EXPECT_TRUE(shown.platform->addToolTip(view, u"Volume"));
    platform::XConnection::shared()->sync();
    EXPECT_EQ(rootChildren(), before + 1) << "a new text replaces the tip";
    EXPECT_TRUE(shown.platform->removeToolTip(view));
    platform::XConnection::shared()->sync();
    EXPECT_EQ(rootChildren(), before);
}
