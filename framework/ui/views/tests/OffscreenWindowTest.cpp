/*
 * Drives the headless platform window through its own methods and through the window that owns it,
 * then checks back buffer pixels, pending update areas and window state. Most cases start from a
 * fixture that builds a red window and gives it its platform window. Invalidating only records
 * areas; pixels change when the event loop runs or an update is forced, so the order of background
 * change, invalidation and painting matters throughout. Monitors, the show animation and the
 * thread's window list are shared between tests, so a case that changes a static setting puts it
 * back before it ends.
 */
#include "ui/views/window/OffscreenWindow.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/loop/EventLoop.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"
#include "ui/views/window/IRedrawCollector.h"
#include "ui/views/window/OffscreenLayeredWindow.h"
#include "ui/views/window/HeadlessScreen.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/PlatformWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace Quillmark;
using namespace Quillmark::ViewTests;

namespace {

// Opaque values in ARGB order, compared directly with what the pixel reader returns; an untouched
// buffer reads 0 instead.
constexpr uint32 kRedPixel = 0xFFFF0000;
constexpr uint32 kBluePixel = 0xFF0000FF;
constexpr uint32 kGreenPixel = 0xFF00FF00;

// A window with a platform window made by the platform layer, which it owns.
struct OffscreenShown {
    explicit OffscreenShown(int32 type = UWindow::kDocument, const URect& frame = URect(10, 20, 110, 80),
        UWindow* owner = nullptr)
        : window(adoptRef(new TestWindow(type, frame)))
    {
        window->setBackground(UBrush(UColor(kRedPixel)));
        // The owner is linked before the platform window is made, because the platform window
        // works out its own owner during creation.
        if (owner)
            owner->addOwnedWindow(window);
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        // The cast holds only while the factory makes offscreen windows. This raw pointer takes no
        // reference: it stays usable as long as the window keeps the platform window handed to it
        // on the next line.
        platform = static_cast<OffscreenWindow*>(CmObject::fromInterface(made));
        window->setPlatformWindow(made.take());
    }
    uint32 pixel(int32 x, int32 y) const
    {
        BitmapPixelAccess access(platform->getBackBufferBitmap()->getImage(), 0);
        // Each pixel takes four bytes, so x = 50 reads 200 bytes into its row. Coordinates are
        // those of the client area and are not checked here, so callers must stay inside the
        // buffer.
        return access.argb(access.row(y) + x * 4);
    }

    OPtr<TestWindow> window;
    OffscreenWindow* platform;
};

// Runs the thread's loop until the window has painted what was pending.
bool paintFromTheLoop(OffscreenWindow* platform)
{
    // The deadline turns a window that never gets painted into a false result rather than a test
    // that hangs. A steady clock keeps it independent of changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!platform->getPendingUpdates().empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        platform::EventLoop::current().runOnce(100);
    }
    return true;
}

} // namespace

// Follows one window from creation to hiding: the buffer has the client size, showing paints
// nothing by itself, and a later change of background reaches only the pixels that were
// invalidated.
TEST(OffscreenWindow, ShowsAndPaintsItsInvalidAreasIntoTheBackBufferFromTheLoop)
{
    OffscreenShown shown;
    ASSERT_NE(shown.platform, nullptr);
    EXPECT_EQ(shown.window->getFrame(), URect(10, 20, 110, 80)) << "the owner learns its frame";
    EXPECT_EQ(shown.window->getClientRect(), URect(0, 0, 100, 60));
    UBitmap* buffer = shown.platform->getBackBufferBitmap();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getWidth(), 100);
    EXPECT_EQ(buffer->getHeight(), 60);
    EXPECT_EQ(shown.platform->getBackBuffer(), buffer->getImage()) << "the surface the devices draw on";

    EXPECT_TRUE(shown.window->show());
    EXPECT_TRUE(shown.platform->isVisible());
    EXPECT_EQ(shown.pixel(50, 30), 0u) << "nothing is painted before the loop runs";
    ASSERT_TRUE(paintFromTheLoop(shown.platform));
    EXPECT_EQ(shown.pixel(0, 0), kRedPixel);
    EXPECT_EQ(shown.pixel(99, 59), kRedPixel);

    // Invalid areas are cut to the client area; one inside another pending one adds nothing.
    shown.window->setBackground(UBrush(UColor(kBluePixel)));
    shown.window->invalidate(URect(90, 50, 200, 200));
    shown.window->invalidate(URect(95, 55, 98, 58));
    // The first area, 90, 50, 200, 200, is cut at the 100 x 60 client edge. The second lies wholly
    // inside it, so a single entry remains.
    EXPECT_EQ(shown.platform->getPendingUpdates(), std::vector<Rect> { Rect(90, 50, 100, 60) });
    shown.window->redrawNow();
    EXPECT_TRUE(shown.platform->getPendingUpdates().empty()) << "update paints at once";
    EXPECT_EQ(shown.pixel(95, 55), kBluePixel);
    // Column 89 is one pixel left of the invalid area. It stays red although the background is
    // already blue, which shows that painting is clipped to the pending areas.
    EXPECT_EQ(shown.pixel(89, 55), kRedPixel);

    shown.window->hide();
    EXPECT_FALSE(shown.platform->isVisible());
}

