/*
 * Tests UPopupWindow on a test platform: time-outs, mouse rules, the modal run, nesting and popup
 * messages. A case sets the clock or sends mouse events straight to a window, then ticks the
 * platform so that idle work and posted closes run before it looks at isClosing(). The modal cases
 * can't do this from outside, because runModal() returns after its event loop has ended; they act
 * from the platform's onEvent callback and have to close the popup there. The fixture closes
 * leftover messages and takes its clock back after each case.
 */
#include "ui/application/popups/UPopupWindow.h"

#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/popups/UPopupWindowNesting.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

constexpr uint16 kPrimary = IViewEventController::kPrimaryButton;

// The idle pass's clock, set by the test.
class StepClock : public IIdleClock {
public:
    // The cast turns the upper half of the unsigned range negative: 0xFFFFFF00 reads as -256.
    int32 ticks() override { return int32(now); }
    // Moves the clock on instead of waiting, so a sleep in the idle pass takes no real time.
    void sleep(int32 milliseconds) override { now += uint32(milliseconds); }
    // Unsigned, so that counting past 0xFFFFFFFF wraps to 0, which is undefined for a signed
    // integer. The start of 1000 is the base of the deadlines below: a time-out of 300 set at once
    // is due at 1300.
    uint32 now = 1000;
};

struct PopupFixture : ::testing::Test {
    PopupFixture()
    {
        // The popups take their background brush and the message font from the scheme, so the
        // schemes come before the first popup.
        application.application.createDefaultSchemes();
        application.controller.getIdlePass().setClock(&clock);
    }
    ~PopupFixture() override
    {
        // The tick comes after the closes and before the clock is taken away, so its pass still
        // reads the test's time.
        closeMessages();
        application.platform.tick();
        // The clock is declared after the application and is therefore destroyed first; the idle
        // pass must let go of it here or it would keep a dangling pointer.
        application.controller.getIdlePass().setClock(nullptr);
    }

    // Closes the popup messages a case left open.
    void closeMessages()
    {
        // Searches from the start after each close, so no iterator is held while the window list
        // changes. The loop ends because a closed message is no longer found.
        while (UWindow* window = messageWindow())
            window->closeNow();
    }

    // Returns the first desktop window that carries the message attribute, or null if there is
    // none.
    static UWindow* messageWindow()
    {
        for (auto it = UDesktop::instance()->getWindows().newIterator(); !it->done();) {
            auto* window = static_cast<UWindow*>(static_cast<UView*>(it->next()));
            int64 marked = 0;
            // The presence of the attribute decides; the value read into marked is not looked at.
            if (window->attributes().getInt(UPopupWindow::kPopupMessageAttribute, marked))
                return window;
        }
        return nullptr;
    }

    // A shown popup at 100, 100 of 100 x 50.
    OPtr<UPopupWindow> shownPopup(uint32 popupFlags = 0)
    {
        // Left, top, right, bottom: 200 - 100 = 100 wide and 150 - 100 = 50 high.
        URect frame(100, 100, 200, 150);
        OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(&frame, 0, nullptr));
        // The flags go in before show(), so the popup has its rules from the moment it appears.
        // The caller's reference lets a case still ask isClosing() after the close.
        popup->setPopupFlags(popupFlags, true);
        popup->show();
        return popup;
    }

    // Jumps to an absolute time and ticks once; the times jumped over get no pass of their own.
    void passAt(uint32 tick)
    {
        clock.now = tick;
        application.platform.tick();
    }

    // The point is relative to the window: 10, 10 in the popup at 100, 100 is 110, 110 on the
    // screen, and -20 lies to the left of the popup.
    static bool send(UWindow* window, int32 type, int32 x, int32 y, uint16 buttons = 0)
    {
        return UWindow::dispatchMouseEvent(window, type, UPoint(x, y), buttons, 0);
    }

    ApplicationFixture application;
    StepClock clock;
};

using Popup = PopupFixture;
using PopupMessage = PopupFixture;

} // namespace

