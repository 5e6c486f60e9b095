#pragma once

#include "extension/panel/base/NumKeyPopupView.h"
#include "extension/panel/shared/TimeFormat.h"
#include "extension/panel/shared/TimeFormatEdit.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>
#include <string>

namespace JMU {
class MultiFunctionDisplayManager;
}

namespace Quillmark {
class IHostTransport;
class IHostWheelValues;
class IUpdateHandler;
class IValue;
class Rect;
class UBitmap;
class UTimer;
} // namespace Quillmark

// The keypad popup's jog-wheel page (keypad mode 4): the user types the value that the jog
// wheel would otherwise dial, a time in the project's time format or, while the wheel edits
// event gain, a signed gain with two decimals, and Return hands it to the wheel's object as
// the text of its "directTimeValue". The page opens only while the wheel is in a mode that
// takes a typed value; a change of that mode or of the project's time format closes it, and
// the first key of an entry cannot end it. In field entry ("NumericPad" 0) digits fill the
// field chosen (by the arrows or a touch); in text entry (1) they are typed as a line with a
// blinking cursor, and what is not committed is dropped at the close.
//
// Rules of use: the popup owns the page, registered under mode 4; the host context offers the
// transport and the update handler, and the display manager the wheel's object (without it
// the page never opens). Main thread only.
class NumKeyPopupWheelView final : public NumKeyPopupView {
public:
    static constexpr Quillmark::int32 kMode = 4;
    static constexpr Quillmark::int32 kBlinkMs = 500;
    // The longest line of text entry.
    static constexpr Quillmark::int32 kMaxLine = 127;
    enum Target : Quillmark::int32 { kTimeTarget,
        kGainTarget };
    enum GainPart : Quillmark::int32 { kWholePart,
        kHundredthsPart };
    enum InputMode : Quillmark::uint8 { kFieldEntry,
        kTextEntry };
    // The wheel's mode flags, in the order they are bound.
    enum Flag : Quillmark::int32 {
        kHScroll,
        kVScroll,
        kRangeSelect,
        kPosition,
        kTrackSelect,
        kHZoom,
        kVZoom,
        kTrackZoom,
        kFadeIn,
        kFadeOut,
        kSnap,
        kSelectionHMove,
        kSelectionVMove,
        kGain,
        kTrimStart,
        kTrimEnd,
        kTrimFadeStart,
        kTrimFadeEnd,
        kSelectionTop,
        kSelectionBottom,
        kFlagCount
    };
    static constexpr std::array<const Quillmark::char8*, kFlagCount> kFlagNames { "hScrollMode", "vScrollMode",
        "rangeSelectMode", "posMode", "trackSelectMode", "hZoomMode", "vZoomMode", "trackZoomMode", "eventFadeIn",
        "eventFadeOut", "eventSnapMode", "selectionHMoveMode", "selectionVMoveMode", "eventGain", "eventTrimStart",
        "eventTrimEnd", "eventTrimFadeStart", "eventTrimFadeEnd", "selectionTopMode", "selectionBottomMode" };

    // A gain as typed in field entry: its sign, whole part and hundredths, the part that
    // takes digits and the digits typed into it.
    struct GainEntry {
        bool typed = false;
        bool negative = false;
        Quillmark::int32 part = kWholePart;
        Quillmark::int32 digits = 0;
        Quillmark::int64 modulus = 10;
        Quillmark::int64 whole = 0;
        Quillmark::int64 hundredths = 0;
    };

    NumKeyPopupWheelView(Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, NumKeyPopup* popup);
    ~NumKeyPopupWheelView() override;

    void build() override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    void draw(Quillmark::UDrawDevice& device, const Quillmark::URect& update) override;
    // Follows the wheel's mode flags while the page has the input.
    void enter() override;
    void modeChanged() override;
    // Fixes the target, loads it from the wheel's object and follows the time format.
    void attach() override;
    void detach() override;
    // Text entry shows the wheel's value again, dropping what was typed; then the popup
    // closes with its fade.
    void requestClose() override;
    // The wheel's mode or the project's time format changed.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // The blink timer's "Timer"; "NumericPad" closes the popup.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // Reads a gain text: the sign and whole part before the point, the first two digits
    // after it as hundredths (one digit counts ten).
    static void readGain(const std::u16string& text, GainEntry& gain);
    // The text committed for a gain: its value with as few decimals as it needs, at least one.
    static std::u16string gainText(const GainEntry& gain);

    Quillmark::int32 target() const { return m_target; }
    const TimeFormatEdit& time() const { return m_time; }
    const GainEntry& gain() const { return m_gain; }
    const std::u16string& timeText() const { return m_timeText; }
    const std::u16string& gainLine() const { return m_gainText; }
    const std::u16string& title() const { return m_title; }
    bool isEditing() const { return m_editing; }
    Quillmark::int32 cursorOffset() const { return m_cursorOffset; }
    bool isCursorShown() const { return m_cursorShown; }
    // Runs while the page is open in text entry.
    Quillmark::UTimer& blinkTimer() const { return *m_blinkTimer; }

private:
    bool flag(Flag which) const;
    bool directEntryActive() const;
    void followFlags(bool on);
    void setSignLeds(bool negative);
    void dimSignLeds();
    void readDirectValue();
    void commit(const std::u16string& text);
    void timeFieldKey(const Quillmark::UKeyCode& key);
    void gainFieldKey(const Quillmark::UKeyCode& key);
    void gainDigit(Quillmark::int32 digit);
    void gainBackspace();
    void selectGainPart(Quillmark::int32 part);
    void resetGain();
    void textKey(const Quillmark::UKeyCode& key);
    std::u16string& line();
    void readLine();
    void bodyChanged();
    void drawTime(Quillmark::UDrawDevice& device, bool highlight);
    void drawGain(Quillmark::UDrawDevice& device, bool highlight);
    void drawLine(Quillmark::UDrawDevice& device);

    Quillmark::OPtr<Quillmark::IHostTransport> m_transport;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::IValue> m_timeFormatValue;
    Quillmark::int32 m_formatKind = TimeFormat::kBars;
    Quillmark::OPtr<Quillmark::UTimer> m_blinkTimer;
    TimeFormatEdit m_time;
    Quillmark::int32 m_target = kTimeTarget;
    bool m_justOpened = true;
    bool m_editing = false;
    bool m_cursorShown = false;
    Quillmark::int32 m_cursorOffset = 0;
    std::u16string m_timeText;
    std::u16string m_gainText;
    GainEntry m_gain;
    Quillmark::IPtr<Quillmark::UBitmap> m_back;
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, TimeFormat::kKinds> m_formatBitmaps;
    Quillmark::IPtr<Quillmark::UBitmap> m_gainBitmap;
    Quillmark::IPtr<Quillmark::IHostWheelValues> m_navigation;
    Quillmark::IPtr<Quillmark::IValue> m_directTime;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kFlagCount> m_flags;
    std::u16string m_title;
    bool m_followsFlags = false;
    bool m_followsFormat = false;
};