// Compares every pixel with a plain search through the requested areas, so any merging or dropping
// of areas inside the window may change the list but not the painted result.
TEST(OffscreenWindow, PaintsExactlyTheInvalidatedPixelsOfALongRunOfAreas)
{
    OffscreenShown shown;
    shown.window->show();
    // Paints the red base and empties the pending list first. Otherwise the area left from showing
    // would be painted blue as well, and the gaps could not be told apart.
    shown.platform->update();
    shown.window->setBackground(UBrush(UColor(kBluePixel)));

    // More areas than the window compares a new one with: a large one first, a row of small
    // ones, then areas inside the large one, inside an old small one, across two small ones
    // and around the latest small ones.
    std::vector<Rect> areas { Rect(0, 40, 30, 60) };
    // Twelve areas 5 wide at a step of 8: 0 to 5, 8 to 13, up to 88 to 93. The three columns
    // between neighbours must stay red unless a later area covers them.
    for (int32 i = 0; i < 12; ++i)
        areas.emplace_back(i * 8, 0, i * 8 + 5, 6);
    // For example, 3, 2, 10, 4 bridges the small areas starting at 0 and 8, and 70, 0, 100, 8
    // surrounds those starting at 72, 80 and 88. The one starting at -5 crosses the left and
    // bottom edges and needs cutting.
    areas.insert(areas.end(),
        { Rect(5, 45, 10, 50), Rect(1, 1, 4, 5), Rect(3, 2, 10, 4), Rect(70, 0, 100, 8), Rect(40, 20, 60, 30), Rect(50, 25, 70, 35),
            Rect(-5, 55, 40, 70), Rect(45, 22, 50, 28) });
    for (const Rect& area : areas)
        shown.window->invalidate(URect(area));
    shown.platform->update();

    for (int32 y = 0; y < 60; ++y) {
        for (int32 x = 0; x < 100; ++x) {
            // The expected colour comes from the uncut list; parts outside the client area do no
            // harm, since only pixels within 100 x 60 are asked for.
            bool invalidated = std::any_of(
                areas.begin(), areas.end(), [x, y](const Rect& area) { return area.pointInside(Point(x, y)); });
            ASSERT_EQ(shown.pixel(x, y), invalidated ? kBluePixel : kRedPixel) << "at " << x << ", " << y;
        }
    }

    // Everything after the whole window adds nothing, as a layout pass before a resize does.
    shown.window->invalidate(URect(0, 0, 100, 60));
    // The last of these, for i = 19, is 95, 57, 99, 59, still inside the whole-window area, so the
    // pending list must not grow.
    for (int32 i = 0; i < 20; ++i)
        shown.window->invalidate(URect(i * 5, i * 3, i * 5 + 4, i * 3 + 2));
    EXPECT_EQ(shown.platform->getPendingUpdates(), std::vector<Rect> { Rect(0, 0, 100, 60) });
}