TEST_F(Popup, IsAPopupWindowThatMayBeKeptOnScreen)
{
    OPtr<UPopupWindow> popup = shownPopup();
    EXPECT_EQ(popup->getWindowType(), UWindow::kPopup);
    EXPECT_TRUE(popup->isTypeOf("UWindow", true));
    EXPECT_STREQ(popup->getClassName(), "UPopupWindow");
    ASSERT_TRUE(popup->getBackground());
    EXPECT_EQ(popup->getBackground()->getColor(), popup->getScheme()->getBrush(19).getColor());
    // Staying on screen is the default; the flag set next switches it off.
    EXPECT_TRUE(popup->keepOnScreen());
    popup->setPopupFlags(UPopupWindow::kMayLeaveScreen, true);
    EXPECT_FALSE(popup->keepOnScreen());

    popup->setAutoCloseTimeout(250);
    // The copy takes over both the time-out and the armed state, though it is not shown itself.
    OPtr<UPopupWindow> copy = adoptRef(static_cast<UPopupWindow*>(popup->clone()));
    EXPECT_EQ(copy->getAutoCloseTimeout(), 250);
    EXPECT_TRUE(copy->hasPopupFlags(UPopupWindow::kAutoCloseArmed));
    popup->closeNow();
}

TEST_F(Popup, TheTimeOutClosesOnTheFirstPassAtOrAfterTheDeadline)
{
    // Also across the wrap of the 32-bit tick.
    for (uint32 start : { 1000u, 0xFFFFFF00u }) {
        // A new popup for each round, as the one before is already closing.
        OPtr<UPopupWindow> popup = shownPopup();
        // Must come before setAutoCloseTimeout(), which counts from the current time. In the
        // second round the deadline is 0xFFFFFF00 + 300, which wraps to 44, and the two passes run
        // at 43 and 44.
        clock.now = start;
        popup->setAutoCloseTimeout(300);
        // An armed popup is in the desktop's list of idle views, through which it gets the passes
        // that check its deadline.
        EXPECT_TRUE(UDesktop::instance()->getIdleViews().containsIdentical(popup.get()));
        passAt(start + 299);
        EXPECT_FALSE(popup->isClosing()) << start;
        passAt(start + 300);
        EXPECT_TRUE(popup->isClosing()) << start;
    }
}

TEST_F(Popup, RestartingOrDisarmingTheTimeOut)
{
    OPtr<UPopupWindow> popup = shownPopup();
    popup->setAutoCloseTimeout(300);
    passAt(1200);
    popup->restartAutoClose();
    // The first deadline, 1300, has gone by, but the restart at 1200 moved it to 1500.
    passAt(1450);
    EXPECT_FALSE(popup->isClosing()) << "counted again from 1200";
    // A time-out of 0 disarms the popup and takes it off the idle list, so the late pass at 5000
    // can't close it.
    popup->setAutoCloseTimeout(0);
    EXPECT_FALSE(popup->hasPopupFlags(UPopupWindow::kAutoCloseArmed));
    EXPECT_FALSE(UDesktop::instance()->getIdleViews().containsIdentical(popup.get()));
    passAt(5000);
    EXPECT_FALSE(popup->isClosing());
    // With a time-out of 0 there is nothing to count, so a restart must not arm the popup again.
    popup->restartAutoClose();
    EXPECT_FALSE(popup->hasPopupFlags(UPopupWindow::kAutoCloseArmed));
    popup->closeNow();
}

TEST_F(Popup, StaysWhileTheMouseIsOverItWhenAskedTo)
{
    OPtr<UPopupWindow> popup = shownPopup(UPopupWindow::kStayWhileMouseOver);
    popup->setAutoCloseTimeout(300);
    send(popup, UWindow::kMouseMoved, 10, 10);
    // Stops the case here if the move did not register, since the popup would then have no reason
    // to stay.
    ASSERT_EQ(UDesktop::instance()->getMouseWindow(), popup.get());
    // 200 past the deadline of 1300; the mouse alone keeps the popup open.
    passAt(1500);
    EXPECT_FALSE(popup->isClosing());
    send(popup, UWindow::kMouseLeft, 0, 0);
    // The old deadline still holds once the mouse has left: the next pass closes the popup. A
    // fresh count of 300 from 1500 would have lasted until 1800.
    passAt(1510);
    EXPECT_TRUE(popup->isClosing());
}

TEST_F(Popup, ClickingOutsideAnArmedPopupDeactivatesIt)
{
    for (bool closesOnDeactivate : { false, true }) {
        OPtr<UPopupWindow> popup = shownPopup(closesOnDeactivate ? uint32(UPopupWindow::kCloseOnDeactivate) : 0u);
        // Far beyond the pass at 1010, so a close in this case comes from the click and not from
        // the time-out.
        popup->setAutoCloseTimeout(10000);
        // The armed popup answers true to a press outside its own area.
        EXPECT_TRUE(send(popup, UWindow::kMousePressed, -20, 10, kPrimary));
        send(popup, UWindow::kMouseReleased, -20, 10);
        passAt(1010);
        EXPECT_EQ(popup->isClosing(), closesOnDeactivate);
        // Says something in the second round, where the flag was set; in the first it was never
        // there.
        EXPECT_FALSE(popup->hasPopupFlags(UPopupWindow::kCloseOnDeactivate)) << "the rule is used once";
        popup->closeNow();
    }
}

