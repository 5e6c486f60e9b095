#include "platform/loop/EventLoop.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XWindow.h"
#include "platform/tests/support/EventLoopRun.h"
#include "platform/tests/support/XvfbServer.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/native/PlatformInfo.h"
#include "ui/application/native/XMenuBar.h"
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
TestSupport::XvfbServer& menuServer()
{
    static TestSupport::XvfbServer xvfb;
    return xvfb;
}

void xdotool(const std::string& arguments)
{
    menuServer().run("xdotool " + arguments);
}

// A window that counts the presses and releases that reach it.
class ClickedWindow : public ViewTests::TestWindow {
public:
    ClickedWindow()
        : ViewTests::TestWindow(kDocument, URect(0, 0, 600, 500))
    {
    }
    bool onMouseDown(UPoint& point) override
    {
        ++presses;
        lastPress = point;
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
    UPoint lastPress;
};

// One step of a script: an xdotool command, run once the step before it ran and ready
// holds.
struct ScriptStep {
    std::function<bool()> ready;
    std::function<std::string()> command;
};

NativeMenuEntry menuEntry(int32 id, const char16* text, NativeMenu* subMenu = nullptr)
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
    using Step = ScriptStep;

    void SetUp() override
    {
        if (!menuServer().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        xWindow = static_cast<XcbWindow*>(CmObject::fromInterface(made));
        ASSERT_NE(xWindow, nullptr);
        window->setPlatformWindow(made.take());
        window->show();
        xWindow->connection().sync();
        tracker = std::make_unique<XMenuTracker>(xWindow->connection());
        sub.insert(0, menuEntry(21, u"&Inner one"));
        sub.insert(1, menuEntry(22, u"I&nner two"));
        menu.insert(0, menuEntry(1, u"&Alpha"));
        menu.insert(1, menuEntry(2, u"&Beta", &sub));
        menu.insert(2, menuEntry(3, u"&Gamma\tCtrl+G"));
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
    TestSupport::XvfbServer& xvfb = menuServer();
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

// Records the "MenuSelect" tags it gets and counts the "MenuCanSelect" questions of the
// enabling pass.
class MenuTarget : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        if (message.name() == GCommand::kMenuSelect)
            chosen.push_back(int32(message.getInt(UCommandMenuItem::kTagAttribute)));
        else if (message.name() == GCommand::kMenuCanSelect)
            ++asked;
        return 1;
    }
    std::vector<int32> chosen;
    int32 asked = 0;
};

// A shown window with a menu bar of two menus, File (Open, Close) and Edit (Cut, Copy), on
// the display's tracker.
struct XMenuBars : ::testing::Test {
    void SetUp() override
    {
        if (!menuServer().isRunning())
            GTEST_SKIP() << "Xvfb is not available";
        XMenuTracker::install();
        tracker = dynamic_cast<XMenuTracker*>(&INativeMenuTracker::installed());
        ASSERT_NE(tracker, nullptr);
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        xWindow = static_cast<XcbWindow*>(CmObject::fromInterface(made));
        ASSERT_NE(xWindow, nullptr);
        window->setPlatformWindow(made.take());
        window->show();
        auto* file = new UMenu(u"File");
        file->addCommandItem(u"Open", 1, target);
        file->addCommandItem(u"Close", 2, target);
        bar->addMenu(file);
        auto* edit = new UMenu(u"Edit");
        edit->addCommandItem(u"Cut", 10, target);
        edit->addCommandItem(u"Copy", 11, target);
        bar->addMenu(edit);
        // Off every place the cases move to, where a move with --sync would wait.
        xdotool("mousemove 599 499");
    }
    void TearDown() override
    {
        if (!xWindow)
            return;
        window->setMenuBar(nullptr);
        if (app.controller.getMenuBar())
            app.controller.setMenuBar(nullptr);
        window->close();
        XMenuTracker::uninstall();
    }