TEST(OffscreenWindow, FrameSizeAndCentringMoveTheWindowAndTellTheOwner)
{
    OffscreenShown shown;
    // The arguments are a position and a size, not two corners: 300, 400 plus 200, 100 gives the
    // frame 300, 400, 500, 500.
    shown.platform->setFrame(Point(300, 400), Point(200, 100));
    EXPECT_EQ(shown.window->getFrame(), URect(300, 400, 500, 500));
    EXPECT_EQ(shown.window->getClientRect(), URect(0, 0, 200, 100));
    EXPECT_EQ(shown.platform->getBackBufferBitmap()->getWidth(), 200);
    EXPECT_EQ(shown.platform->getPendingUpdates(), std::vector<Rect> { Rect(0, 0, 200, 100) })
        << "a new buffer is painted whole";

    UPoint point(5, 6);
    shown.window->windowToScreen(point);
    EXPECT_EQ(point, UPoint(305, 406));

    shown.platform->centerWindow();
    // The screen's middle is at 960, 540. Taking off half of 200 x 100 puts the corner at 860,
    // 490, and the size is kept.
    EXPECT_EQ(shown.window->getFrame(), URect(860, 490, 1060, 590)) << "centred on the one monitor";
}

namespace {

// A desktop that places every centred window at one point.
class CentringDesktop : public TestDesktop {
public:
    // Returning true tells the caller that the frame has been placed. The counter lets a test
    // distinguish a placement by the desktop from the window's own centring.
    bool centerFrame(URect& frame) override
    {
        frame.moveTo(UPoint(700, 300));
        ++centred;
        return true;
    }
    int32 centred = 0;
};

} // namespace

TEST(OffscreenWindow, TheDesktopCentresAWindowUnlessDocumentsAreFrameChildrenOnSeveralMonitors)
{
    // Declared before the window, so it is destroyed after it and stays available for as long as
    // the window can ask it to centre a frame.
    CentringDesktop desktop;
    OffscreenShown shown(UWindow::kModal);
    {
        WindowModeApplication application(IViewApplication::kPlugIn);
        shown.platform->centerWindow();
        EXPECT_EQ(shown.window->getFrame().left, 700);
        EXPECT_EQ(desktop.centred, 1);
    }
    // Two monitors side by side, with the first one standing for the primary. The list is static,
    // so it is emptied again at the end to keep later tests on the default screen.
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1000, 800), Rect(1000, 0, 2000, 800) });
    {
        WindowModeApplication application(IViewApplication::kFrameChildren);
        shown.platform->centerWindow();
        EXPECT_EQ(desktop.centred, 1) << "several monitors and no frame window shown: the primary monitor";
        // The middle of the 1000 x 800 monitor is 500, 400. A 100 x 60 window centred there starts
        // at 450, 370, and the unchanged counter proves that the desktop was not asked.
        EXPECT_EQ(shown.window->getFrame(), URect(450, 370, 550, 430));
    }
    PlatformScreen::setHeadlessMonitors({});
}

TEST(OffscreenWindow, ShowStatesKeepTheRestoredFrame)
{
    OffscreenShown shown;
    shown.window->show();
    shown.platform->setShowState(0x2);
    EXPECT_EQ(shown.platform->getShowState(), UWindow::kMaximized);
    EXPECT_EQ(Rect(shown.window->getFrame()), kHeadlessScreen);
    Rect restored;
    // While maximized, the window reports the screen as its frame, and the earlier frame can be
    // had only through this call.
    ASSERT_TRUE(shown.platform->getRestoredRect(restored));
    EXPECT_EQ(restored, Rect(10, 20, 110, 80));
    shown.platform->setFrame(Point(0, 0), Point(10, 10));
    EXPECT_EQ(Rect(shown.window->getFrame()), kHeadlessScreen) << "a maximized document stays";

    shown.platform->setShowState(0x1);
    EXPECT_EQ(shown.platform->getShowState(), UWindow::kMinimized);
    shown.platform->bringToFront();
    EXPECT_EQ(shown.platform->getShowState(), UWindow::kNormal) << "bringing to front restores";
    // The original frame comes back after both states. The 10 x 10 frame requested while maximized
    // was therefore dropped, not stored as the frame to restore.
    EXPECT_EQ(shown.window->getFrame(), URect(10, 20, 110, 80));
}

