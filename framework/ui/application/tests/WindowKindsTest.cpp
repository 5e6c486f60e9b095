/*
 * Checks full-screen windows, panels and the two kinds of curtain on two simulated monitors,
 * judging them by frames, the desktop's window list and pixels. The fixture sets up the monitors
 * and default schemes before a test body runs. Paint checks need a shown window and a forced
 * redraw first, because the pixel helpers read finished bitmaps and paint nothing themselves.
 * Checks that depend on closing or fading run a platform tick or the event loop before they look.
 */
#include "ui/application/windows/UCurtainView.h"
#include "ui/application/windows/UCurtainWindow.h"
#include "ui/application/windows/UFullScreenWindow.h"
#include "ui/application/windows/UPanel.h"

#include "base/runtime/messages/FMessage.h"
#include "platform/tests/support/EventLoopRun.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformScreen.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// The edges are left, top, right and bottom, so the second monitor starts where the first ends and
// measures 3200 - 1280 = 1920 by 1080. The sizes differ, so a frame alone tells which monitor was
// used.
const Rect kLeftMonitor(0, 0, 1280, 1024);
const Rect kRightMonitor(1280, 0, 3200, 1080);

// Reads one pixel of the window's back buffer. The cast holds only while the platform window is an
// OffscreenWindow. A pixel takes four bytes, so x = 5 starts 20 bytes into its row; x and y are
// not checked against the bitmap's size here.
uint32 windowPixel(UWindow& window, int32 x, int32 y)
{
    auto* platformWindow = static_cast<OffscreenWindow*>(CmObject::fromInterface(window.getPlatformWindow()));
    BitmapPixelAccess access(platformWindow->getBackBufferBitmap()->getImage(), 0);
    return access.argb(access.row(y) + 4 * x);
}

uint32 bitmapPixel(UBitmap& bitmap, int32 x, int32 y)
{
    BitmapPixelAccess access(bitmap.getImage(), 0);
    return access.argb(access.row(y) + 4 * x);
}

// Two monitors side by side, and an application with its default schemes.
struct WindowKindsTest : ::testing::Test {
    WindowKindsTest()
    {
        PlatformScreen::setHeadlessMonitors({ kLeftMonitor, kRightMonitor });
        application.application.createDefaultSchemes();
    }
    // Members are destroyed after this body, so the tick still has a live application to work
    // with, and pending closes can finish before the monitor list is emptied.
    ~WindowKindsTest() override
    {
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }

    bool isOnDesktop(UWindow* window) { return UDesktop::instance()->containsWindow(window); }

    ApplicationFixture application;
};

// A window of one colour, shown.
OPtr<UPanel> shownWindow(const URect& frame, uint32 colour)
{
    OPtr<UPanel> window = adoptRef(new UPanel(&frame, 0, u"covered"));
    window->setBackground(UBrush(UColor(colour)));
    window->show();
    // The redraw is forced so that the back buffer already holds the colour when a caller takes a
    // snapshot of the window.
    window->redrawNow();
    return window;
}

} // namespace

TEST_F(WindowKindsTest, AFullScreenWindowFillsItsMonitorAndKeepsThatSize)
{
    // Index -1 ends up on the left monitor, and the title and sizable bits passed in are dropped
    // from the style.
    OPtr<UFullScreenWindow> first = adoptRef(new UFullScreenWindow(UWindow::kTitle | UWindow::kSizable, -1));
    EXPECT_EQ(static_cast<const Rect&>(first->getFrame()), kLeftMonitor);
    EXPECT_EQ(first->getStyle() & (UWindow::kTitle | UWindow::kSizable), 0u);
    EXPECT_EQ(first->getWindowType(), UWindow::kFull);

    OPtr<UFullScreenWindow> second = adoptRef(new UFullScreenWindow(0, 1));
    EXPECT_EQ(static_cast<const Rect&>(second->getFrame()), kRightMonitor);
    // The requested 400 by 290 is not taken over: the window keeps the 1920 by 1080 of its
    // monitor.
    second->setSize(URect(1300, 10, 1700, 300), true);
    EXPECT_EQ(second->getWidth(), 1920);
    EXPECT_EQ(second->getHeight(), 1080);

    Rect moved = second->getFrame();
    // Valid indices are 0 and 1, and the point (-50, -50) lies on neither monitor. Both moves must
    // report failure and leave the frame as it was.
    EXPECT_FALSE(second->moveToMonitor(2));
    EXPECT_FALSE(second->moveToMonitorAt(UPoint(-50, -50)));
    EXPECT_EQ(static_cast<const Rect&>(second->getFrame()), moved);
    EXPECT_TRUE(second->moveToMonitorAt(UPoint(100, 100)));
    EXPECT_EQ(static_cast<const Rect&>(second->getFrame()), kLeftMonitor);
}