    // Serves the loop while the steps run, until done holds after the last one.
    bool play(const std::vector<ScriptStep>& steps, const std::function<bool()>& done)
    {
        size_t next = 0;
        platform::EventLoop& loop = platform::EventLoop::current();
        platform::EventLoop::SourceId timer = loop.addTimer(20, [&] {
            if (next < steps.size() && (!steps[next].ready || steps[next].ready()))
                xdotool(steps[next++].command());
        });
        bool finished = TestSupport::runLoopUntil([&] { return next == steps.size() && done(); });
        loop.remove(timer);
        EXPECT_EQ(next, steps.size()) << "every step ran; the bar stood at: " << state();
        // A bar that did not end as the script meant is let go.
        if (tracker->isTracking())
            xdotool("key Escape key Escape key Escape");
        return finished;
    }
    XMenuBar* shown() { return tracker->barOn(xWindow->getSystemHandle()); }
    // What a stalled script shows of the bar, the open menus and the window's input.
    std::string state()
    {
        std::string text = tracker->isTracking() ? "tracking" : "not tracking";
        if (XMenuBar* bar = shown())
            text += ", title " + std::to_string(bar->highlight());
        for (const auto& menu : tracker->openMenus())
            text += ", a menu open on row " + std::to_string(menu->highlight());
        text += ", presses " + std::to_string(window->presses) + ", releases " + std::to_string(window->releases);
        return text;
    }
    std::string centreOf(const Rect& rect)
    {
        return std::to_string((rect.left + rect.right) / 2) + " " + std::to_string((rect.top + rect.bottom) / 2);
    }
    std::string titleCentre(int32 title) { return centreOf(shown()->titleRect(title)); }
    std::string rowCentre(int32 row) { return centreOf(tracker->openMenus().front()->rowRect(row)); }
    // The bar is tracked with the title highlighted and its menu open on the row (or, for
    // a title of -1, no menu open).
    std::function<bool()> barShows(int32 title, bool menuOpen, int32 row = -1)
    {
        return [this, title, menuOpen, row] {
            if (!tracker->isTracking() || shown()->highlight() != title)
                return false;
            const auto& open = tracker->openMenus();
            if (!menuOpen)
                return open.empty();
            NativeMenu* menu = shown()->menu().entries()[size_t(title)].subMenu;
            return open.size() == 1 && &open.front()->menu() == menu && open.front()->highlight() == row;
        };
    }