TEST(OffscreenWindow, OpacityTransparentColourAndFeatures)
{
    OffscreenShown shown(UWindow::kFloating);
    shown.window->setOpacity(0.5F);
    // Half of 255 is 127.5, and the fraction is cut off rather than rounded up.
    EXPECT_EQ(shown.platform->getAlpha(), 127);
    shown.window->setOpacity(1.0F);
    EXPECT_EQ(shown.platform->getAlpha(), 255);

    shown.window->setTransparencyColor(UColor(kBluePixel));
    ASSERT_TRUE(shown.platform->getTransparentColor());
    shown.platform->setTransparentColor(UColor(kWhite));
    EXPECT_FALSE(shown.platform->getTransparentColor()) << "white switches the key off";

    shown.platform->setWindowFeature(IPlatformWindow::kMaximizeBox, false);
    EXPECT_FALSE(shown.platform->hasMaximizeBox());
    EXPECT_TRUE(shown.platform->setCapture(true));
    EXPECT_TRUE(shown.platform->hasCapture());

    OPtr<TestWindow> later = adoptRef(new TestWindow(UWindow::kFloating));
    later->setTransparencyColor(UColor(kBluePixel));
    // This window has no platform window until it is shown. The colour set before waits in an
    // attribute, and showing applies it and removes the attribute, as the two checks below
    // establish.
    ASSERT_TRUE(later->show());
    auto* laterPlatform = static_cast<OffscreenWindow*>(CmObject::fromInterface(later->getPlatformWindow()));
    EXPECT_TRUE(laterPlatform->getTransparentColor()) << "kept for the first show";
    EXPECT_EQ(later->attributes().getObject(UWindow::kTransparencyColor), nullptr);

    OffscreenShown overlay(UWindow::kOverlay);
    overlay.platform->setOpacity(0.5F);
    overlay.platform->setTransparentColor(UColor(kBluePixel));
    EXPECT_EQ(overlay.platform->getAlpha(), 255) << "overlays keep their own alpha";
    EXPECT_FALSE(overlay.platform->getTransparentColor());
}

TEST(OffscreenWindow, AToolTipThatCannotBeAddedAnswersFalse)
{
    OffscreenShown shown;
    OffscreenShown other;
    auto* view = new UView(URect(0, 0, 10, 10), u"tipped");
    shown.window->addSubview(view);
    auto* stranger = new UView(URect(0, 0, 10, 10), u"elsewhere");
    other.window->addSubview(stranger);

    EXPECT_FALSE(shown.platform->addToolTip(nullptr, u"none"));
    // The view is attached to a different window, so the request is refused and no text is
    // recorded for it.
    EXPECT_FALSE(shown.platform->addToolTip(stranger, u"not mine"));
    EXPECT_EQ(shown.platform->getToolTip(stranger), nullptr);

    EXPECT_TRUE(shown.platform->addToolTip(view, u"first"));
    EXPECT_TRUE(shown.platform->addToolTip(view, u"second"));
    EXPECT_EQ(std::u16string(shown.platform->getToolTip(view)), u"second");
    EXPECT_TRUE(shown.platform->removeToolTip(view));
    // Adding twice replaced the text instead of stacking a second entry, so one removal clears the
    // view and the next finds nothing.
    EXPECT_FALSE(shown.platform->removeToolTip(view));
}