TEST_F(WindowKindsTest, EscAndTheRightButtonCloseOnlyAWindowThatAsksForIt)
{
    struct Case {
        uint32 style;
        bool byKey;
        bool closes;
    };
    // Each closing row pairs one style flag with one input: Esc closes with kCloseOnEnter, the
    // right button with kCloseOnEscape. The two rows with style 0 show that neither input closes a
    // window without a flag.
    const Case cases[] = {
        { UWindow::kCloseOnEnter, true, true },
        { UWindow::kCloseOnEscape, false, true },
        { 0, true, false },
        { 0, false, false },
    };
    for (const Case& c : cases) {
        OPtr<UFullScreenWindow> window = adoptRef(new UFullScreenWindow(c.style, 0));
        window->show();
        if (c.byKey) {
            window->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0));
        } else {
            // A right click needs both halves: the press carries the secondary button, the release
            // follows at the same point with no button set.
            UWindow::dispatchMouseEvent(window.get(), UWindow::kMousePressed, UPoint(10, 10),
                IViewEventController::kSecondaryButton, 0);
            UWindow::dispatchMouseEvent(window.get(), UWindow::kMouseReleased, UPoint(10, 10), 0, 0);
        }
        // The tick comes before the check so that a close which is only queued by the input has
        // been carried out.
        application.platform.tick();
        EXPECT_EQ(!isOnDesktop(window.get()), c.closes) << "style " << c.style << (c.byKey ? " Esc" : " right click");
        window->closeNow();
    }
}

TEST_F(WindowKindsTest, APanelPaintsWithPanelbackUnlessItHasItsOwnBackground)
{
    URect frame(10, 10, 110, 60);
    OPtr<UPanel> panel = adoptRef(new UPanel(&frame, 0, u"panel"));
    UColor panelBack = panel->getScheme()->getColor(UScheme::kPanelBack);
    EXPECT_EQ(panel->getWindowType(), UWindow::kFloating);
    EXPECT_EQ(panel->getBackgroundBrush().getColor(), panelBack);
    panel->show();
    panel->redrawNow();
    EXPECT_EQ(windowPixel(*panel, 5, 5), panelBack.getArgb());

    // The brush set here replaces the scheme colour that the panel reported while it had none of
    // its own.
    panel->setBackground(UBrush(UColor(0xFF123456u)));
    EXPECT_EQ(panel->getBackgroundBrush().getColor().getArgb(), 0xFF123456u);
    panel->closeNow();
}

