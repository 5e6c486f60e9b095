/*
 * Checks the application's tool-tip handler from a mouse move to the tip on screen, and beside it
 * the modifier markup, the native tip window and the key spy. The fixture sends mouse moves into a
 * window; the handler finds the view and either gives its plain text to the platform window or,
 * when its key has an item in the table, lets the view maker build an extended tip for a popup.
 * Time comes from a stepped clock, so delays can be checked to the tick. The handler, alert
 * handlers and monitors are reached through static calls, so cases put back the delays, handlers
 * and monitors they change.
 */
#include "base/core/runtime/Alert.h"
#include "base/runtime/idle/IIdleClock.h"
#include "ui/application/events/UEventHandlerRegistry.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/application/tooltips/ITipExViewMaker.h"
#include "ui/application/tooltips/ModifierMarkup.h"
#include "ui/application/tooltips/TipExSpy.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UToolTipWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

using AppTest::ApplicationFixture;

// Time stands still until a case sets now or something sleeps, so the result does not depend on
// how fast the machine is.
class TipStepClock : public IIdleClock {
public:
    int32 ticks() override { return int32(now); }
    // Sleeping just moves the time on, so code that waits returns at once.
    void sleep(int32 milliseconds) override { now += uint32(milliseconds); }
    uint32 now = 1000;
};

// Makes every extended tip a plain base view of 120 x 40, and counts them.
class CountingTipViewMaker final : public ITipExViewMaker {
public:
    // The item is noted without taking a reference; last is good for comparing addresses, not for
    // keeping the item alive.
    OPtr<UView> createTipExView(UView*, UTipExItem* item) override
    {
        ++made;
        last = item;
        return adoptRef<UView>(new UBaseView(URect(0, 0, 120, 40), 0, u"tip"));
    }
    int32 made = 0;
    UTipExItem* last = nullptr;
};

// A shown document window at (100, 100) of 400 x 300 on the headless desktop, watched by
// the application's tool-tip handler, with a fake tip view maker.
struct ToolTipFixture : ::testing::Test {
    ToolTipFixture()
    {
        application.application.createDefaultSchemes();
        // The idle pass and the handler work with the fixture's own clock and maker, so the
        // destructor has to take both away before these members are destroyed.
        application.controller.getIdlePass().setClock(&clock);
        UToolTipHandler::setViewMaker(&maker);
        window = adoptRef(new AppTest::TestWindow(UWindow::kDocument, u"Tips"));
        window->setClientSize(UPoint(400, 300));
        window->show();
        window->setPosition(UPoint(100, 100));
    }
    ~ToolTipFixture() override
    {
        // The tip goes first, while its item and its owner view still exist. Emptying the table
        // then keeps this case's items from being found by the next one, and the window closes
        // after that.
        handler().hideTip(true);
        handler().getTable().removeAll();
        window->closeNow();
        UToolTipHandler::setViewMaker(nullptr);
        application.controller.getIdlePass().setClock(nullptr);
    }

    static UToolTipHandler& handler() { return *UToolTipHandler::instance(); }

    UView* addView(const URect& frame, const char16* tip, const char8* key = nullptr)
    {
        auto* view = new UView(frame, nullptr);
        view->setTooltip(tip);
        if (key)
            view->setTipexId(key);
        // The window takes over the reference from new. The returned pointer stays good until the
        // view is removed and released, and the case does not release it otherwise.
        window->addSubview(view);
        return view;
    }
    UTipExItem* addItem(const char8* id, int32 flags = 0)
    {
        auto* item = new UTipExItem(id);
        item->setTitle(String("Title of ").append(id));
        item->setFlags(flags, true);
        // The table takes the new item; the pointer returned serves for comparisons and further
        // setters until the fixture empties the table.
        handler().getTable().add(item);
        return item;
    }
    // The mouse moves to (x, y) in the window.
    void moveTo(int32 x, int32 y)
    {
        UPoint screen(x, y);
        window->windowToScreen(screen);
        // Set before the event goes out, so code that asks the platform for the mouse gets the
        // same point as the event carries, in screen coordinates.
        application.platform.mouse = screen;
        UWindow::dispatchMouseEvent(window, UWindow::kMouseMoved, UPoint(x, y), 0, 0);
    }
    // The tick is an absolute time, not a step. The clock is set first, so whatever is due by then
    // can run in the one platform tick that follows.
    void passAt(uint32 tick)
    {
        clock.now = tick;
        application.platform.tick();
    }
    std::u16string nativeTip(UView* view)
    {
        auto* platform = static_cast<OffscreenWindow*>(CmObject::fromInterface(window->getPlatformWindow()));
        const char16* text = platform->getToolTip(view);
        return text ? text : u"<none>";
    }