// Each modal window must enable again only what it disabled itself, so that ending an inner one
// does not unlock windows still blocked by an outer one.
TEST(OffscreenWindow, NestedModalWindowsDisableAndEnableTheRightWindows)
{
    OffscreenShown document;
    OffscreenShown palette(UWindow::kFloating);
    document.window->show();
    palette.window->show();
    OffscreenShown first(UWindow::kModal);
    OffscreenShown second(UWindow::kModal);
    first.window->show();

    // The state without a loop returns at once, which lets the test look at the other windows
    // while the modal state is in force.
    first.platform->setModalState(IPlatformWindow::kModalNoLoop);
    EXPECT_FALSE(document.platform->isEnabled());
    EXPECT_FALSE(palette.platform->isEnabled());
    EXPECT_TRUE(first.platform->isEnabled());

    second.window->show();
    second.platform->setModalState(IPlatformWindow::kModalNoLoop);
    EXPECT_FALSE(first.platform->isEnabled()) << "the second disables the first only";
    EXPECT_EQ(OffscreenWindow::threadWindows().back(), second.platform);

    second.platform->setModalState(IPlatformWindow::kNotModal);
    EXPECT_TRUE(first.platform->isEnabled());
    EXPECT_EQ(OffscreenWindow::threadWindows().back(), first.platform);
    // The document was disabled by the first modal window, which is still modal, so ending the
    // second leaves it disabled.
    EXPECT_FALSE(document.platform->isEnabled());

    first.platform->setModalState(IPlatformWindow::kNotModal);
    EXPECT_TRUE(document.platform->isEnabled());
    EXPECT_TRUE(palette.platform->isEnabled());

    document.platform->setModalState(IPlatformWindow::kModalNoLoop);
    EXPECT_EQ(document.platform->getModalState(), IPlatformWindow::kNotModal) << "documents are never modal";
}

TEST(OffscreenWindow, AModalLoopRunsTheEventLoopUntilTheStateChanges)
{
    OffscreenShown dialog(UWindow::kModal);
    dialog.window->show();
    int ticks = 0;
    platform::EventLoop& loop = platform::EventLoop::current();
    // The timer is added before the modal state is entered, because that call does not return
    // until the state changes. The third tick, run from inside the nested loop, is what ends it.
    platform::EventLoop::SourceId timer = loop.addTimer(5, [&] {
        if (++ticks == 3)
            dialog.platform->setModalState(IPlatformWindow::kNotModal);
    });
    dialog.platform->setModalState(IPlatformWindow::kModalLoop);
    // The callback refers to locals of this test, so it is taken off the thread's loop before they
    // go out of scope.
    loop.remove(timer);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(dialog.platform->getModalState(), IPlatformWindow::kNotModal);
}

TEST(OffscreenWindow, ScrollMovesPixelsAndInvalidatesWhatItUncovers)
{
    OffscreenShown shown;
    shown.window->show();
    shown.platform->update();
    shown.window->setBackground(UBrush(UColor(kBluePixel)));
    Rect band(0, 0, 100, 10);
    // Fills the top ten rows with the new blue straight away, leaving the rest red, so that the
    // scroll has a recognizable band to move.
    shown.platform->eraseRect(&band);
    // Moves the content down by 20 rows: row 25 now shows what was in blue row 5, and row 35 what
    // was in red row 15. Rows 0 to 19 have no source and become pending.
    shown.platform->scroll(Rect(0, 0, 100, 60), 0, 20);
    EXPECT_EQ(shown.pixel(50, 25), kBluePixel) << "the blue band moved down";
    EXPECT_EQ(shown.pixel(50, 35), kRedPixel);
    EXPECT_EQ(shown.platform->getPendingUpdates(), std::vector<Rect> { Rect(0, 0, 100, 20) });
}

TEST(OffscreenWindow, TheThreadTopWindowIsTheOwnerOfTheFrontToolWindow)
{
    // Requires that no earlier test left a tool window showing on this thread.
    EXPECT_EQ(findThreadTopWindow(), nullptr);
    OffscreenShown document;
    document.window->show();
    EXPECT_EQ(findThreadTopWindow(), nullptr) << "a document is no tool window";
    OffscreenShown popup(UWindow::kPopup, URect(0, 0, 50, 50), document.window);
    popup.window->show();
    // The popup itself is not the answer: the search finds it at the front and returns the handle
    // of the document that owns it.
    EXPECT_EQ(findThreadTopWindow(), document.platform->getSystemHandle());
    popup.window->hide();
    EXPECT_EQ(findThreadTopWindow(), nullptr);
}