    TestSupport::XvfbServer& xvfb = menuServer();
    ApplicationFixture app;
    OPtr<MenuTarget> target = adoptRef(new MenuTarget);
    OPtr<UMenuBar> bar = adoptRef(new UMenuBar);
    OPtr<ClickedWindow> window = adoptRef(new ClickedWindow);
    XcbWindow* xWindow = nullptr;
    XMenuTracker* tracker = nullptr;
};

TEST_F(XMenuBars, TheBarTakesAStripAboveTheClientAreaUntilItIsTakenOff)
{
    window->setMenuBar(bar);
    ASSERT_NE(shown(), nullptr);
    int32 band = xWindow->getTopBand();
    EXPECT_GT(band, 0);
    EXPECT_EQ(window->getFrame().bottom - window->getFrame().top, 500) << "the frame keeps its size";
    EXPECT_EQ(window->getHeight(), 500 - band);
    UPoint origin(0, 0);
    window->clientToScreen(origin);
    EXPECT_EQ(origin.y, window->getFrame().top + band);
    ASSERT_EQ(shown()->layout().titles().size(), 2U);
    EXPECT_EQ(shown()->layout().titles()[0].label.text, u"File");
    EXPECT_EQ(shown()->layout().titles()[1].label.mnemonic(), u'E');

    // The client area's input comes in client coordinates, below the strip.
    xdotool("mousemove --sync 300 " + std::to_string(band + 40) + " click 1");
    ASSERT_TRUE(TestSupport::runLoopUntil([this] { return window->releases == 1; }));
    EXPECT_EQ(window->lastPress, UPoint(300, 40));
    // A press on the strip outside every title goes nowhere.
    xdotool("mousemove --sync 590 " + std::to_string(band / 2) + " click 1");
    TestSupport::runLoopUntil([] { return false; }, nullptr, 200);
    EXPECT_FALSE(tracker->isTracking());
    EXPECT_EQ(window->presses, 1);

    // The strip follows the window's width; titles come and go with the bar's menus.
    window->setClientSize(UPoint(700, 300));
    EXPECT_EQ(window->getHeight(), 300);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(xWindow->connection().geometryOf(shown()->stripWindow()->id(), x, y, width, height));
    EXPECT_EQ(width, 700);
    EXPECT_EQ(height, band);
    bar->addMenu(new UMenu(u"View"));
    EXPECT_EQ(shown()->layout().titles().size(), 3U);
    EXPECT_TRUE(shown()->opensMenu(0));
    EXPECT_FALSE(shown()->opensMenu(2)) << "an empty menu opens nothing";

    window->setMenuBar(nullptr);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(xWindow->getTopBand(), 0);
    EXPECT_EQ(window->getHeight(), 300 + band);
}

TEST_F(XMenuBars, AClickOpensATitlesMenuWhichFollowsThePointerAcrossTheBar)
{
    window->setMenuBar(bar);
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(play({ { nullptr, [this] { return "mousemove --sync " + titleCentre(0) + " click 1"; } },
                         { barShows(0, true), [this] { return "mousemove --sync " + titleCentre(1); } },
                         { barShows(1, true), [this] { return "mousemove --sync " + rowCentre(1) + " click 1"; } } },
        [this] { return !target->chosen.empty(); }));
    EXPECT_EQ(target->chosen, (std::vector<int32> { 11 }));
    EXPECT_GE(target->asked, 4) << "each menu ran its enabling pass as it opened";
    EXPECT_EQ(shown()->highlight(), -1);
    EXPECT_FALSE(app.controller.isMenuTracking());

    // A second press on the open title closes the bar, and that click reaches no window.
    EXPECT_TRUE(play({ { nullptr, [this] { return "mousemove --sync " + titleCentre(0) + " click 1"; } },
                         { barShows(0, true), [] { return std::string("click 1"); } } },
        [this] { return !tracker->isTracking(); }));
    TestSupport::runLoopUntil([] { return false; }, nullptr, 200);
    EXPECT_EQ(target->chosen.size(), 1U);
    EXPECT_EQ(window->presses, 0);
    EXPECT_EQ(window->releases, 0);
}

TEST_F(XMenuBars, F10AndAltWithAMnemonicOpenTheBarFromTheKeyboard)
{
    window->setMenuBar(bar);
    ASSERT_NE(shown(), nullptr);
    xdotool("windowfocus --sync " + std::to_string(xWindow->getXWindowId()));
    // F10 highlights the first title; the arrows move along the bar and open a menu.
    EXPECT_TRUE(play({ { nullptr, [] { return std::string("key F10"); } },
                         { barShows(0, false), [] { return std::string("key Right"); } },
                         { barShows(1, false), [] { return std::string("key Down"); } },
                         { barShows(1, true, 0), [] { return std::string("key Down Return"); } } },
        [this] { return !target->chosen.empty(); }));
    EXPECT_EQ(target->chosen, (std::vector<int32> { 11 }));

    // Alt with a mnemonic opens that menu; Left and Right go to the neighbours, Escape back
    // to the titles and then off the bar.
    EXPECT_TRUE(play({ { nullptr, [] { return std::string("key alt+e"); } },
                         { barShows(1, true, 0), [] { return std::string("key Right"); } },
                         { barShows(0, true, 0), [] { return std::string("key Escape"); } },
                         { barShows(0, false), [] { return std::string("key Escape"); } } },
        [this] { return !tracker->isTracking(); }));
    // A mnemonic typed on the titles opens its menu; Alt leaves.
    EXPECT_TRUE(play({ { nullptr, [] { return std::string("key F10"); } },
                         { barShows(0, false), [] { return std::string("key e"); } },
                         { barShows(1, true, 0), [] { return std::string("key Alt_L"); } } },
        [this] { return !tracker->isTracking(); }));
    TestSupport::runLoopUntil([] { return false; }, nullptr, 200);
    EXPECT_EQ(target->chosen.size(), 1U);
}

TEST_F(XMenuBars, TheFrameWindowsCommandsGoToTheControllersBar)
{
    app.controller.getDesktop()->setFrameWindow(window);
    app.controller.setMenuBar(bar);
    bar->install(nullptr);
    ASSERT_NE(shown(), nullptr) << "the bar hangs on the frame window";
    EXPECT_TRUE(play({ { nullptr, [this] { return "mousemove --sync " + titleCentre(0) + " click 1"; } },
                         { barShows(0, true), [this] { return "mousemove --sync " + rowCentre(0) + " click 1"; } } },
        [this] { return !target->chosen.empty(); }));
    EXPECT_EQ(target->chosen, (std::vector<int32> { 1 }));
    app.controller.setMenuBar(nullptr);
    EXPECT_EQ(shown(), nullptr);
    app.controller.getDesktop()->setFrameWindow(nullptr);
}

} // namespace