    // Declared first and therefore destroyed last, after the window, the maker and the clock.
    ApplicationFixture application;
    TipStepClock clock;
    CountingTipViewMaker maker;
    OPtr<AppTest::TestWindow> window;
};

using ToolTips = ToolTipFixture;

TEST_F(ToolTips, TheApplicationMakesOneHandlerThatWatchesEveryWindow)
{
    // An assertion, because handler() below dereferences the instance.
    ASSERT_TRUE(UToolTipHandler::instance());
    EXPECT_EQ(UToolTipHandler::makeInstance(), UToolTipHandler::instance());
    EXPECT_TRUE(handler().isEnabled());
    EXPECT_STREQ(handler().getClassName(), "UToolTipHandler");
}

TEST_F(ToolTips, PlainTipsShowTheViewsTextAndFallBackFromAMissingItem)
{
    UView* plain = addView(URect(10, 10, 60, 40), u"Volume");
    UView* keyed = addView(URect(70, 10, 120, 40), u"Pan", "NoSuchItem");
    UView* silent = addView(URect(130, 10, 180, 40), nullptr);

    moveTo(20, 20);
    EXPECT_EQ(handler().getOwnerView(), plain);
    EXPECT_EQ(nativeTip(plain), u"Volume");
    moveTo(80, 20);
    EXPECT_EQ(handler().getOwnerView(), keyed) << "a key without an item falls back to the plain text";
    EXPECT_EQ(nativeTip(keyed), u"Pan");
    EXPECT_EQ(nativeTip(plain), u"<none>") << "the previous tip was removed";
    // The silent view has neither text nor key, so reaching it leaves no owner and takes the tip
    // of the view before it away.
    moveTo(140, 20);
    EXPECT_EQ(handler().getOwnerView(), nullptr);
    EXPECT_EQ(nativeTip(silent), u"<none>");
    EXPECT_EQ(nativeTip(keyed), u"<none>");
}

TEST_F(ToolTips, PlainTipTextsExpandTheModifierMarkup)
{
    UView* zoom = addView(URect(10, 10, 60, 40), u"Zoom [CTRL CLICK]");
    moveTo(20, 20);
    EXPECT_EQ(nativeTip(zoom), u"Zoom <Ctrl Click>");
}

TEST(ModifierMarkup, OnlyTheFirstGroupWithAModifierWordChanges)
{
    struct Case {
        const char16* text;
        const char16* expected;
        bool changed;
    };
    // A changed group gets angle brackets and capitalised words. In "Solo [ALT] [SHIFT]" the work
    // stops after the first match. "[1-8]" holds no modifier word, "[CTRL" is never closed, the
    // "]" in "After ] [CTRL" comes too early to close anything, and in "Later [x] CTRL" the word
    // stands outside the brackets.
    const Case cases[] = {
        { u"Zoom [CTRL CLICK]", u"Zoom <Ctrl Click>", true },
        { u"Fine [shift]", u"Fine <Shift>", true },
        { u"Solo [ALT] [SHIFT]", u"Solo <Alt> [SHIFT]", true },
        { u"Both [SHIFT+CTRL]", u"Both <Shift+Ctrl>", true },
        { u"Bank [1-8]", u"Bank [1-8]", false },
        { u"Open [CTRL", u"Open [CTRL", false },
        { u"After ] [CTRL", u"After ] [CTRL", false },
        { u"Later [x] CTRL", u"Later [x] CTRL", false },
    };
    for (const Case& c : cases) {
        String text(c.text);
        // The text is changed in place and the result tells whether it was; rows with false must
        // come out exactly as they went in.
        EXPECT_EQ(expandModifierMarkup(text), c.changed) << std::u16string(c.text).size();
        EXPECT_EQ(std::u16string(text.wideText()), std::u16string(c.expected));
    }
}