TEST(OffscreenWindow, AWindowWithoutAnOwnerIsOwnedByTheThreadTopWindowOnlyInsideAPlugIn)
{
    OffscreenShown document;
    document.window->show();
    OffscreenShown floating(UWindow::kFloating, URect(0, 0, 50, 50), document.window);
    // With this tool window shown, the document is the thread's top window, which is what the
    // cases below expect as the default owner.
    floating.window->show();
    OffscreenShown child(UWindow::kChild, URect(0, 0, 20, 20), document.window);
    OffscreenShown ownedByChild(UWindow::kModal, URect(0, 0, 30, 30), child.window);
    EXPECT_EQ(ownedByChild.platform->getOwnerWindow(), document.platform) << "a child owner stands for its top window";

    // None of these windows names an owner, so the expected one follows from the mode, the type
    // and the style alone. A null entry means that the thread's top window must not be taken.
    struct Case {
        int32 mode;
        int32 type;
        uint32 style;
        OffscreenWindow* owner;
    } cases[] = {
        { IViewApplication::kPlugIn, UWindow::kModal, 0, document.platform },
        { IViewApplication::kPlugIn, UWindow::kFloating, 0, document.platform },
        { IViewApplication::kPlugIn, UWindow::kDesktop, 0, nullptr },
        { IViewApplication::kPlugIn, UWindow::kFull, UWindow::kNoActivate, nullptr },
        { IViewApplication::kFrameOwned, UWindow::kModal, 0, nullptr },
    };
    for (const Case& c : cases) {
        // The application mode must be in force when the platform window is made, and it ends with
        // each round so that the next case starts fresh.
        WindowModeApplication application(c.mode);
        OPtr<TestWindow> window = adoptRef(new TestWindow(c.type, URect(0, 0, 40, 40), c.style));
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        auto* platform = static_cast<OffscreenWindow*>(CmObject::fromInterface(made));
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->getOwnerWindow(), c.owner) << "mode " << c.mode << " type " << c.type;
    }
}

TEST(OffscreenWindow, AnAnimatedWindowFadesInToItsOpacityFromTheLoopUnlessTheAnimationIsOff)
{
    constexpr int32 kFadeTime = 60;
    // The animation setting is static and applies to windows of every test, so the default time
    // and blend are set again at the end.
    OffscreenWindow::setShowAnimation(OffscreenWindow::kBlendAnimation, kFadeTime);
    OffscreenShown plain;
    plain.window->show();
    EXPECT_EQ(plain.platform->getShownOpacity(), 1.0F) << "a window that is not animated appears at once";

    OPtr<TestWindow> animated = adoptRef(new TestWindow(UWindow::kDocument, URect(0, 0, 40, 40), UWindow::kAnimated));
    // The first show is needed only to have a platform window made. The opacity is then lowered,
    // and hiding and showing again starts the fade that is measured.
    animated->show();
    auto* platform = static_cast<OffscreenWindow*>(CmObject::fromInterface(animated->getPlatformWindow()));
    ASSERT_NE(platform, nullptr);
    platform->setOpacity(0.5F);
    animated->hide();
    animated->show();
    EXPECT_EQ(platform->getShownOpacity(), 0.0F) << "it starts transparent";
    std::vector<float> seen;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Samples the opacity after each turn of the loop. The number of steps depends on timing, so
    // the checks cover only the final value and that no step went above 0.5.
    while (platform->getShownOpacity() < 0.5F && std::chrono::steady_clock::now() < deadline) {
        platform::EventLoop::current().runOnce(100);
        seen.push_back(platform->getShownOpacity());
    }
    EXPECT_EQ(platform->getShownOpacity(), 0.5F) << "it ends at the window's opacity";
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](float opacity) { return opacity <= 0.5F; }));

    OffscreenWindow::setShowAnimation(0, kFadeTime);
    animated->hide();
    animated->show();
    EXPECT_EQ(platform->getShownOpacity(), 0.5F) << "without the blend it appears at once";
    OffscreenWindow::setShowAnimation(OffscreenWindow::kBlendAnimation, OffscreenWindow::kDefaultAnimationTime);
    animated->closeNow();
}