TEST_F(Popup, ClosingOnAClickOrADoubleClick)
{
    struct Case {
        uint32 flags;
        bool doubleClick;
        bool closes;
    };
    // A double click without a flag does nothing, one click is enough for kCloseOnClick, and
    // kCloseOnDoubleClick needs the real double click. No time-out is set, so nothing else closes
    // the popup.
    for (const Case& c : { Case { 0, true, false }, Case { UPopupWindow::kCloseOnClick, false, true },
             Case { UPopupWindow::kCloseOnDoubleClick, false, false },
             Case { UPopupWindow::kCloseOnDoubleClick, true, true } }) {
        // Set before the press, because this is the platform's answer to whether a press is a
        // double click.
        application.platform.doubleClick = c.doubleClick;
        OPtr<UPopupWindow> popup = shownPopup(c.flags);
        send(popup, UWindow::kMousePressed, 10, 10, kPrimary);
        send(popup, UWindow::kMouseReleased, 10, 10);
        application.platform.tick();
        EXPECT_EQ(popup->isClosing(), c.closes) << c.flags << " " << c.doubleClick;
        popup->closeNow();
    }
}

TEST_F(Popup, HoverModeDisarmsInsideAndArmsHalfASecondOutside)
{
    OPtr<UPopupWindow> popup = shownPopup(UPopupWindow::kHoverMode);
    popup->setAutoCloseTimeout(300);
    // The platform's mouse is in screen coordinates and the event's point in window coordinates.
    // Both must name the same place: 110 - 100 = 10.
    application.platform.mouse = UPoint(110, 110);
    send(popup, UWindow::kMouseMoved, 10, 10);
    EXPECT_FALSE(popup->hasPopupFlags(UPopupWindow::kAutoCloseArmed));
    // 700 past the deadline that setAutoCloseTimeout() had set; entering the popup cancelled it.
    passAt(2000);
    EXPECT_FALSE(popup->isClosing());

    // Out and back within 500 ms: it stays.
    application.platform.mouse = UPoint(400, 400);
    send(popup, UWindow::kMouseMoved, 300, 300);
    EXPECT_TRUE(popup->hasPopupFlags(UPopupWindow::kAutoCloseArmed));
    EXPECT_EQ(popup->getAutoCloseTimeout(), UPopupWindow::kHoverTimeout);
    // The move out at 2000 set a deadline of 2500. Coming back at 2400 disarms it, so the pass at
    // 3000 leaves the popup open.
    passAt(2400);
    application.platform.mouse = UPoint(110, 110);
    send(popup, UWindow::kMouseMoved, 10, 10);
    passAt(3000);
    EXPECT_FALSE(popup->isClosing());

    // Out for 500 ms: it closes.
    application.platform.mouse = UPoint(400, 400);
    send(popup, UWindow::kMouseMoved, 300, 300);
    // Out again at 3000, so the deadline is 3500 and this pass is one tick short of it.
    passAt(3499);
    EXPECT_FALSE(popup->isClosing());
    passAt(3500);
    EXPECT_TRUE(popup->isClosing());
}

TEST_F(Popup, ModalRunTakesTheMouseWhileArmedAndRestoresTheModalFlag)
{
    OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(nullptr, 0, nullptr));
    popup->setAutoCloseTimeout(1000);
    // Set beforehand so that the case can see runModal() clear the flag for its run and put it
    // back afterwards.
    application.controller.setModalFlag(true);
    // Shows that the callback ran; without it the expectations inside could be skipped unnoticed.
    bool checked = false;
    application.platform.onEvent = [&] {
        checked = true;
        EXPECT_EQ(UPopupWindow::getRunningPopup(), popup.get());
        EXPECT_TRUE(popup->isShown());
        EXPECT_TRUE(popup->getStyle() & UWindow::kCloseOnEscape);
        EXPECT_TRUE(popup->hasPopupFlags(UPopupWindow::kCloseOnDeactivate));
        EXPECT_EQ(UDesktop::instance()->getCaptureWindow(), popup.get());
        EXPECT_FALSE(application.controller.isModal());
        // Ends the loop that called this callback, which lets runModal() return.
        EXPECT_TRUE(UPopupWindow::closeRunningPopup());
    };
    EXPECT_TRUE(UPopupWindow::runModal(popup));
    application.platform.onEvent = nullptr;
    EXPECT_TRUE(checked);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(UPopupWindow::getRunningPopup(), nullptr);
    EXPECT_EQ(UDesktop::instance()->getCaptureWindow(), nullptr);
    EXPECT_TRUE(application.controller.isModal());
    EXPECT_FALSE(UPopupWindow::closeRunningPopup());
    application.controller.setModalFlag(false);
}

