/*
 * Calls the functions of WindowMessageProcedure directly, rather than through native messages, and
 * checks what reaches the window, its menu bar, its native controls and the desktop. Results are
 * checked along with effects, and accepted calls stand beside ones that must be turned down, such
 * as a null object, the wrong kind of control or a closed window. The painting tests draw into
 * bitmaps and read single pixels back. Desktops and applications are declared ahead of the windows
 * that need them, so they go last.
 */
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/DrawingTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/core/object/FObject.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/MsCheckBox.h"
#include "ui/views/controls/MsScrollBar.h"
#include "ui/views/controls/UPlatformCheckBox.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/cursor/PlatformCursor.h"
#include "ui/views/window/IWindowMenuBar.h"
#include "ui/views/window/WindowMessageProcedure.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Quillmark::ViewTests {
namespace {

using Procedure = WindowMessageProcedure;

// A menu bar that records the commands it runs and the menus selected in it.
class CommandMenuBar : public FObject, public IWindowMenuBar {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Answers IWindowMenuBar itself and hands other ids to FObject, so the object's remaining
    // interfaces stay reachable.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IWindowMenuBar>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void attach(UWindow*) override { }
    void detach(UWindow*) override { }
    void addWindowEntry(UWindow*) override { }
    void removeWindowEntry(UWindow*) override { }
    void windowTitleChanged(UWindow*) override { }
    void runCommand(int32 commandId) override { commands.push_back(commandId); }
    void menuSelected(void* menu, void* subMenu) override { selected.push_back({ menu, subMenu }); }