TEST_F(ToolTips, ExtendedTipsWaitTheDelayOnTheClockThenAFollowingOneComesAtOnce)
{
    UView* first = addView(URect(10, 10, 110, 110), nullptr, "First");
    UView* second = addView(URect(200, 10, 300, 110), nullptr, "Second");
    UTipExItem* firstItem = addItem("First");
    UTipExItem* secondItem = addItem("Second");

    // The delay runs from entering the view at 5000: at 5499 nothing has been made, at 5500 the
    // tip is there, which makes the delay 500 ticks.
    clock.now = 5000;
    moveTo(20, 20);
    EXPECT_EQ(handler().getOwnerView(), first);
    EXPECT_EQ(handler().getCurrentItem(), firstItem);
    EXPECT_TRUE(handler().isTipPending());
    EXPECT_EQ(nativeTip(first), u"<none>") << "no native tip for an extended one";
    moveTo(25, 25);
    passAt(5499);
    EXPECT_EQ(maker.made, 0) << "moving inside the view does not restart the delay";
    passAt(5500);
    EXPECT_EQ(maker.made, 1);
    // Held by a smart pointer because the popup is looked at once more at the end, after the
    // second tip has replaced it.
    IPtr<UPopupWindow> popup = handler().getTipPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->getStyle() & UWindow::kNoActivate);
    EXPECT_EQ(popup->getAutoCloseTimeout(), UToolTipHandler::kAutoCloseTimeout);
    EXPECT_FALSE(handler().isTipPending());

    // No tick is passed here: the second tip has to come within the mouse move itself, because the
    // first is still open.
    moveTo(210, 20);
    EXPECT_EQ(handler().getOwnerView(), second);
    EXPECT_EQ(maker.made, 2) << "a tip follows an open one without the delay";
    EXPECT_EQ(maker.last, secondItem);
    EXPECT_TRUE(popup->isClosing());
}

TEST_F(ToolTips, TheMouseWithinTwentyPixelsOfTheTipKeepsIt)
{
    // The tip opens at (30, 30) of the window, 120 x 40: near it up to x = 169.
    addView(URect(10, 10, 110, 110), nullptr, "Near");
    UView* other = addView(URect(160, 10, 300, 200), u"Other");
    addItem("Near");
    // With no delay the tip opens during moveTo, so the case needs no clock steps.
    handler().setDelay(0);
    moveTo(20, 20);
    UPopupWindow* popup = handler().getTipPopup();
    ASSERT_TRUE(popup);
    UPoint size;
    popup->getClientSize(size);
    // The limits below are worked out from this size, so another size would make them meaningless.
    ASSERT_EQ(size, UPoint(120, 40));

    // The tip covers x from 30 to 149, and 149 + 20 = 169 is the last column that counts as near.
    // At 170 the tip goes, and the other view, which starts at 160, gets its own. The height of 50
    // lies within the tip's rows, so x alone decides.
    moveTo(169, 50);
    EXPECT_EQ(handler().getTipPopup(), popup) << "over another tip's view, still near";
    moveTo(170, 50);
    EXPECT_EQ(handler().getTipPopup(), nullptr);
    EXPECT_EQ(handler().getOwnerView(), other);
    EXPECT_EQ(nativeTip(other), u"Other");
    handler().setDelay(UToolTipHandler::kShowDelay);
}