TEST_F(Popup, EscapeEndsTheModalRun)
{
    OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(nullptr, 0, nullptr));
    int events = 0;
    application.platform.onEvent = [&] {
        if (++events == 1) {
            // The key counts as handled at once, but the close is posted, so the popup needs later
            // events to go away.
            EXPECT_TRUE(popup->onKeyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)));
            return;
        }
        application.platform.tick();
        // A way out if Escape fails: the popup is closed by hand at event 11, and the check on the
        // count then fails instead of the test hanging.
        if (events > 10)
            popup->closeNow();
    };
    EXPECT_TRUE(UPopupWindow::runModal(popup));
    application.platform.onEvent = nullptr;
    EXPECT_LE(events, 10) << "the posted close ended the loop";
}

TEST_F(Popup, ASecondModalPopupClosesBoth)
{
    OPtr<UPopupWindow> first = adoptRef(new UPopupWindow(nullptr, 0, nullptr));
    OPtr<UPopupWindow> second = adoptRef(new UPopupWindow(nullptr, 0, nullptr));
    // Starts as true, so that the false expected below can come from nowhere but the inner
    // runModal().
    bool secondAnswer = true;
    // Runs inside the first popup's loop. The second run is refused and closes its own popup as
    // well as the running one, while the outer call still returns true.
    application.platform.onEvent = [&] { secondAnswer = UPopupWindow::runModal(second); };
    EXPECT_TRUE(UPopupWindow::runModal(first));
    application.platform.onEvent = nullptr;
    EXPECT_FALSE(secondAnswer);
    EXPECT_TRUE(first->isClosing());
    EXPECT_TRUE(second->isClosing());
    EXPECT_EQ(UPopupWindow::getRunningPopup(), nullptr);
}

TEST_F(Popup, ANestedPopupKeepsTheOuterOneOpen)
{
    OPtr<UPopupWindow> outer = shownPopup(UPopupWindow::kCloseOnDeactivate);
    OPtr<UPopupWindow> inner = shownPopup();
    {
        // For its lifetime the nesting takes kCloseOnDeactivate off the outer popup, which would
        // otherwise close when the inner one becomes active.
        UPopupWindowNesting nesting(outer);
        EXPECT_FALSE(outer->hasPopupFlags(UPopupWindow::kCloseOnDeactivate));
        application.platform.onEvent = [&] {
            // Inside an outer popup the inner one is not registered as the running popup, unlike
            // in the second half of this case.
            EXPECT_EQ(UPopupWindow::getRunningPopup(), nullptr);
            EXPECT_TRUE(inner->hasPopupFlags(UPopupWindow::kCloseOnDeactivate));
            outer->onActivate(false);
            inner->closeNow();
        };
        EXPECT_TRUE(nesting.run(inner));
        application.platform.onEvent = nullptr;
    }
    // Gives a close posted by the deactivation the chance to run before the outer popup is
    // checked.
    application.platform.tick();
    EXPECT_FALSE(outer->isClosing());
    EXPECT_TRUE(outer->hasPopupFlags(UPopupWindow::kCloseOnDeactivate));
    outer->closeNow();

    // Outside a popup the nesting runs the popup as the modal popup.
    OPtr<UPopupWindow> alone = adoptRef(new UPopupWindow(nullptr, 0, nullptr));
    UPopupWindowNesting nesting(nullptr);
    application.platform.onEvent = [&] { EXPECT_TRUE(UPopupWindow::closeRunningPopup()); };
    EXPECT_TRUE(nesting.run(alone));
    application.platform.onEvent = nullptr;
    EXPECT_TRUE(alone->isClosing());
}