    std::vector<int32> commands;
    std::vector<std::pair<void*, void*>> selected;
};

// Before each request beam->show() puts a different cursor on the screen, so a change to the arrow
// or the cross can come only from cursorRequested. For the closed window the beam has to stay and
// the call returns false.
TEST(WindowProcedure, TheCursorIsAskedOfTheDesktopAgain)
{
    TestDesktop desktop;
    TestEventController events;
    OPtr<TestWindow> window = adoptRef(new TestWindow);
    OPtr<UCursor> cross = adoptRef(new UCursor(createStandardCursor(PlatformCursor::kCross)));
    OPtr<UCursor> beam = adoptRef(new UCursor(createStandardCursor(PlatformCursor::kBeam)));
    const IPlatformCursor* arrow = UCursor::getNamedCursor("arrow")->getPlatformCursor();

    beam->show();
    EXPECT_TRUE(Procedure::cursorRequested(window));
    EXPECT_EQ(PlatformCursor::currentCursor(), arrow) << "no cursor chosen";
    desktop.cursor.setCursor(cross, window);
    beam->show();
    EXPECT_TRUE(Procedure::cursorRequested(window));
    EXPECT_EQ(PlatformCursor::currentCursor(), cross->getPlatformCursor());

    window->closeNow();
    beam->show();
    EXPECT_FALSE(Procedure::cursorRequested(window)) << "a closed window";
    EXPECT_EQ(PlatformCursor::currentCursor(), beam->getPlatformCursor());
    UCursor::releaseAll();
}

// A window without size limits (maximum width 0).
class UnlimitedWindow : public UWindow {
public:
    int32 getWindowType() override { return kDocument; }
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
};

// queryTrackSizes starts from the window's size limits and adds the border. With limits of 100 x
// 50 to 200 x 150 and a border of 8 x 30, the smallest track size is 108 x 80 and the largest 208
// x 180. Which of the four fields it writes depends on the show state, the window mode and the
// style.
TEST(WindowProcedure, TrackSizesFollowTheShowStateTheModeAndTheSizeLimits)
{
    constexpr int32 kMax = std::numeric_limits<int32>::max();
    const Point border(8, 30);
    const Rect workArea(0, 0, 1920, 1040);
    // Marks a field that queryTrackSizes must leave alone. No case expects a written value of (-1,
    // -1), so the two cannot be confused.
    const Point unset(-1, -1);
    const Procedure::TrackSizes untouched { unset, unset, unset, unset };
    struct Case {
        const char* name;
        int32 mode;
        int32 showState;
        uint32 style;
        URect limits; // left 0: a window without limits
        Procedure::TrackSizes expected;
    };
    // The minimized window without a frame gets the work area, 1920 x 1040, as its maximum size
    // and nothing else, while a maximized one is left as it came. Inside the frame window the
    // maximum position also moves up and left of the origin. In the last case kMax - 2 + 8 and
    // kMax + 30 would overflow, so both sides stop at kMax.
    const Case cases[] = {
        { "minimized without frame", IViewApplication::kFrameChildren, UWindow::kMinimized, 0,
            URect(100, 50, 200, 150), { Point(1920, 1040), unset, unset, unset } },
        { "minimized with frame", IViewApplication::kFrameOwned, UWindow::kMinimized, UWindow::kFrame,
            URect(100, 50, 200, 150), { unset, unset, Point(108, 80), Point(208, 180) } },
        { "maximized", IViewApplication::kFrameChildren, UWindow::kMaximized, 0, URect(100, 50, 200, 150),
            untouched },
        { "document in the frame", IViewApplication::kFrameChildren, UWindow::kNormal, 0,
            URect(100, 50, 200, 150), { unset, Point(-4, -26), Point(108, 80), Point(208, 180) } },
        { "owned by the frame", IViewApplication::kFrameOwned, UWindow::kNormal, 0, URect(100, 50, 200, 150),
            { unset, unset, Point(108, 80), Point(208, 180) } },
        { "no maximum width", IViewApplication::kFrameOwned, UWindow::kNormal, 0, URect(), untouched },
        { "overflowing maximum", IViewApplication::kFrameOwned, UWindow::kNormal, 0,
            URect(100, 50, kMax - 2, kMax), { unset, unset, Point(108, 80), Point(kMax, kMax) } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WindowModeApplication application(test.mode);
        OPtr<UWindow> window;
        // A TestWindow starts out with size limits of its own, so the case without limits needs
        // another window class.
        if (test.limits.left == 0) {
            window = adoptRef<UWindow>(new UnlimitedWindow);
        } else {
            window = adoptRef<UWindow>(new TestWindow(UWindow::kDocument, URect(0, 0, 150, 100), test.style));
            window->setSizeLimits(test.limits);
        }
        // Sets the state without asking a platform window, which these windows do not have as they
        // are not shown.
        window->applyShowState(test.showState);
        // Starts each case from the marker values, so that a field the call skips still compares
        // as unset.
        Procedure::TrackSizes sizes = untouched;
        Procedure::queryTrackSizes(window, sizes, border, workArea);
        EXPECT_EQ(sizes.maxSize, test.expected.maxSize);
        EXPECT_EQ(sizes.maxPosition, test.expected.maxPosition);
        EXPECT_EQ(sizes.minTrackSize, test.expected.minTrackSize);
        EXPECT_EQ(sizes.maxTrackSize, test.expected.maxTrackSize);
    }
}

// A command runs when the window has a menu bar and the notification is 0. The desktop window also
// holds back the system commands, and menuCommand returns false for them so that its menu bar does
// not see them.
TEST(WindowProcedure, MenuCommandsReachTheMenuBarButNotTheDesktopsSystemCommands)
{
    TestDesktop desktop;
    TestEventController events;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating));
    OPtr<TestWindow> desktopWindow = adoptRef(new TestWindow(UWindow::kDesktop));
    EXPECT_FALSE(Procedure::menuCommand(window, 0x100, 0)) << "no menu bar";
    // Without a menu bar this must simply do nothing. The address of the desktop serves as some
    // non-null menu.
    Procedure::menuSelected(window, &desktop, nullptr);

    OPtr<CommandMenuBar> menuBar = adoptRef(new CommandMenuBar);
    OPtr<CommandMenuBar> desktopMenuBar = adoptRef(new CommandMenuBar);
    window->setMenuBar(menuBar);
    desktopWindow->setMenuBar(desktopMenuBar);
    struct Case {
        TestWindow* window;
        int32 commandId;
        int32 notification;
        bool ran;
    };
    // For the desktop window the tested commands from 0xF000 to 0xF120 are refused, while 0xEFFF
    // just below and 0xF121 just above go through. The same 0xF060 runs in the floating window, so
    // the rule depends on the window type and not on the number alone.
    const Case cases[] = {
        { window, 0x100, 0, true },
        { window, 0x100, 1, false }, // an accelerator's notification
        { window, 0xF060, 0, true },
        { desktopWindow, 0xF000, 0, false },
        { desktopWindow, 0xF060, 0, false },
        { desktopWindow, 0xF120, 0, false },
        { desktopWindow, 0xF121, 0, true },
        { desktopWindow, 0xEFFF, 0, true },
    };
    for (const Case& test : cases)
        EXPECT_EQ(Procedure::menuCommand(test.window, test.commandId, test.notification), test.ran) << test.commandId;
    EXPECT_EQ(menuBar->commands, (std::vector<int32> { 0x100, 0xF060 }));
    EXPECT_EQ(desktopMenuBar->commands, (std::vector<int32> { 0xF121, 0xEFFF }));

