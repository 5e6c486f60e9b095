#include "extension/panel/tests/KeypadPageTest.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/popups/NumKeyPopupWheelView.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/tests/support/SettingsFile.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/tests/GoldenPicture.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kWheelSecondsFormat = 1;

class WheelPage : public KeypadPageTest<NumKeyPopupWheelView> {
protected:
    void SetUp() override
    {
        KeypadPageTest::SetUp();
        panel.host.timeConversion().timeFormat().setImmediate(true);
        panel.host.transport();
        navigation = lookupHostService<IHostWheelValues>(&panel.host);
        ASSERT_NE(navigation, nullptr);
        panel.displayManager->setNavigation(navigation.get());
    }
    // The host's wheel values go before the harness that holds the host.
    void TearDown() override
    {
        held.clear();
        navigation = nullptr;
        KeypadPageTest::TearDown();
    }
    IValue* wheelValue(const char8* name)
    {
        IValue* value = nullptr;
        EXPECT_EQ(navigation->getValue(name, &value), kResultOk);
        held.push_back(adoptRef(value));
        return value;
    }
    void setFlag(const char8* name, bool on) { wheelValue(name)->setValueNotify(on ? 1 : 0, true); }
    void setDirect(const char16* text) { wheelValue(IHostWheelValues::kDirectTimeValue)->setTextNotify(text, false); }
    std::string direct() { return narrowText(valueText(wheelValue(IHostWheelValues::kDirectTimeValue))); }
    UBitmap& picture() { return *panel.frame->getBitmap()->getBitmap(); }

    OPtr<IHostWheelValues> navigation;
    std::vector<OPtr<IValue>> held;
};

// Without a mode that takes a typed value the keys are not taken and the popup stays closed;
// the page names the wheel's mode, the position giving way to a range selection.
TEST_F(WheelPage, OpensOnlyInADirectEntryModeAndNamesIt)
{
    start();
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedOff);
    EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedOff);
    EXPECT_EQ(popup->ledState(3), NumKeyPopup::kLedDark);
    setFlag("hZoomMode", true);
    EXPECT_FALSE(press(UKeyCode(u'5', UKeyCode::kNoKey, 0)));
    EXPECT_FALSE(popup->isOpen());

    struct Case {
        std::vector<const char8*> flags;
        const char16* title;
    };
    const std::vector<Case> cases {
        { { "posMode" }, u"Current Position" },
        { { "posMode", "rangeSelectMode" }, u"Select Start Position" },
        { { "eventFadeOut", "vScrollMode" }, u"Fade Out Position" },
    };
    for (const Case& c : cases) {
        for (const char8* name : c.flags)
            setFlag(name, true);
        EXPECT_FALSE(named(UKeyCode::kEscapeKey)) << "Escape does not open the popup";
        EXPECT_TRUE(named(UKeyCode::kReturnKey));
        ASSERT_TRUE(popup->isOpen());
        EXPECT_EQ(page->title(), std::u16string(c.title));
        EXPECT_EQ(page->time().durationMode(), std::string(c.flags[0]) == "eventFadeOut");
        named(UKeyCode::kEscapeKey);
        EXPECT_FALSE(popup->isOpen());
        finishFade();
        for (const char8* name : c.flags)
            setFlag(name, false);
    }
}

// Field entry of a time: the opening key cannot end or move, the first digit starts from the
// kind's defaults in the field the arrows last chose, a touch chooses a field, and Return
// commits the time's text.
TEST_F(WheelPage, FieldEntryOfATimeCommitsItsText)
{
    setFlag("posMode", true);
    setDirect(u"3.2.1.0");
    start();
    named(UKeyCode::kRightKey);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->target(), NumKeyPopupWheelView::kTimeTarget);
    EXPECT_EQ(page->time().field(0), 3);
    EXPECT_EQ(page->time().cursor(), 0) << "the opening key does not move";
    named(UKeyCode::kRightKey);
    EXPECT_EQ(page->time().cursor(), 1);
    named(UKeyCode::kEscapeKey);
    finishFade();
    EXPECT_EQ(direct(), "3.2.1.0") << "Escape commits nothing";

    type(u"4");
    EXPECT_EQ(narrowText(page->time().toString().wideText()), "1.4.1.0");
    UPoint third(32 + 394 + 10, 208 + 30);
    EXPECT_TRUE(popup->onMouseDown(third));
    EXPECT_EQ(page->time().cursor(), 2);
    type(u"3");
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(direct(), "1.4.3.0");
    EXPECT_FALSE(popup->isOpen());
}