TEST_F(PopupMessage, ShowsTheTextCentredUntilClicked)
{
    UPopupWindow* popup = UPopupWindow::showMessage(u"Hello", 0);
    ASSERT_TRUE(popup);
    EXPECT_EQ(messageWindow(), popup);
    EXPECT_TRUE(popup->isShown());
    EXPECT_FALSE(popup->getStyle() & UWindow::kNoActivate);
    EXPECT_TRUE(popup->getStyle() & UWindow::kFrame);
    EXPECT_TRUE(popup->hasPopupFlags(UPopupWindow::kCloseOnDeactivate | UPopupWindow::kCloseOnClick));
    EXPECT_FALSE(popup->hasPopupFlags(UPopupWindow::kAutoCloseArmed));

    // A label sized to its text grows by 5 and 2 pixels on each side and is centred.
    ASSERT_EQ(popup->getSubviewCount(), 1);
    ASSERT_TRUE(popup->getFirstSubview()->isTypeOf("ULabel", false));
    auto* label = static_cast<ULabel*>(popup->getFirstSubview());
    Rect extent;
    UFont(label->getFont()).getStringExtent(u"Hello", extent);
    ASSERT_GT(extent.right, 0);
    // Five pixels left and right add 10 to the width, two above and below add 4 to the height: a
    // text of 40 x 12 gives 50 x 16.
    URect centred(0, 0, extent.right + 10, extent.bottom + 4);
    EXPECT_EQ(label->getFrame(), centred);
    EXPECT_EQ(label->getAlignment(), 0) << "centred both ways";
    EXPECT_EQ(label->getSizing(), ULabel::kAutoWidth | ULabel::kAutoHeight);
    EXPECT_EQ(std::u16string(label->getName().wideText()), u"Hello");
    // Moves the rectangle in place, so the same variable now holds the frame expected of the
    // popup.
    UDesktop::instance()->centerOnCurrentMonitor(centred);
    EXPECT_EQ(popup->getFrame(), centred);

    passAt(100000);
    EXPECT_FALSE(popup->isClosing()) << "no time-out";
    // Keeps the popup alive past the click that closes it; the plain pointer from showMessage()
    // holds no reference.
    IPtr<UPopupWindow> held(popup);
    send(popup, UWindow::kMousePressed, 5, 5, kPrimary);
    send(popup, UWindow::kMouseReleased, 5, 5);
    application.platform.tick();
    EXPECT_TRUE(held->isClosing());
    EXPECT_EQ(messageWindow(), nullptr);
}

TEST_F(PopupMessage, ASecondMessageClosesTheFirst)
{
    // Both are held, because the second call closes the first popup and the case still reads it
    // afterwards.
    IPtr<UPopupWindow> first = UPopupWindow::showMessage(u"One", 0);
    IPtr<UPopupWindow> second = UPopupWindow::showMessage(u"Two", 0);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isClosing());
    EXPECT_FALSE(second->isClosing());
    EXPECT_EQ(messageWindow(), second.get());
}

TEST_F(PopupMessage, AMessageWithADurationGoesByItself)
{
    IPtr<UPopupWindow> popup = UPopupWindow::showMessage(u"Saved", 1500);
    ASSERT_TRUE(popup);
    // A message with a duration does not take the activation, while one that waits for a click
    // does.
    EXPECT_TRUE(popup->getStyle() & UWindow::kNoActivate);
    // Shown at 1000 for 1500, so it is due at 2500 and still open one tick earlier.
    passAt(2499);
    EXPECT_FALSE(popup->isClosing());
    passAt(2500);
    EXPECT_TRUE(popup->isClosing());
}

TEST_F(PopupMessage, ColoursComeFromTheSchemeOrTheStoredPair)
{
    UScheme* scheme = viewApplication()->getDefaultScheme();
    ASSERT_TRUE(scheme);
    // Text colour first, then background. The pair must be set before the message is shown; the
    // font size still comes from the scheme.
    UPopupWindow::setMessageColors(UColor(0xFF0A141Eu), UColor(0xFFC8D2DCu));
    UPopupWindow* popup = UPopupWindow::showMessage(u"Tinted", 0);
    ASSERT_TRUE(popup);
    auto* label = static_cast<ULabel*>(popup->getFirstSubview());
    EXPECT_EQ(label->getFont().getColor(), UColor(0xFF0A141Eu));
    EXPECT_EQ(label->getFont().getSize(), scheme->getFont(8).getSize());
    ASSERT_TRUE(popup->getBackground());
    EXPECT_EQ(popup->getBackground()->getColor(), UColor(0xFFC8D2DCu));
}

TEST_F(PopupMessage, TheControllersMessageShowsOne)
{
    FMessage message("PopupMessage");
    message.setString16("Text", u"From afar");
    message.setInt("Duration", 0);
    EXPECT_EQ(application.controller.handleMessage(message), 1);
    // The controller's answer holds no pointer to the popup, so it is looked up on the desktop;
    // the fixture closes it.
    UWindow* shown = messageWindow();
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::u16string(shown->getFirstSubview()->getName().wideText()), u"From afar");
}