    int menu = 0;
    int subMenu = 0;
    Procedure::menuSelected(window, &menu, &subMenu);
    ASSERT_EQ(menuBar->selected.size(), 1U);
    EXPECT_EQ(menuBar->selected[0], (std::pair<void*, void*>(&menu, &subMenu)));
    // The pointers to the menu bars are declared after those to the windows and are released
    // first, so the bars are taken off while both sides still exist.
    window->setMenuBar(nullptr);
    desktopWindow->setMenuBar(nullptr);
}

// controlCommand acts on check boxes and scrollRequested on scroll bars. Each gets the object
// behind a native control and has to find out its kind, since the wrong kind, a window or null can
// arrive as well.
TEST(WindowProcedure, ControlNotificationsReachOnlyTheirKindOfNativeControl)
{
    SchemeApplication application;
    ShownWindow shown;
    OPtr<UIntValue> flag = adoptRef(new UIntValue(0, 1));
    flag->setImmediate(true);
    auto* box = new UPlatformCheckBox(URect(0, 0, 10, 14), flag, u"Loud");
    shown.window->addSubview(box);
    OPtr<UScrollValue> position = adoptRef(new UScrollValue);
    position->setImmediate(true);
    position->setMax(100);
    position->setLineStep(1);
    auto* bar = new UScrollBar(URect(20, 0, 36, 200), UScrollBar::kVertical, position);
    shown.window->addSubview(bar);
    // The inner cast goes from the platform interface to the concrete control, the outer one to
    // the CmObject that the procedure takes. Neither is checked, so the control has to be of
    // exactly that kind.
    auto* check = static_cast<CmObject*>(static_cast<MsCheckBox*>(box->getPlatformControl()));
    auto* scroll = static_cast<CmObject*>(static_cast<MsScrollBar*>(bar->getPlatformControl()));
    // Stops here on null, because a null control would let the FALSE checks below pass for the
    // wrong reason.
    ASSERT_TRUE(check && scroll);

    EXPECT_FALSE(Procedure::controlCommand(check, 0x300)) << "a change notification";
    EXPECT_EQ(flag->getValue(), 0);
    EXPECT_TRUE(Procedure::controlCommand(check, 0));
    EXPECT_EQ(flag->getValue(), 1) << "the click toggled the box";
    EXPECT_FALSE(Procedure::controlCommand(shown.window, 0)) << "not a native control";
    EXPECT_FALSE(Procedure::controlCommand(nullptr, 0));

    // One line down moves the position by the line step of 1.
    EXPECT_TRUE(Procedure::scrollRequested(scroll, MsScrollBar::kLineDown));
    EXPECT_EQ(position->getValue(), 1);
    EXPECT_FALSE(Procedure::scrollRequested(check, MsScrollBar::kLineDown)) << "not a scroll bar";
    EXPECT_FALSE(Procedure::scrollRequested(nullptr, MsScrollBar::kLineDown));
    // The end of a scroll counts as handled too, though it asks for no new position.
    EXPECT_TRUE(Procedure::scrollRequested(scroll, MsScrollBar::kEndScroll));
}

// The focus view is dropped when its own window loses the focus to something outside that window
// and the focus is not locked. The first three calls each break one of these conditions.
TEST(WindowProcedure, LosingTheFocusDropsTheDesktopsFocusViewInTheWindowOnly)
{
    TestDesktop desktop;
    TestEventController events;
    OPtr<TestWindow> window = adoptRef(new TestWindow(UWindow::kFloating));
    OPtr<TestWindow> other = adoptRef(new TestWindow(UWindow::kFloating));
    OPtr<TestWindow> child = adoptRef(new TestWindow(UWindow::kChild));
    window->show();
    other->show();
    auto* view = new UView(URect(0, 0, 10, 10), nullptr);
    view->setWantsFocus(true);
    window->addSubview(view);
    desktop.focus.setFocusView(view);
    ASSERT_EQ(desktop.getFocusView(), view);

    // The first two calls name windows that do not hold the view. The third names the right
    // window, but its true says that the focus goes to one of the window's own children.
    Procedure::focusLost(other, false);
    Procedure::focusLost(child, false);
    Procedure::focusLost(window, true);
    EXPECT_EQ(desktop.getFocusView(), view) << "another window, a child window, to an own child";
    desktop.focus.setFocusLocked(true);
    // The same call as the last one below; the lock is the sole difference between them.
    Procedure::focusLost(window, false);
    EXPECT_EQ(desktop.getFocusView(), view) << "locked";
    desktop.focus.setFocusLocked(false);
    Procedure::focusLost(window, false);
    EXPECT_EQ(desktop.getFocusView(), nullptr);
    window->closeNow();
    other->closeNow();
}