TEST(OffscreenWindow, ACloneIsRefused)
{
    OffscreenShown shown;
    EXPECT_EQ(shown.platform->clone(), nullptr);
}

namespace {

// An overlay that counts the drawings asked of it.
class OverlayWindow : public TestWindow {
public:
    OverlayWindow()
        : TestWindow(UWindow::kOverlay, URect(0, 0, 20, 20))
    {
    }
    bool draw(const URect&) override
    {
        ++draws;
        return true;
    }
    int draws = 0;
};

// Changes the layer's own pixels only. The window below shows them after the collector is told to
// redraw, so callers must follow this with a redraw.
void fillLayer(IPlatformWindow* layered, uint32 argb)
{
    UOffscreen device(static_cast<UBitmap*>(layered->getLayeredDC()));
    device.setBrush(UBrush(UColor(argb)));
    device.fillRect(Rect(0, 0, 20, 20));
}

} // namespace

TEST(OffscreenWindow, AnOverlayCompositesItsLayerIntoTheWindowBelow)
{
    OffscreenShown below; // red, its client area at 10,20 on the screen
    ASSERT_TRUE(below.window->show());
    ASSERT_TRUE(paintFromTheLoop(below.platform));
    OPtr<OverlayWindow> overlay = adoptRef(new OverlayWindow);
    EXPECT_FALSE(createOverlayPlatformWindow(overlay, Rect(30, 40, 50, 60), nullptr)) << "an overlay needs a window below";
    OPtr<IPlatformWindow> layered = createOverlayPlatformWindow(overlay, Rect(30, 40, 50, 60), below.window->getPlatformWindow());
    ASSERT_NE(layered, nullptr);
    EXPECT_EQ(overlay->getFrame(), URect(30, 40, 50, 60));
    // The query hands back a counted reference, which the pointer adopts, so none is left over at
    // the end.
    OPtr<IRedrawCollector> collector = adoptRef(queryInterfaceOf<IRedrawCollector>(layered.get()));
    ASSERT_NE(collector, nullptr);

    layered->show(true);
    EXPECT_EQ(overlay->draws, 1) << "an overlay draws at once";
    EXPECT_EQ(below.pixel(25, 25), kRedPixel) << "an empty layer is transparent";

    fillLayer(layered, kBluePixel);
    collector->redraw(layered->getLayeredDC());
    // The overlay starts at 30, 40 on the screen and the client area below at 10, 20, so the layer
    // covers pixels 20 to 39 in both directions. The checks sit on both sides of these edges.
    EXPECT_EQ(below.pixel(20, 20), kBluePixel);
    EXPECT_EQ(below.pixel(39, 39), kBluePixel);
    EXPECT_EQ(below.pixel(19, 20), kRedPixel);
    EXPECT_EQ(below.pixel(40, 39), kRedPixel);

    // Collected: the drawings until the idle pass are composited once, in the pass.
    TestEventController controller;
    overlay->attributes().setInt(OffscreenLayeredWindow::kCollectRedraw, 1);
    fillLayer(layered, kGreenPixel);
    collector->redraw(layered->getLayeredDC());
    collector->redraw(layered->getLayeredDC());
    collector->redraw(below.platform->getBackBufferBitmap()); // not its layer: ignored
    EXPECT_EQ(below.pixel(20, 20), kBluePixel) << "not before the idle pass";
    // Two redraws of the layer registered one idle handler, not two.
    ASSERT_EQ(controller.idleHandlers.size(), 1U);
    FMessage idle("Idle");
    // Runs the idle pass by hand. The handler composites the layer and takes itself off the list,
    // as the empty list afterwards shows.
    controller.idleHandlers.front()->handleMessage(idle);
    EXPECT_EQ(below.pixel(20, 20), kGreenPixel);
    EXPECT_TRUE(controller.idleHandlers.empty());

    // Hidden, the overlay gives the window below its own pixels back.
    layered->show(false);
    // Hiding does not restore the pixels itself: the area becomes pending in the window below,
    // which must paint it from the loop.
    ASSERT_TRUE(paintFromTheLoop(below.platform));
    EXPECT_EQ(below.pixel(20, 20), kRedPixel);
}