TEST_F(ToolTips, ATipStartsAtTheBottomOfControlsAndLowViewsElseBelowTheMouse)
{
    struct Case {
        bool control;
        URect frame;
        UPoint mouse;
        UPoint expected; // in window coordinates
    };
    // The plain start is 10 right of and below the mouse: (50, 50) gives (60, 60). From (205, 205)
    // that would be (215, 215), but x is held at 200, 10 short of the right edge, and y at the
    // bottom, 210. The view 29 high and the control put y at their bottom, 39 and 210, while x
    // still follows the mouse.
    const Case cases[] = {
        { false, URect(10, 10, 210, 210), UPoint(50, 50), UPoint(60, 60) },
        { false, URect(10, 10, 210, 210), UPoint(205, 205), UPoint(200, 210) },
        { false, URect(10, 10, 210, 39), UPoint(50, 20), UPoint(60, 39) },
        { true, URect(10, 10, 210, 210), UPoint(50, 50), UPoint(60, 210) },
    };
    handler().setDelay(0);
    addItem("Placed");
    for (const Case& c : cases) {
        UView* view = c.control ? new UControl(c.frame, nullptr, nullptr, 0) : new UView(c.frame, nullptr);
        view->setTipexId("Placed");
        window->addSubview(view);
        moveTo(c.mouse.x, c.mouse.y);
        UPopupWindow* popup = handler().getTipPopup();
        ASSERT_TRUE(popup);
        UPoint position;
        popup->getPosition(position);
        UPoint expected = c.expected;
        // The popup reports its position on the screen, so the expected point is converted before
        // comparing.
        window->windowToScreen(expected);
        EXPECT_EQ(position.x, expected.x) << c.mouse.x;
        EXPECT_EQ(position.y, expected.y) << c.mouse.y;
        // Starts the next row afresh: without an open tip, and without this view, whose frame
        // overlaps the next one. Removing hands the reference back, so the release is the case's
        // duty.
        handler().hideTip(true);
        window->removeSubview(view);
        view->release();
    }
    handler().setDelay(UToolTipHandler::kShowDelay);
}

TEST_F(ToolTips, AClickHidesTheTipUntilTheMouseReachesAnotherTip)
{
    UView* volume = addView(URect(10, 10, 60, 40), u"Volume");
    UView* pan = addView(URect(70, 10, 120, 40), u"Pan");
    moveTo(20, 20);
    EXPECT_EQ(nativeTip(volume), u"Volume");
    UWindow::dispatchMouseEvent(window, UWindow::kMousePressed, UPoint(20, 20), IViewEventController::kPrimaryButton, 0);
    UWindow::dispatchMouseEvent(window, UWindow::kMouseReleased, UPoint(20, 20), 0, 0);
    EXPECT_EQ(nativeTip(volume), u"<none>");
    // Still over the volume view, so the handler sees no change of tip; it takes the move to the
    // pan view to end the silence.
    moveTo(22, 22);
    EXPECT_EQ(nativeTip(volume), u"<none>") << "the same tip stays hidden";
    moveTo(80, 20);
    EXPECT_EQ(nativeTip(pan), u"Pan");
}

TEST_F(ToolTips, ALinkOnlyTipGoesWhenTheMouseReachesIt)
{
    addView(URect(10, 10, 60, 40), nullptr, "LinkOnly");
    UTipExItem* item = addItem("LinkOnly", UTipExItem::kLinkOnly);
    item->setLink(String("page.htm"));
    handler().setDelay(0);
    moveTo(20, 20);
    UPopupWindow* popup = handler().getTipPopup();
    ASSERT_TRUE(popup);
    // Passing the popup itself as the view under the mouse stands for the mouse reaching the tip,
    // with no need to work out where it opened.
    handler().onMouseMove(popup);
    EXPECT_EQ(handler().getTipPopup(), nullptr);
    EXPECT_EQ(handler().getOwnerView(), nullptr);
    handler().setDelay(UToolTipHandler::kShowDelay);
}

TEST_F(ToolTips, AHiddenOrDestroyedOwnerTakesItsTipAlong)
{
    UView* volume = addView(URect(10, 10, 60, 40), u"Volume");
    moveTo(20, 20);
    ASSERT_EQ(handler().getOwnerView(), volume);
    // The owner is dropped by the hiding itself; no mouse move follows before the check.
    volume->hide();
    EXPECT_EQ(handler().getOwnerView(), nullptr);

    UView* pan = addView(URect(70, 10, 120, 40), u"Pan");
    moveTo(80, 20);
    ASSERT_EQ(handler().getOwnerView(), pan);
    // Removal alone has to clear the owner, as the view is still alive on the reference handed
    // back to the case. The move to (90, 20) then goes over its old place before the release, and
    // the one to (80, 20) after it.
    window->removeSubview(pan);
    EXPECT_EQ(handler().getOwnerView(), nullptr);
    moveTo(90, 20);
    pan->release();
    moveTo(80, 20);
    EXPECT_EQ(handler().getOwnerView(), nullptr) << "no dangling owner (ASan)";
}

