#include "platform/EventLoop.h"
#include "platform/XConnection.h"
#include "platform/XWindow.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/XvfbServer.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/application/native/XMenuTracker.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/PlatformWindows.h"
#include "ui/views/window/XcbWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// One server for the program, started before anything asks for the display.
TestSupport::XvfbServer& server()
{
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

void xdotool(const std::string& arguments)
{
    server().run("xdotool " + arguments);
}

// A window that counts the presses and releases that reach it.
class ClickedWindow : public ViewTests::TestWindow {
public:
    ClickedWindow()
        : ViewTests::TestWindow(kDocument, URect(0, 0, 600, 500))
    {
    }
    bool onMouseDown(UPoint&) override
    {
        ++presses;
        return true;
    }
    bool onMouseUp(UPoint&) override
    {
        ++releases;
        return true;
    }
    bool onActivate(bool active) override
    {
        if (!active)
            ++deactivations;
        return ViewTests::TestWindow::onActivate(active);
    }
    int32 presses = 0;
    int32 releases = 0;
    int32 deactivations = 0;
};

NativeMenuEntry entry(int32 id, const char16* text, NativeMenu* subMenu = nullptr)
{
    NativeMenuEntry made;
    made.id = id;
    made.text = String(text);
    made.subMenu = subMenu;
    return made;
}

// A shown window under the popups, and a tracker of the display. Each step of a script
// runs xdotool from the tracking loop once the step before it ran and its condition holds.
struct XMenus : ::testing::Test {
    struct Step {
        std::function<bool()> ready;
        std::function<std::string()> command;
    };

    void SetUp() override
    {
        if (!server().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        xWindow = static_cast<XcbWindow*>(CmObject::fromInterface(made));
        ASSERT_NE(xWindow, nullptr);
        window->setPlatformWindow(made.take());
        window->show();
        xWindow->connection().sync();
        tracker = std::make_unique<XMenuTracker>(xWindow->connection());
        sub.insert(0, entry(21, u"&Inner one"));
        sub.insert(1, entry(22, u"I&nner two"));
        menu.insert(0, entry(1, u"&Alpha"));
        menu.insert(1, entry(2, u"&Beta", &sub));
        menu.insert(2, entry(3, u"&Gamma\tCtrl+G"));
    }
    void TearDown() override
    {
        if (xWindow)
            window->close();
    }

    // Tracks the popup at the point while the steps run; the popup's answer.
    int32 track(Point at, const std::vector<Step>& steps)
    {
        size_t next = 0;
        auto started = std::chrono::steady_clock::now();
        platform::EventLoop& loop = platform::EventLoop::current();
        platform::EventLoop::SourceId timer = loop.addTimer(20, [&] {
            if (tracker->openMenus().empty())
                return;
            if (next < steps.size() && (!steps[next].ready || steps[next].ready())) {
                xdotool(steps[next++].command());
            } else if (std::chrono::steady_clock::now() - started > std::chrono::seconds(10)) {
                // A popup that did not end as the script meant is let go.
                xdotool("key Escape key Escape");
            }
        });
        int32 chosen = tracker->trackPopup(menu, at, false);
        loop.remove(timer);
        EXPECT_EQ(next, steps.size()) << "every step ran";
        EXPECT_TRUE(tracker->openMenus().empty());
        return chosen;
    }
    // The centre of a row of an open menu, as xdotool takes it.
    std::string rowCentre(size_t level, int32 row)
    {
        Rect rect = tracker->openMenus()[level]->rowRect(row);
        return std::to_string((rect.left + rect.right) / 2) + " " + std::to_string((rect.top + rect.bottom) / 2);
    }
    std::function<bool()> menusOpen(size_t count, int32 highlighted)
    {
        return [this, count, highlighted] {
            const auto& open = tracker->openMenus();
            return open.size() == count && open.back()->highlight() == highlighted;
        };
    }

    // Before the application, which may look for the display.
    TestSupport::XvfbServer& xvfb = server();
    ApplicationFixture app;
    OPtr<ClickedWindow> window = adoptRef(new ClickedWindow);
    XcbWindow* xWindow = nullptr;
    std::unique_ptr<XMenuTracker> tracker;
    NativeMenu sub { false };
    NativeMenu menu { false };
};

TEST_F(XMenus, AClickOnARowAnswersItsIdAndRowsMakeTheColumnLength)
{
    int32 rowHeight = 0;
    int32 chosen = track(Point(100, 100), { { nullptr, [&] {
                                                 const Rect& row = tracker->openMenus()[0]->layout().rows()[0].rect;
                                                 rowHeight = row.bottom - row.top;
                                                 return "mousemove --sync " + rowCentre(0, 2) + " click 1";
                                             } } });
    EXPECT_EQ(chosen, 3);

    Rect area;
    ASSERT_TRUE(PlatformInfo::instance()->getMonitorRect(0, true, area));
    ASSERT_GT(rowHeight, 0);
    EXPECT_EQ(tracker->rowsPerColumn(), (area.bottom - area.top) / rowHeight);
}

TEST_F(XMenus, EscapeOrAClickOutsideAnswersZeroAndThatClickReachesNoWindow)
{
    // The window has the focus and takes a click where no popup is.
    xdotool("windowfocus --sync " + std::to_string(xWindow->getXWindowId()));
    ASSERT_TRUE(TestSupport::runLoopUntil([this] { return viewDesktop()->getActiveWindow() == window.get(); }));
    xdotool("mousemove --sync 400 400 click 1");
    ASSERT_TRUE(TestSupport::runLoopUntil([this] { return window->releases == 1; }));
    EXPECT_EQ(window->presses, 1);
    int32 deactivations = window->deactivations;

    EXPECT_EQ(track(Point(100, 100), { { nullptr, [] { return std::string("key Escape"); } } }), 0);
    // Pressed, and released a while later, elsewhere than the pointer stands (a move to
    // where it is would wait for ever).
    auto pressed = std::chrono::steady_clock::now();
    bool released = false;
    EXPECT_EQ(track(Point(100, 100),
                  { { nullptr,
                        [&] {
                            pressed = std::chrono::steady_clock::now();
                            return std::string("mousemove --sync 420 410 mousedown 1");
                        } },
                      { [&] { return std::chrono::steady_clock::now() - pressed > std::chrono::milliseconds(150); },
                          [&] {
                              released = true;
                              return std::string("mouseup 1");
                          } } }),
        0);
    // A popup that ended before the release leaves the button to be let go here.
    if (!released)
        xdotool("mouseup 1");
    TestSupport::runLoopUntil([] { return false; }, nullptr, 300);
    EXPECT_EQ(window->presses, 1) << "the dismissing press went to no window";
    EXPECT_EQ(window->releases, 1) << "nor its release";
    EXPECT_EQ(window->deactivations, deactivations) << "the popups' keyboard grab left the window active";
}

TEST_F(XMenus, TheWindowThatCapturedTheMouseHasItAgainAfterAPopup)
{
    // Another client's window asks for the pointer: refused while the window holds it.
    std::unique_ptr<platform::XConnection> other = platform::XConnection::open(nullptr);
    ASSERT_NE(other, nullptr);
    platform::XWindow::Spec spec { 700, 700, 10, 10 };
    spec.overrideRedirect = true;
    std::unique_ptr<platform::XWindow> rival = platform::XWindow::create(*other, spec);
    ASSERT_NE(rival, nullptr);
    rival->show(true);
    other->sync();

    xWindow->setCapture(true);
    EXPECT_EQ(track(Point(100, 100), { { nullptr, [] { return std::string("key Escape"); } } }), 0);
    EXPECT_FALSE(rival->grabPointer(true)) << "the window's grab is back";
    xWindow->setCapture(false);
    xWindow->connection().sync();
    EXPECT_TRUE(rival->grabPointer(true));
    rival->grabPointer(false);
}

TEST_F(XMenus, KeysOpenACascadeChooseInItAndCloseItAgain)
{
    // Arrows down to the sub-menu's row, Right opens it on its first row.
    EXPECT_EQ(track(Point(100, 100),
                  { { nullptr, [] { return std::string("key Down Down Right"); } },
                      { menusOpen(2, 0), [] { return std::string("key Down Return"); } } }),
        22);
    // A mnemonic opens the sub-menu, Escape closes one level at a time.
    EXPECT_EQ(track(Point(100, 100),
                  { { nullptr, [] { return std::string("key b"); } },
                      { menusOpen(2, 0), [] { return std::string("key Escape"); } },
                      { menusOpen(1, 1), [] { return std::string("key Escape"); } } }),
        0);
    // Mnemonics choose in the sub-menu.
    EXPECT_EQ(track(Point(100, 100),
                  { { nullptr, [] { return std::string("key b"); } },
                      { menusOpen(2, 0), [] { return std::string("key n"); } } }),
        22);
}

TEST_F(XMenus, ThePointerOpensASubMenuAndClicksInIt)
{
    EXPECT_EQ(track(Point(100, 100),
                  { { nullptr, [this] { return "mousemove --sync " + rowCentre(0, 1); } },
                      { menusOpen(2, -1), [this] { return "mousemove --sync " + rowCentre(1, 0) + " click 1"; } } }),
        21);
}

TEST_F(XMenus, InstalledOnTheDisplayUntilUninstalled)
{
    XMenuTracker::install();
    EXPECT_NE(dynamic_cast<XMenuTracker*>(&INativeMenuTracker::installed()), nullptr);
    XMenuTracker::uninstall();
    EXPECT_EQ(dynamic_cast<XMenuTracker*>(&INativeMenuTracker::installed()), nullptr);
}

TEST_F(XMenus, APopupNearTheScreensCornerOpensLeftAndAbove)
{
    Rect screen;
    ASSERT_TRUE(PlatformInfo::instance()->getMonitorRect(0, false, screen));
    Point corner(screen.right - 5, screen.bottom - 5);
    Rect shown;
    EXPECT_EQ(track(corner, { { nullptr, [&] {
                                   shown = tracker->openMenus()[0]->screenRect();
                                   return std::string("key Escape");
                               } } }),
        0);
    EXPECT_EQ(shown.right, corner.x);
    EXPECT_EQ(shown.bottom, corner.y);
}

} // namespace
