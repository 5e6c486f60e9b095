/*
 * Tests the key handling, limits and timeouts of a popup in which a number is typed. A test opens
 * a popup on a fresh integer value, sends keys through the application controller's dispatch and
 * reads the value and the accepted state. The value changes with each digit as it is typed, while
 * acceptance is a separate result that comes with Return, Enter or the timer. Timer ticks are sent
 * by hand, so no test waits for real time. Keys the popup does not use go on to the next handler.
 */
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/popups/UPopupInput.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/views/input/UKeyCode.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

// A key handler registered before the popup's: it sees what the popup leaves.
struct LaterHandler : CmObject, IKeyHandler {
    QM_REFCOUNT_METHODS(CmObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IKeyHandler>(iid, this, obj))
            return kResultOk;
        return CmObject::queryInterface(iid, obj);
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        keys.push_back(key.character);
        return true;
    }
    bool onKeyUp(const UKeyCode&) override { return false; }
    std::vector<char16> keys;
};

// A number popup's key logic on an application controller; keys go through the
// controller's dispatch, the timer is fired by hand.
struct NumberPopup : ::testing::Test {
    // Each call replaces value and popup, so checks after a second open() refer to the newer popup
    // even while the earlier input object is still alive.
    OPtr<UPopupInput::NumberInput> open(int32 flags, int32 initial = UPopupInput::kInitialTimeout,
        int32 digit = UPopupInput::kDigitTimeout, int32 maximum = INT_MAX)
    {
        value = adoptRef(new UIntValue(0, maximum));
        popup = UPopupInput::createNumberPopup(value, u"Track", UPopupInput::kAskDisplayWidth);
        return adoptRef(new UPopupInput::NumberInput(value, popup, flags, initial, digit));
    }
    void type(const std::vector<UKeyCode>& keys)
    {
        for (const UKeyCode& key : keys)
            app.controller.dispatchKeyDown(key);
    }
    static UKeyCode digit(char16 c) { return UKeyCode(c, 0, 0); }
    static UKeyCode key(uint8 virtualKey) { return UKeyCode(0, virtualKey, 0); }
    // Hands the input the message that its timer would send, which makes the timeout happen at
    // once.
    static void fire(UPopupInput::NumberInput& input)
    {
        FMessage tick("Timer");
        input.handleMessage(tick);
    }

    AppTest::ApplicationFixture app;
    OPtr<UIntValue> value;
    OPtr<UPopupWindow> popup;
};

// A digit multiplies the number by ten and adds itself, on the main keys and the number pad alike:
// 1, 12, 123. Backspace and Delete both divide by ten, 123 to 12 to 1. Enter accepts and lets the
// popup go, so getPopup() is null afterwards.
TEST_F(NumberPopup, DigitsBuildTheNumberAndBackspaceTakesTheLastAway)
{
    OPtr<UPopupInput::NumberInput> input = open(0);
    type({ digit(u'1'), digit(u'2'), key(UKeyCode::kFirstPadKey + 3) });
    EXPECT_EQ(value->getValue(), 123);
    type({ key(UKeyCode::kBackspaceKey) });
    EXPECT_EQ(value->getValue(), 12);
    type({ key(UKeyCode::kDeleteKey) });
    EXPECT_EQ(value->getValue(), 1);
    type({ key(UKeyCode::kEnterKey) });
    EXPECT_TRUE(input->isAccepted());
    EXPECT_EQ(input->getPopup(), nullptr) << "closed and let go";
}

// The popup's row holds the caption and then the number display over the value, in the
// display mode and a bold font.
TEST_F(NumberPopup, TheNumberDisplayFollowsTheCaptionInTheDisplayModeAndABoldFont)
{
    OPtr<UPopupInput::NumberInput> input = open(0);
    UView* row = popup->getFirstSubview();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getFirstSubview()->isTypeOf("ULabel", false)) << "the caption first";
    ASSERT_TRUE(row->getLastSubview()->isTypeOf("UTextDisplay", false));
    auto* display = static_cast<UTextDisplay*>(row->getLastSubview());
    EXPECT_EQ(display->getValueObject(), value.get());
    EXPECT_EQ(display->getDisplayMode(), UTextDisplay::kDataFontMode);
    EXPECT_TRUE(display->getDrawFont().getStyle() & UFont::kBold);
}