TEST_F(ToolTips, TheTipPopupClosingByItselfKeepsTheOwner)
{
    UView* view = addView(URect(10, 10, 60, 40), nullptr, "Closing");
    addItem("Closing");
    handler().setDelay(0);
    moveTo(20, 20);
    UPopupWindow* popup = handler().getTipPopup();
    ASSERT_TRUE(popup);
    // The popup is closed behind the handler's back. The handler forgets the popup but remembers
    // the owner, and that memory is why the next move inside the view makes no second tip.
    popup->closeNow();
    EXPECT_EQ(handler().getTipPopup(), nullptr);
    EXPECT_EQ(handler().getOwnerView(), view);
    moveTo(22, 22);
    EXPECT_EQ(maker.made, 1) << "the same tip does not come back";
    handler().setDelay(UToolTipHandler::kShowDelay);
}

TEST_F(ToolTips, DisablingHidesTheTipAndStopsWatching)
{
    UView* volume = addView(URect(10, 10, 60, 40), u"Volume");
    handler().setEnabled(false);
    moveTo(20, 20);
    EXPECT_EQ(nativeTip(volume), u"<none>");
    handler().setEnabled(true);
    // Goes to a new point so that the handler, now watching again, gets a move to act on.
    moveTo(22, 22);
    EXPECT_EQ(nativeTip(volume), u"Volume");
}

TEST_F(ToolTips, TheNativeTipWindowWrapsAtHalfTheMonitorAndClosesItself)
{
    UApplicationSchemes::setUpSchemes();
    // One monitor 400 wide makes the wrap width 200. The point (-10, 10) lies on no monitor, so
    // the fixed width applies there.
    PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 400, 300) });
    EXPECT_EQ(UToolTipWindow::wrapWidthAt(UPoint(10, 10)), 200);
    EXPECT_EQ(UToolTipWindow::wrapWidthAt(UPoint(-10, 10)), UToolTipWindow::kWrapWidthOffMonitors);

    // The time stays at 2000 while the tip is made and shown twice, so it is due to close at
    // exactly 2000 + kHideAfter.
    clock.now = 2000;
    OPtr<UToolTipWindow> tip = adoptRef(new UToolTipWindow(
        u"Drag & drop the channel strip to another bank while holding the mouse button", UPoint(20, 30)));
    UPoint size;
    tip->getClientSize(size);
    EXPECT_LE(size.x, 200);
    EXPECT_GT(size.y, 30) << "wrapped over several lines";
    tip->show();
    EXPECT_TRUE(tip->getStyle() & UWindow::kNoActivate);
    EXPECT_EQ(handler().getOwnerView(), nullptr);
    UView* volume = addView(URect(10, 10, 60, 40), u"Volume");
    moveTo(20, 20);
    // Shown a second time, now with another tip up, to see that the handler leaves that tip's
    // owner alone.
    tip->show();
    EXPECT_EQ(handler().getOwnerView(), volume) << "a tip window showing hides no tip";

    OPtr<UBitmap> picture = tip->createSnapshot(false);
    ASSERT_TRUE(picture);
    const UColor back = tip->getScheme()->getColor(UScheme::kTooltipBack);
    int32 textPixels = 0;
    {
        // The inner scope ends the pixel access before the picture is handed to the golden
        // comparison.
        BitmapPixelAccess pixels(picture->getImage(), Graphics::kLockPremultiplied);
        // A pixel takes four bytes, so row(1) + 4 is the pixel at (1, 1), expected to be bare
        // background.
        EXPECT_EQ(pixels.argb(pixels.row(1) + 4), back.getArgb());
        EXPECT_EQ(back.getArgb(), 0xFFFFFFE1u);
        // The lowest byte of an ARGB value is blue. The background has 0xE1 there, well above
        // 0x80, so the sum counts dark pixels and leaves the background out.
        for (int32 y = 0; y < size.y; ++y) {
            for (int32 x = 0; x < size.x; ++x)
                textPixels += (pixels.argb(pixels.row(y) + x * 4) & 0xFF) < 0x80;
        }
    }
    EXPECT_GT(textPixels, 100) << "the text is drawn in the dark tip colour";
    ViewTests::expectGoldenPicture(*picture, QM_TOOLTIP_GOLDEN_DIR, "native-tip", 60, 40);

    // One tick before the time is up the tip must still be open; on the tick itself it closes.
    passAt(2000 + UToolTipWindow::kHideAfter - 1);
    EXPECT_FALSE(tip->isClosing());
    passAt(2000 + UToolTipWindow::kHideAfter);
    EXPECT_TRUE(tip->isClosing());
    PlatformScreen::setHeadlessMonitors({});
}