// Field entry of a gain: two digits for the whole part, then the hundredths; "." moves on;
// "-" signs it; Return commits the value with the decimals it needs. The sign keys' LEDs
// show the sign.
TEST_F(WheelPage, FieldEntryOfAGainCommitsItsValue)
{
    setFlag("eventGain", true);
    setDirect(u"2.50");
    start();
    EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedDark);
    EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedDark);
    struct Case {
        const char16* keys;
        int64 whole;
        int64 hundredths;
        bool negative;
        const char8* committed;
    };
    const std::vector<Case> cases {
        { u"123", 12, 3, false, "12.03" },
        { u"1.5", 1, 5, false, "1.05" },
        { u"1.50", 1, 50, false, "1.5" },
        { u"-6", 6, 0, true, "-6.0" },
        { u"1.507", 1, 7, false, "1.07" },
    };
    for (const Case& c : cases) {
        type(c.keys);
        ASSERT_TRUE(popup->isOpen()) << narrowText(c.keys);
        EXPECT_EQ(page->target(), NumKeyPopupWheelView::kGainTarget);
        EXPECT_EQ(page->gain().whole, c.whole) << narrowText(c.keys);
        EXPECT_EQ(page->gain().hundredths, c.hundredths) << narrowText(c.keys);
        EXPECT_EQ(page->gain().negative, c.negative) << narrowText(c.keys);
        EXPECT_EQ(popup->ledState(1), c.negative ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
        EXPECT_EQ(popup->ledState(2), c.negative ? NumKeyPopup::kLedDark : NumKeyPopup::kLedLit);
        named(UKeyCode::kReturnKey);
        EXPECT_EQ(direct(), c.committed) << narrowText(c.keys);
        EXPECT_EQ(popup->ledState(1), NumKeyPopup::kLedDark);
        EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedDark);
        finishFade();
    }

    // Backspace drops the last digit and leaves room for one more; Delete clears the sign
    // and the value.
    setDirect(u"-7.25");
    type(u"1");
    EXPECT_FALSE(page->gain().negative) << "the first digit starts a fresh value";
    type(u"2");
    named(UKeyCode::kLeftKey);
    named(UKeyCode::kBackspaceKey);
    type(u"5");
    EXPECT_EQ(page->gain().whole, 15);
    type(u"-");
    named(UKeyCode::kDeleteKey);
    EXPECT_FALSE(page->gain().negative);
    EXPECT_EQ(page->gain().whole, 0);
    EXPECT_EQ(popup->ledState(2), NumKeyPopup::kLedLit);
}

// A gain's text: the sign of the text (also before a zero whole part), the first two digits
// after the point as hundredths; and the text committed.
TEST(WheelGainText, ReadsAndWritesTheHostText)
{
    struct Case {
        const char16* text;
        int64 whole;
        int64 hundredths;
        bool negative;
    };
    const std::vector<Case> cases {
        { u"1.25", 1, 25, false },
        { u"-12.03", 12, 3, true },
        { u"-0.5", 0, 50, true },
        { u"3", 3, 0, false },
        { u"1.257", 1, 25, false },
        { u"", 0, 0, false },
    };
    for (const Case& c : cases) {
        NumKeyPopupWheelView::GainEntry gain;
        NumKeyPopupWheelView::readGain(c.text, gain);
        EXPECT_EQ(gain.whole, c.whole) << narrowText(c.text);
        EXPECT_EQ(gain.hundredths, c.hundredths) << narrowText(c.text);
        EXPECT_EQ(gain.negative, c.negative) << narrowText(c.text);
    }
    NumKeyPopupWheelView::GainEntry gain;
    gain.negative = true;
    gain.hundredths = 50;
    EXPECT_EQ(narrowText(NumKeyPopupWheelView::gainText(gain)), "-0.5");
    gain.negative = false;
    gain.whole = 40;
    gain.hundredths = 0;
    EXPECT_EQ(narrowText(NumKeyPopupWheelView::gainText(gain)), "40.0");
}