// While a window runs modally, an attempt to disable it is answered by enabling the platform
// window again, which is the single true in the list. Being enabled needs no such answer, and a
// window that is not modal may be disabled.
TEST(WindowProcedure, AModalWindowStaysEnabled)
{
    ShownWindow shown;
    EXPECT_FALSE(Procedure::enableChanged(shown.window, false)) << "not modal";
    shown.platform->modalState = IPlatformWindow::kModalLoop;
    EXPECT_FALSE(Procedure::enableChanged(shown.window, true));
    EXPECT_TRUE(shown.platform->enabled.empty());
    EXPECT_TRUE(Procedure::enableChanged(shown.window, false));
    EXPECT_EQ(shown.platform->enabled, std::vector<bool> { true });
    // The modal state was set by hand with no loop behind it, so it is taken back by hand before
    // the window goes.
    shown.platform->modalState = IPlatformWindow::kNotModal;
}

TEST(WindowProcedure, PrintingPaintsTheWholeClientAreaIntoTheGivenDevice)
{
    ShownWindow shown;
    shown.window->addSubview(new ColourView(URect(0, 0, 400, 300), kRed));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(400, 300), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    // Forgets what was erased while the window was set up, so the one entry checked below belongs
    // to printClient.
    shown.platform->erased.clear();
    EXPECT_TRUE(Procedure::printClient(shown.window, *device));
    EXPECT_EQ(pixelAt(*bitmap, 0, 0), kRed);
    // The last pixel of a 400 x 300 area. Together with (0, 0) it shows that the painting reaches
    // both corners.
    EXPECT_EQ(pixelAt(*bitmap, 399, 299), kRed);
    ASSERT_EQ(shown.platform->erased.size(), 1U);
    EXPECT_EQ(shown.platform->erased[0], Rect(0, 0, 400, 300));

    OPtr<UBitmap> after = adoptRef(new UBitmap(Point(400, 300), 0));
    OPtr<UOffscreen> unused = adoptRef(new UOffscreen(after.get()));
    shown.window->closeNow();
    EXPECT_FALSE(Procedure::printClient(shown.window, *unused));
}

// The first exposure paints everything. The test then covers the buffer with green from row 100
// down, behind the window's back, so any pixel the second exposure touches can be told from one it
// leaves. Row 120 must stay green, because the exposed rectangle starts at row 150, and row 150
// must turn red.
TEST(WindowProcedure, AnExposedRectangleIsPaintedWithinItsBoundsAlone)
{
    ShownWindow shown;
    shown.platform->makeBackBuffer(400, 300);
    // A red view fills the window, a blue one lies over its top left corner.
    shown.window->addSubview(new ColourView(URect(0, 0, 400, 300), kRed));
    shown.window->addSubview(new ColourView(URect(0, 0, 100, 100), kBlue));
    const Rect exposed[] = { Rect(0, 0, 400, 300), Rect(0, 150, 400, 300) };
    Procedure::exposed(shown.window, &exposed[0], 1);
    ASSERT_EQ(pixelAt(*shown.platform->backBuffer, 50, 50), kBlue);
    {
        // The device has a scope of its own, so that it is gone before the window paints into the
        // same buffer again.
        UOffscreen device(shown.platform->backBuffer);
        device.setBrush(UBrush(UColor(kGreen)));
        device.fillRect(Rect(0, 100, 400, 300));
    }

    // The red view reaches into the lower half: it is painted there, and the pixels of the
    // blue view, which lies outside, stay.
    Procedure::exposed(shown.window, &exposed[1], 1);
    keepForViewing(*shown.platform->backBuffer, "exposed-lower-half");
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 50, 50), kBlue) << "a view outside the rectangle";
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 200, 120), kGreen) << "above the rectangle";
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 200, 150), kRed);
    EXPECT_EQ(pixelAt(*shown.platform->backBuffer, 399, 299), kRed);
}

} // namespace
} // namespace Quillmark::ViewTests