// Global because the alert handler is a plain function with no place for a case's own data. The
// case clears it before use.
std::vector<std::u16string> g_spyAlerts;

void recordSpyAlert(const char16* text)
{
    g_spyAlerts.push_back(text ? text : u"");
}

// An alert box whose user presses the second button.
int32 pressCopy(const char16*, int32, const char16*, const char16* title2, const char16*, bool*)
{
    // A missing title is treated as an empty one, so a box without a second button fails the check
    // instead of reading through null.
    EXPECT_EQ(std::u16string(title2 ? title2 : u""), u"Copy");
    return 2;
}

TEST_F(ToolTips, TheSpyTakesCtrlAltF1OverAWindowAndTellsTheKey)
{
    AlertHandler saved = setAlertHandler(recordSpyAlert);
    g_spyAlerts.clear();
    addView(URect(10, 10, 60, 40), u"Volume");
    addView(URect(70, 10, 120, 40), nullptr, "Mixer/Pan");
    TipExSpy spy;
    const UKeyCode spyKey(0, UKeyCode::kF1Key, UKeyCode::kCtrl | UKeyCode::kAlt);
    EXPECT_FALSE(spy.onKey(spyKey)) << "no window under the mouse";

    moveTo(20, 20);
    // The modifiers have to match exactly: Ctrl alone is too few, and Shift on top of Ctrl and Alt
    // is one too many.
    EXPECT_FALSE(spy.onKey(UKeyCode(0, UKeyCode::kF1Key, UKeyCode::kCtrl)));
    EXPECT_FALSE(spy.onKey(UKeyCode(0, UKeyCode::kF1Key, UKeyCode::kCtrl | UKeyCode::kAlt | UKeyCode::kShift)));
    EXPECT_TRUE(spy.onKey(spyKey));
    ASSERT_EQ(g_spyAlerts.size(), 1u);
    EXPECT_EQ(g_spyAlerts[0], u"No TipEx") << "a tooltip is no tip key";

    // A known text in the clipboard beforehand shows whether the spy has written to it.
    TextClipboard::setText(u"kept");
    moveTo(80, 20);
    EXPECT_TRUE(spy.onKey(spyKey));
    // Starts after the alert already checked. There may be no further one; those that did arrive
    // must tell the key.
    for (size_t i = 1; i < g_spyAlerts.size(); ++i)
        EXPECT_EQ(g_spyAlerts[i], u"TipExID: Mixer/Pan") << "a key is shown with its own buttons";
    EXPECT_EQ(TextClipboard::getText(), u"kept") << "only the Copy button copies";
    setAlertHandler(saved);

    // From here the box is answered with Copy. The mouse is still over the second view, and what
    // lands in the clipboard is the bare key, without the "TipExID: " in front.
    AlertBoxHandler previousBox = setAlertBoxHandler(pressCopy);
    EXPECT_TRUE(spy.onKey(spyKey));
    setAlertBoxHandler(previousBox);
    EXPECT_EQ(TextClipboard::getText(), u"Mixer/Pan");
}

TEST(TipExSpyInstall, OneSpyJoinsTheGlobalHandlers)
{
    // The registry may not exist before the first install, which counts as no handlers. Comparing
    // with this number keeps handlers registered earlier out of the result.
    int32 before = UEventHandlerRegistry::instance() ? UEventHandlerRegistry::instance()->countHandlers() : 0;
    installTipExSpy();
    installTipExSpy();
    ASSERT_TRUE(UEventHandlerRegistry::instance());
    EXPECT_EQ(UEventHandlerRegistry::instance()->countHandlers(), before + 1);
}

} // namespace
} // namespace Quillmark