TEST_F(NumberPopup, AcceptingFollowsTheAboveZeroFlag)
{
    struct Case {
        const char* name;
        int32 flags;
        std::vector<UKeyCode> keys;
        bool accepted;
        int32 number;
    };
    // With kAboveZero the value is disabled while the number is 0, and Return on a disabled value
    // does not accept, even after a digit was typed and taken back. Without the flag an untouched
    // 0 is accepted. Esc leaves the typed 7 in the value, so a caller has to ask isAccepted()
    // before using the number.
    const Case cases[] = {
        { "above zero, back to 0", UPopupInput::kAboveZero, { digit(u'1'), key(UKeyCode::kBackspaceKey), key(UKeyCode::kReturnKey) }, false, 0 },
        { "above zero, a digit", UPopupInput::kAboveZero, { digit(u'4'), key(UKeyCode::kReturnKey) }, true, 4 },
        { "untouched Return", 0, { key(UKeyCode::kReturnKey) }, true, 0 },
        { "Esc", 0, { digit(u'7'), key(UKeyCode::kEscapeKey) }, false, 7 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        OPtr<UPopupInput::NumberInput> input = open(row.flags);
        EXPECT_EQ(value->isEnabled(), !(row.flags & UPopupInput::kAboveZero));
        type(row.keys);
        EXPECT_EQ(input->isAccepted(), row.accepted);
        EXPECT_EQ(value->getValue(), row.number);
    }
}

TEST_F(NumberPopup, ADigitPastTheMaximumHoldsTheMaximum)
{
    OPtr<UPopupInput::NumberInput> input = open(0, UPopupInput::kInitialTimeout, UPopupInput::kDigitTimeout, 500);
    // The steps are 9, 99 and then 999, which is above 500 and is held at 500 rather than refused.
    type({ digit(u'9'), digit(u'9'), digit(u'9') });
    EXPECT_EQ(value->getValue(), 500);
    OPtr<UPopupInput::NumberInput> wide = open(0);
    // Nine nines still fit in an int, the tenth would not, and the eleventh arrives with the value
    // already at INT_MAX. The limit has to be applied without the product overflowing.
    type({ digit(u'9'), digit(u'9'), digit(u'9'), digit(u'9'), digit(u'9'), digit(u'9'), digit(u'9'), digit(u'9'),
        digit(u'9'), digit(u'9'), digit(u'9') });
    EXPECT_EQ(value->getValue(), INT_MAX) << "no overflow";
}

TEST_F(NumberPopup, TheTimerRunsTheInitialThenTheDigitTimeoutAndAccepts)
{
    // An initial timeout of 0 means no timer at all, so such a popup waits until a key closes it.
    OPtr<UPopupInput::NumberInput> none = open(0, 0);
    EXPECT_EQ(none->getTimer(), nullptr);

    OPtr<UPopupInput::NumberInput> input = open(UPopupInput::kAboveZero);
    ASSERT_NE(input->getTimer(), nullptr);
    EXPECT_EQ(input->getTimer()->getInterval(), UPopupInput::kInitialTimeout);
    type({ digit(u'5') });
    EXPECT_EQ(input->getTimer()->getInterval(), UPopupInput::kDigitTimeout);
    // Taking back a digit leaves 5 and returns the timer to the initial timeout, which gives time
    // to retype. The tick then accepts, because 5 is above zero, and stops the timer.
    type({ digit(u'6'), key(UKeyCode::kBackspaceKey) });
    EXPECT_EQ(input->getTimer()->getInterval(), UPopupInput::kInitialTimeout);
    fire(*input);
    EXPECT_TRUE(input->isAccepted());
    EXPECT_FALSE(input->getTimer()->isRunning());

    OPtr<UPopupInput::NumberInput> empty = open(UPopupInput::kAboveZero);
    fire(*empty);
    EXPECT_FALSE(empty->isAccepted()) << "the timer on a disabled value cancels";
}

TEST_F(NumberPopup, OtherKeysReachTheNextKeyHandler)
{
    LaterHandler later;
    // Handlers added later are asked first, so this one must be added before the popup opens to
    // receive what the popup leaves.
    app.controller.addKeyHandler(&later);
    {
        // The inner block ends the popup's input object, and its key handler with it, so the digit
        // 4 typed afterwards reaches the other handler.
        OPtr<UPopupInput::NumberInput> input = open(0);
        type({ digit(u'3'), digit(u'x'), UKeyCode(0, UKeyCode::kF1Key, 0) });
        EXPECT_EQ(value->getValue(), 3);
        EXPECT_EQ(later.keys, (std::vector<char16> { u'x', 0 }));
    }
    type({ digit(u'4') });
    EXPECT_EQ(later.keys.back(), u'4') << "the popup's handler went with it";
    // The handler is a local object, so it has to be taken off the controller before the test
    // returns.
    app.controller.removeKeyHandler(&later);
}

} // namespace
} // namespace Quillmark::ControlTests