TEST_F(WindowKindsTest, ACurtainWindowHoldsThePictureThenFadesAndClosesItself)
{
    OPtr<UPanel> covered = shownWindow(URect(100, 100, 300, 200), 0xFFFF0000);
    // With no window to cover, the call must simply return; the curtain looked up below belongs to
    // the second call.
    UCurtainWindow::showCurtain(nullptr, 10, 10);
    UCurtainWindow::showCurtain(covered.get(), 30, 20);
    // This is a borrowed pointer. The curtain closes itself in the loop at the end, so it must not
    // be used after that.
    UWindow* curtain = UDesktop::instance()->findWindowOfType(UWindow::kFull);
    ASSERT_TRUE(curtain);
    auto* curtainWindow = static_cast<UCurtainWindow*>(curtain);
    EXPECT_EQ(static_cast<const Rect&>(curtain->getFrame()), static_cast<const Rect&>(covered->getFrame()));
    ASSERT_TRUE(curtainWindow->getFade().getSnapshot());
    EXPECT_EQ(bitmapPixel(*curtainWindow->getFade().getSnapshot(), 50, 50), 0xFFFF0000u);

    // Another timer's tick changes nothing; the covered window may change meanwhile.
    UTimer other(nullptr, 1, 1000);
    FMessage tick("Timer");
    tick.setObject("Timer", &other, false);
    curtain->handleMessage(tick);
    // The snapshot was taken when the curtain was made, so it stays red at (50, 50) although the
    // window beneath is now blue.
    covered->setBackground(UBrush(UColor(0xFF0000FFu)));
    covered->redrawNow();
    EXPECT_TRUE(curtainWindow->getFade().isHolding());
    EXPECT_EQ(curtainWindow->getFade().getOpacity(), 1.0F);
    EXPECT_EQ(bitmapPixel(*curtainWindow->getFade().getSnapshot(), 50, 50), 0xFFFF0000u);

    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !isOnDesktop(curtain); }));
    covered->closeNow();
}

TEST_F(WindowKindsTest, ACurtainViewLiesOverTheCoveredViewOnceAndLeavesAfterTheFade)
{
    OPtr<UPanel> window = shownWindow(URect(0, 0, 200, 200), 0xFF00FF00);
    auto* covered = new UView(URect(10, 10, 110, 60), u"covered");
    covered->addSubview(new UView(URect(0, 0, 20, 20), u"first child"));
    window->addSubview(covered);
    OPtr<UCurtainView> curtain = adoptRef(new UCurtainView);

    // A view without area cannot be covered, and the refused curtain must not be left attached to
    // any parent.
    auto* empty = new UView(URect(0, 0, 0, 0), u"empty");
    window->addSubview(empty);
    EXPECT_FALSE(curtain->cover(empty, 30, 10, false));
    EXPECT_FALSE(curtain->getParent());
    // This view reaches from 150 to 250 in a window only 200 wide and high, so part of it is cut
    // off. With the last argument true the cover is refused, with false it is accepted.
    auto* clipped = new UView(URect(150, 150, 250, 250), u"clipped");
    window->addSubview(clipped);
    EXPECT_FALSE(curtain->cover(clipped, 30, 10, true));
    EXPECT_TRUE(curtain->cover(clipped, 30, 10, false));
    EXPECT_TRUE(curtain->uncover(clipped));
    EXPECT_FALSE(curtain->uncover(clipped));

    // Covering the same view again must reuse the curtain's place. Two subviews are expected, the
    // first child at index 0 and the curtain at index 1, not three.
    ASSERT_TRUE(curtain->cover(covered, 30, 5000, true));
    ASSERT_TRUE(curtain->cover(covered, 30, 10, true));
    EXPECT_EQ(covered->getSubviewCount(), 2);
    EXPECT_EQ(covered->indexOfSubview(curtain.get()), 1);
    // The curtain is a subview of the covered view, so its frame starts at 0, 0 and has that
    // view's size: 110 - 10 = 100 by 60 - 10 = 50.
    EXPECT_EQ(static_cast<const Rect&>(curtain->getFrame()), Rect(0, 0, 100, 50));
    ASSERT_TRUE(curtain->getFade().getSnapshot());
    // The point lies outside the 20 by 20 child, so the green comes from the window's background
    // behind the covered view.
    EXPECT_EQ(bitmapPixel(*curtain->getFade().getSnapshot(), 50, 30), 0xFF00FF00u);

    // The test's own reference keeps the curtain alive after it has left its parent, which makes
    // this query possible.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !curtain->getParent(); }));
    EXPECT_EQ(covered->getSubviewCount(), 1);
    window->closeNow();
}