// Text entry: the value opens highlighted as a whole and the first character replaces it;
// the cursor counts from the line's end; Delete gives the zero value highlighted again; the
// close drops what was not committed; the line stops at 127 characters.
TEST_F(WheelPage, TextEntryReplacesTheValueAsAWhole)
{
    setNumericPadMode(&panel.host, NumKeyPopupWheelView::kTextEntry);
    setFlag("eventGain", true);
    setDirect(u"1.25");
    start();
    type(u"3");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(narrowText(page->gainLine()), "3");
    named(UKeyCode::kLeftKey);
    type(u"4");
    EXPECT_EQ(narrowText(page->gainLine()), "43");
    EXPECT_EQ(page->gain().whole, 43);
    named(UKeyCode::kDeleteKey);
    EXPECT_EQ(narrowText(page->gainLine()), "0.00");
    EXPECT_FALSE(page->isEditing());
    type(u"7");
    EXPECT_EQ(narrowText(page->gainLine()), "7");
    named(UKeyCode::kEscapeKey);
    EXPECT_EQ(narrowText(page->gainLine()), "1.25") << "the close shows the host's value";
    EXPECT_EQ(direct(), "1.25");
    finishFade();

    named(UKeyCode::kReturnKey);
    EXPECT_TRUE(popup->isOpen()) << "the opening Return commits nothing";
    for (int32 i = 0; i < 130; ++i)
        type(u"9");
    EXPECT_EQ(page->gainLine().size(), size_t(NumKeyPopupWheelView::kMaxLine));
    named(UKeyCode::kDeleteKey);
    type(u"-2.5");
    named(UKeyCode::kReturnKey);
    EXPECT_EQ(direct(), "-2.5");
    EXPECT_FALSE(popup->isOpen());
}

// Another direct-entry mode or a new time format closes the open page; a mode that takes no
// typed value does not.
TEST_F(WheelPage, AModeOrFormatChangeCloses)
{
    setFlag("posMode", true);
    start();
    type(u"1");
    ASSERT_TRUE(popup->isOpen());
    setFlag("hZoomMode", true);
    EXPECT_TRUE(popup->isOpen());
    setFlag("eventTrimEnd", true);
    EXPECT_FALSE(popup->isOpen());
    finishFade();

    type(u"1");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(page->title(), u"Current Position");
    panel.host.timeConversion().timeFormat().setValueNotify(kWheelSecondsFormat, true);
    EXPECT_FALSE(popup->isOpen());
}

// The open pages as drawn: a gain in field entry with its sign, and a time in text entry
// with the line highlighted as a whole and its cursor bar blinking at the box's right end.
TEST_F(WheelPage, DrawsTheOpenPage)
{
    setFlag("eventGain", true);
    setDirect(u"-6.5");
    start();
    named(UKeyCode::kRightKey);
    fade(NumKeyPopup::kOpenFadeMs);
    ViewTests::expectGoldenPicture(picture(), std::string(QM_PANEL_TEST_DIR) + "/golden", "wheel-gain", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
    named(UKeyCode::kEscapeKey);
    finishFade();
    setFlag("eventGain", false);

    setNumericPadMode(&panel.host, NumKeyPopupWheelView::kTextEntry);
    setFlag("posMode", true);
    setDirect(u"12.3.1.0");
    named(UKeyCode::kReturnKey);
    fade(NumKeyPopup::kOpenFadeMs);
    EXPECT_FALSE(page->isEditing());
    EXPECT_EQ(panel.pixel(686, 240), 0x000000u) << "the bar of the line taken as a whole";
    EXPECT_EQ(panel.pixel(680, 209), 0xFFFFFFu) << "the band behind the line";
    EXPECT_EQ(panel.pixel(100, 200), 0x000000u) << "the cleared area";
    ViewTests::expectGoldenPicture(picture(), std::string(QM_PANEL_TEST_DIR) + "/golden", "wheel-time-text", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);

    // A line wider than its box, edited near its start: the text moves right so that the
    // blinking cursor stays inside the box.
    for (int32 i = 0; i < 20; ++i)
        type(u"8");
    for (int32 i = 0; i < 19; ++i)
        named(UKeyCode::kLeftKey);
    EXPECT_TRUE(page->isEditing());
    EXPECT_EQ(page->cursorOffset(), 19);
    FMessage blink("Timer");
    blink.setObject("Timer", &page->blinkTimer(), false);
    page->handleMessage(blink);
    EXPECT_TRUE(page->isCursorShown());
    panel.runIdleOnce();
    ViewTests::expectGoldenPicture(picture(), std::string(QM_PANEL_TEST_DIR) + "/golden", "wheel-time-editing", 2,
        TouchPanelView::kWidth * TouchPanelView::kHeight / 1000);
}

} // namespace
