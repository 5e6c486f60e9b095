/*
 * Shows the value that the wheel is working on and lets it be typed, as a time or as a gain.
 * build() fetches the host's values and creates the timer, so it has to run before enter() and
 * attach(). attach() picks the target from the kGain flag and loads the value; onKeyDown() then
 * edits either separate fields (m_time, m_gain) or one line of text, depending on
 * numericPadMode(). In both cases Return sends the result as text to m_directTime. The mode flags
 * are watched from enter() to modeChanged(), the time format from attach() to detach().
 */
#include "extension/panel/popups/NumKeyPopupWheelView.h"

#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/shared/TimeFieldLayout.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelVeil.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/StandardFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostTransport.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Quillmark;

namespace {

// Serves both as the message's name and as the key under which the message carries its timer.
constexpr const char8* kWheelBlinkMessage = "Timer";
constexpr uint32 kWheelWhite = 0xFFFFFFFF;
constexpr uint32 kWheelBlack = 0xFF000000;
constexpr int32 kWheelValueFontSize = 80;
constexpr int32 kWheelTitleFontSize = 18;
constexpr int32 kWheelFieldHeight = 64;
constexpr int32 kWheelBarWidth = 2;
// The text box: the value area with its right edge this far in; a cursor closer than
// kWheelCursorRoom to its left edge shifts the text.
constexpr int32 kWheelBoxInset = 2;
constexpr int32 kWheelCursorRoom = 5;
constexpr int32 kWheelLeftAligned = 0x1;
constexpr int32 kWheelRightAligned = 0x2;
constexpr const char16* kWheelZeroGain = u"0.00";
// The largest whole part of a gain, whose value in hundredths still fits.
constexpr int64 kWheelMaxWhole = std::numeric_limits<int64>::max() / 100 - 1;

constexpr Rect kWheelPanel(0, 0, 800, 480);
constexpr Rect kWheelBody(32, 163, 767, 317);
constexpr Rect kWheelTitleArea(40, 168, 340, 193);
constexpr Rect kWheelValueArea(32, 208, 689, 272);
// Starts at 193, where the title area ends, so blacking it out for text entry leaves the title
// alone.
constexpr Rect kWheelClearedArea(32, 193, 689, 272);
constexpr Rect kWheelSignArea(321, 208, 371, 272);
constexpr Rect kWheelWholeArea(410, 208, 500, 272);
constexpr Rect kWheelHundredthsArea(559, 208, 649, 272);
const Point kWheelBackOrigin(22, 127);
const Point kWheelHeaderOrigin(32, 163);
// The field boxes of TimeFieldLayout are relative to this point, in drawing as well as in hit
// testing.
const Point kWheelFieldOrigin(kWheelValueArea.left, kWheelValueArea.top);

// Indexed by the time format's kind, so the order must follow TimeFormat. The gain has a bitmap of
// its own.
constexpr std::array<const char8*, TimeFormat::kKinds> kWheelHeaderNames { "popup_bartsp_wheel",
    "popup_seconds_wheel", "popup_timecode_wheel", "popup_feet_16_wheel", "popup_feet_35_wheel",
    "popup_samples_wheel", "popup_user_wheel" };

using WheelFlag = NumKeyPopupWheelView::Flag;

// The modes in which the wheel's target can be typed.
constexpr std::array<WheelFlag, 8> kWheelDirectEntryFlags { NumKeyPopupWheelView::kPosition,
    NumKeyPopupWheelView::kFadeIn, NumKeyPopupWheelView::kFadeOut, NumKeyPopupWheelView::kTrimStart,
    NumKeyPopupWheelView::kTrimEnd, NumKeyPopupWheelView::kSnap, NumKeyPopupWheelView::kGain,
    NumKeyPopupWheelView::kRangeSelect };

struct WheelTitle {
    WheelFlag flag;
    const char16* title;
};

// The title of the first mode that is on; the position counts only outside a range selection.
constexpr std::array<WheelTitle, 18> kWheelTitles { {
    { NumKeyPopupWheelView::kPosition, u"Current Position" },
    { NumKeyPopupWheelView::kHScroll, u"Display Position" },
    { NumKeyPopupWheelView::kFadeIn, u"Fade In Position" },
    { NumKeyPopupWheelView::kFadeOut, u"Fade Out Position" },
    { NumKeyPopupWheelView::kTrimStart, u"Trim Head Position" },
    { NumKeyPopupWheelView::kTrimEnd, u"Trim Tail Position" },
    { NumKeyPopupWheelView::kSnap, u"Move Position" },
    { NumKeyPopupWheelView::kRangeSelect, u"Select Start Position" },
    { NumKeyPopupWheelView::kVScroll, u"Display (V) Position" },
    { NumKeyPopupWheelView::kVZoom, u"Zoom (V) Range" },
    { NumKeyPopupWheelView::kTrackSelect, u"Track Select Position" },
    { NumKeyPopupWheelView::kTrackZoom, u"Track Zoom Position" },
    { NumKeyPopupWheelView::kTrimFadeStart, u"Trim Fade Start Position" },
    { NumKeyPopupWheelView::kTrimFadeEnd, u"Trim Fade End Position" },
    { NumKeyPopupWheelView::kSelectionHMove, u"Move (H) Position" },
    { NumKeyPopupWheelView::kSelectionVMove, u"Move (V) Position" },
    { NumKeyPopupWheelView::kSelectionTop, u"Selection Top Position" },
    { NumKeyPopupWheelView::kSelectionBottom, u"Selection Bottom Position" },
} };

bool isWheelPlus(const UKeyCode& key)
{
    return key.character == u'+' || key.virtualKey == UKeyCode::kPadPlusKey;
}

bool isWheelMinus(const UKeyCode& key)
{
    return key.character == u'-' || key.virtualKey == UKeyCode::kPadMinusKey;
}

bool isWheelDigit(const UKeyCode& key)
{
    return key.character >= u'0' && key.character <= u'9';
}

bool isWheelReturn(const UKeyCode& key)
{
    return key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey;
}

String wheelString(const std::u16string& text)
{
    return String(text.c_str());
}

int32 wheelTextWidth(UDrawDevice& device, const std::u16string& text)
{
    Rect extent(0, 0, 0, 0);
    measurePanelText(device, text.c_str(), extent);
    return extent.right - extent.left;
}

UFont wheelFont(int32 size, uint32 argb)
{
    UFont font(kSansFont, size, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(argb));
    return font;
}

} // namespace

// Without a display manager m_navigation is null; build() then finds no flags, all modes read as
// off, and no key can open the page.
NumKeyPopupWheelView::NumKeyPopupWheelView(IHostServiceDirectory* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, NumKeyPopup* popup)
    : NumKeyPopupView(hostContext, model, popup)
    , m_transport(queryHostService<IHostTransport>(hostContext))
    , m_updateHandler(queryHostService<IUpdateHandler>(hostContext))
    , m_time(hostContext, model, true)
    , m_navigation(displayManager ? displayManager->navigation() : nullptr)
{
}

NumKeyPopupWheelView::~NumKeyPopupWheelView()
{
    // Undoes both registrations with the update handler, the one of attach() and the one of
    // enter(), before the page goes.
    if (isAttached())
        detach();
    followFlags(false);
    // The timer is missing if build() was never called.
    if (m_blinkTimer)
        m_blinkTimer->stop();
}

void NumKeyPopupWheelView::build()
{
    if (m_transport)
        m_timeFormatValue = adoptRef(queryInterfaceOf<IValue>(m_transport->getValue("timeFormat")));
    m_back = getPanelBitmap(*this, "popup_back_wheel");
    for (size_t kind = 0; kind < m_formatBitmaps.size(); ++kind)
        m_formatBitmaps[kind] = getPanelBitmap(*this, kWheelHeaderNames[kind]);
    m_gainBitmap = getPanelBitmap(*this, "popup_volume_wheel");
    if (m_navigation) {
        IValue* value = nullptr;
        // On success the call hands over a reference, which adoptRef() takes without adding
        // another.
        if (m_navigation->getValue(IHostWheelValues::kDirectTimeValue, &value) == kResultOk)
            m_directTime = adoptRef(value);
        for (size_t index = 0; index < m_flags.size(); ++index) {
            // Cleared for each name so that a pointer from the previous query cannot be adopted
            // twice.
            value = nullptr;
            if (m_navigation->getValue(kFlagNames[index], &value) == kResultOk)
                m_flags[index] = adoptRef(value);
        }
    }
    m_blinkTimer = adoptRef(new UTimer(this, 0, kBlinkMs));
    // Blinking is wanted for text entry alone, so the timer rests until attach() starts it.
    m_blinkTimer->stop();
}

// A flag whose value the host did not supply reads as off.
bool NumKeyPopupWheelView::flag(Flag which) const
{
    IValue* value = m_flags[size_t(which)].get();
    return value && value->getValue() != 0;
}

bool NumKeyPopupWheelView::directEntryActive() const
{
    return std::any_of(kWheelDirectEntryFlags.begin(), kWheelDirectEntryFlags.end(), [this](WheelFlag which) {
        return flag(which);
    });
}

// Safe to repeat: m_followsFlags makes a second call with the same argument do nothing, so
// registrations and removals stay paired.
void NumKeyPopupWheelView::followFlags(bool on)
{
    if (!m_updateHandler || on == m_followsFlags)
        return;
    for (const IPtr<IValue>& value : m_flags) {
        if (!value)
            continue;
        if (on)
            m_updateHandler->addDependent(value.get(), this);
        else
            m_updateHandler->removeDependent(value.get(), this);
    }
    m_followsFlags = on;
}

// Lights the LED of the present sign and darkens the other, so one of the two is lit while a gain
// is being typed.
void NumKeyPopupWheelView::setSignLeds(bool negative)
{
    setKeyLed(NumKeyPopup::kMinusLed, negative ? NumKeyPopup::kLedLit : NumKeyPopup::kLedDark);
    setKeyLed(NumKeyPopup::kPlusLed, negative ? NumKeyPopup::kLedDark : NumKeyPopup::kLedLit);
}

void NumKeyPopupWheelView::dimSignLeds()
{
    // With a gain as the target the signs can be used, hence dark; for the other modes, where "+"
    // and "-" have no use in the fields, they are off.
    const uint8 state = flag(kGain) ? NumKeyPopup::kLedDark : NumKeyPopup::kLedOff;
    setKeyLed(NumKeyPopup::kMinusLed, state);
    setKeyLed(NumKeyPopup::kPlusLed, state);
}

void NumKeyPopupWheelView::enter()
{
    followFlags(true);
    dimSignLeds();
    setKeyLed(NumKeyPopup::kPointLed, NumKeyPopup::kLedDark);
}

void NumKeyPopupWheelView::modeChanged()
{
    followFlags(false);
}

// Reloads the text from the host and passes it to the fields, which discards anything typed but
// not committed. Without a value to read, the old contents stay.
void NumKeyPopupWheelView::readDirectValue()
{
    if (!m_directTime)
        return;
    if (m_target == kTimeTarget) {
        m_timeText = valueText(m_directTime.get());
        m_time.setText(wheelString(m_timeText));
    } else {
        m_gainText = valueText(m_directTime.get());
        readGain(m_gainText, m_gain);
    }
}

void NumKeyPopupWheelView::attach()
{
    // Fixed here for the whole entry; the key, touch and drawing code goes by m_target from now
    // on.
    m_target = flag(kGain) ? kGainTarget : kTimeTarget;
    if (m_target == kTimeTarget) {
        // Without a model the format of the last time is kept.
        m_formatKind = model() ? model()->timeFormat() : m_formatKind;
        // The format and duration mode have to be set before readDirectValue() puts the text into
        // m_time.
        m_time.setFormat(m_formatKind);
        m_time.setDurationMode(flag(kFadeIn) || flag(kFadeOut));
    } else {
        // While typed is false the first digit or sign starts from zero instead of changing the
        // loaded gain.
        m_gain.typed = false;
        m_gain.part = kWholePart;
        m_gain.digits = 0;
        m_gain.modulus = 10;
    }
    readDirectValue();
    m_justOpened = true;
    // A loaded text starts out marked as a whole, and the first character typed replaces it. With
    // an empty text there is nothing to mark.
    m_editing = line().empty();
    m_cursorShown = false;
    m_cursorOffset = 0;
    NumKeyPopupView::attach();
    if (numericPadMode() == kFieldEntry && m_target == kTimeTarget)
        m_time.startAfresh();
    if (numericPadMode() == kTextEntry)
        m_blinkTimer->start();
    // m_followsFormat prevents a second registration and tells detach() whether there is one to
    // remove.
    if (m_updateHandler && m_timeFormatValue && !m_followsFormat) {
        m_updateHandler->addDependent(m_timeFormatValue.get(), this);
        m_followsFormat = true;
    }
    m_title.clear();
    // Takes the first matching row, so the order of the table sets the priority. With no match the
    // title stays empty, and draw() then leaves out the time's header and fields.
    for (const WheelTitle& row : kWheelTitles) {
        if (flag(row.flag) && !(row.flag == kPosition && flag(kRangeSelect))) {
            m_title = row.title;
            break;
        }
    }
}

void NumKeyPopupWheelView::detach()
{
    if (m_followsFormat) {
        m_updateHandler->removeDependent(m_timeFormatValue.get(), this);
        m_followsFormat = false;
    }
    m_blinkTimer->stop();
    NumKeyPopupView::detach();
}

void NumKeyPopupWheelView::requestClose()
{
    // Once closing, the page draws the fields and not the line. Reading the value again makes them
    // show what the host holds: the committed value after Return, the unchanged one after Escape.
    if (numericPadMode() == kTextEntry)
        readDirectValue();
    if (flag(kGain)) {
        setKeyLed(NumKeyPopup::kMinusLed, NumKeyPopup::kLedDark);
        setKeyLed(NumKeyPopup::kPlusLed, NumKeyPopup::kLedDark);
    }
    NumKeyPopupView::requestClose();
}

// Does nothing while another page is displayed, so the timer and host changes cannot invalidate
// its area.
void NumKeyPopupWheelView::bodyChanged()
{
    if (popup()->displayedPage() == this)
        popup()->viewManager()->invalidRect(URect(kWheelBody));
}

void NumKeyPopupWheelView::commit(const std::u16string& text)
{
    // Without a host value the entry is dropped, though the popup still closes as usual.
    if (m_directTime)
        m_directTime->setTextNotify(text.c_str(), true);
}

// Keys

bool NumKeyPopupWheelView::onKeyDown(const UKeyCode& key)
{
    if (!popup()->isOpen()) {
        // A key opens the page only when the wheel's mode has a value that can be typed; otherwise
        // it is left to others, as Escape is.
        if (!directEntryActive() || key.virtualKey == UKeyCode::kEscapeKey)
            return false;
        requestOpen();
        // Shows the loaded gain's sign as soon as the popup opens. In the other cases the sign
        // LEDs are not used for the value.
        if (m_target == kGainTarget && numericPadMode() == kFieldEntry)
            setSignLeds(m_gain.negative);
    }
    if (numericPadMode() == kTextEntry)
        textKey(key);
    else if (m_target == kTimeTarget)
        timeFieldKey(key);
    else
        gainFieldKey(key);
    bodyChanged();
    // Cleared after the key is handled, so the handlers still see true for the first key of an
    // entry and can ignore Return, Escape and the like.
    m_justOpened = false;
    return true;
}

void NumKeyPopupWheelView::timeFieldKey(const UKeyCode& key)
{
    // Signs have no meaning for the time's fields.
    if (isWheelPlus(key) || isWheelMinus(key))
        return;
    const bool moves = key.character == u'.' || key.virtualKey == UKeyCode::kBackspaceKey
        || key.virtualKey == UKeyCode::kLeftKey || key.virtualKey == UKeyCode::kRightKey;
    if (moves) {
        // As the first key these would move within or shorten a value that is not being edited
        // yet, so they are ignored.
        if (!m_justOpened)
            m_time.onKey(key);
        return;
    }
    if (isWheelReturn(key)) {
        if (!m_justOpened) {
            commit(m_time.toString().wideText());
            requestClose();
        }
        return;
    }
    if (key.virtualKey == UKeyCode::kEscapeKey) {
        if (!m_justOpened)
            requestClose();
        return;
    }
    m_time.onKey(key);
}

// Goes to +0.00 and switches the sign LEDs to match, but leaves the selected part and its digit
// count alone.
void NumKeyPopupWheelView::resetGain()
{
    m_gain.negative = false;
    m_gain.whole = 0;
    m_gain.hundredths = 0;
    setSignLeds(false);
}

void NumKeyPopupWheelView::selectGainPart(int32 part)
{
    m_gain.part = part;
    m_gain.digits = 0;
    // With a modulus of 10 the next digit replaces the part's old value: (12 * 10 + 5) % 10 = 5.
    m_gain.modulus = 10;
}

// Typing 1, 2, 5, 0 gives 1, then 12, after which the hundredths are selected and become 5 and
// then 50. A further 7 gives (500 + 7) % 100 = 7, shown as 07.
void NumKeyPopupWheelView::gainDigit(int32 digit)
{
    // The first digit of an entry clears the loaded gain, sign included.
    if (!m_gain.typed)
        resetGain();
    // A reference, so the result is written straight into the selected part.
    int64& part = m_gain.part == kWholePart ? m_gain.whole : m_gain.hundredths;
    part = (part * 10 + digit) % m_gain.modulus;
    // The whole part takes two digits, then the hundredths take the next; the hundredths
    // keep the last two typed.
    if (m_gain.digits < 1) {
        ++m_gain.digits;
        // Makes room for the second digit: the modulus goes from 10 to 100.
        m_gain.modulus *= 10;
    } else if (m_gain.part == kWholePart) {
        selectGainPart(kHundredthsPart);
    }
}

void NumKeyPopupWheelView::gainBackspace()
{
    int64& part = m_gain.part == kWholePart ? m_gain.whole : m_gain.hundredths;
    part /= 10;
    // Digits typed since the part was selected are taken back one for one, the modulus following
    // the count.
    if (m_gain.digits > 0) {
        --m_gain.digits;
        m_gain.modulus /= 10;
        return;
    }
    // Nothing typed in this part yet, so the rest of the loaded value is counted as if it had been
    // typed. A whole part of 12 becomes 1 with one digit and a modulus of 100, and a 5 after it
    // makes 15.
    m_gain.digits = 0;
    m_gain.modulus = 10;
    for (int64 rest = part; rest != 0; rest /= 10) {
        ++m_gain.digits;
        m_gain.modulus *= 10;
    }
}

void NumKeyPopupWheelView::gainFieldKey(const UKeyCode& key)
{
    if (isWheelReturn(key)) {
        if (!m_justOpened) {
            commit(gainText(m_gain));
            requestClose();
        }
        return;
    }
    if (key.virtualKey == UKeyCode::kEscapeKey) {
        if (!m_justOpened)
            requestClose();
        return;
    }
    if (isWheelPlus(key) || isWheelMinus(key)) {
        const bool negative = isWheelMinus(key);
        // A sign as the first edit starts a new gain, so "-" and then 3 gives -3 and not the old
        // value negated. Later on, a sign changes just the sign.
        if (!m_gain.typed) {
            m_gain.whole = 0;
            m_gain.hundredths = 0;
        }
        m_gain.negative = negative;
        setSignLeds(negative);
    } else if (key.character == u'.') {
        if (m_gain.part == kWholePart) {
            // A "." before any digit of the whole part means zero, so the old whole part does not
            // stay in front of the new hundredths.
            if (m_gain.digits == 0)
                m_gain.whole = 0;
            selectGainPart(kHundredthsPart);
        }
    } else if (isWheelDigit(key)) {
        gainDigit(key.character - u'0');
    } else if (key.virtualKey == UKeyCode::kBackspaceKey) {
        gainBackspace();
    } else if (key.virtualKey == UKeyCode::kLeftKey) {
        // An arrow key counts as an edit even when it moves nowhere. The digit after it then
        // replaces just the selected part: with -12.30 loaded, Left and then 5 gives -5.30.
        if (m_gain.part == kHundredthsPart)
            selectGainPart(kWholePart);
    } else if (key.virtualKey == UKeyCode::kRightKey) {
        if (m_gain.part == kWholePart)
            selectGainPart(kHundredthsPart);
    } else if (key.virtualKey == UKeyCode::kDeleteKey) {
        resetGain();
        m_gain.digits = 0;
        m_gain.modulus = 10;
    } else {
        // Keys without a use here do not count as an edit, and the loaded gain can still be
        // replaced by the next digit.
        return;
    }
    // Set last, because the sign branch and gainDigit() have to see whether this key is the first
    // edit.
    m_gain.typed = true;
}

// Returns a reference, since textKey() edits the target's text in place.
std::u16string& NumKeyPopupWheelView::line()
{
    return m_target == kTimeTarget ? m_timeText : m_gainText;
}

// Keeps the fields in step with the typed line, so that both ways of drawing show the same value.
void NumKeyPopupWheelView::readLine()
{
    if (m_target == kTimeTarget)
        m_time.setText(wheelString(m_timeText));
    else
        readGain(m_gainText, m_gain);
}

// Edits the line with a cursor counted from the end of the text: 0 is behind the last character,
// so the offset stays valid when characters are added in front of it. While m_editing is false the
// text is marked as a whole, and a character or Backspace acts on all of it.
void NumKeyPopupWheelView::textKey(const UKeyCode& key)
{
    std::u16string& text = line();
    const int32 length = int32(text.size());
    // The first key of an entry, and Delete, leave the text as a whole to be replaced.
    bool fresh = m_justOpened;
    if (isWheelPlus(key) || isWheelMinus(key) || isWheelDigit(key) || key.character == u'.') {
        if (!m_editing)
            text.clear();
        // A full line ignores further characters. With "12.5" and an offset of 1, a 7 goes in at
        // index 4 - 1 = 3 and gives "12.75"; the offset is limited to the length because the text
        // may just have been cleared.
        if (int32(text.size()) < kMaxLine)
            text.insert(text.size() - size_t(std::min<int32>(m_cursorOffset, int32(text.size()))), 1, key.character);
        m_editing = true;
    } else if (key.virtualKey == UKeyCode::kBackspaceKey) {
        // Backspace removes a marked text altogether. While editing it takes the character left of
        // the cursor, at size - offset - 1, and does nothing at the start of the text.
        if (!m_editing)
            text.clear();
        else if (m_cursorOffset < length)
            text.erase(text.size() - size_t(m_cursorOffset) - 1, 1);
        m_editing = true;
    } else if (isWheelReturn(key)) {
        if (!fresh) {
            commit(text);
            requestClose();
        }
    } else if (key.virtualKey == UKeyCode::kEscapeKey) {
        if (!fresh)
            requestClose();
    } else if (key.virtualKey == UKeyCode::kLeftKey) {
        // From a marked text, Left puts the cursor before the last character, and Right, below,
        // puts it at the end.
        if (!m_editing)
            m_cursorOffset = length > 0 ? 1 : 0;
        else if (m_cursorOffset < length)
            ++m_cursorOffset;
        m_editing = true;
    } else if (key.virtualKey == UKeyCode::kRightKey) {
        if (!m_editing)
            m_cursorOffset = 0;
        else if (m_cursorOffset > 0)
            --m_cursorOffset;
        m_editing = true;
    } else if (key.virtualKey == UKeyCode::kDeleteKey) {
        if (m_target == kTimeTarget) {
            // The zero is written by m_time, so the text gets the form of the current time format.
            m_time.setZero();
            m_timeText = m_time.toString().wideText();
        } else {
            m_gainText = kWheelZeroGain;
        }
        // Keeps the check at the end from switching to editing, so the zero stays marked and the
        // next character replaces it.
        fresh = true;
        m_editing = false;
        m_cursorOffset = 0;
    }
    readLine();
    // From the second key on the text is being edited, even if the key itself had no use here.
    if (!fresh)
        m_editing = true;
}

// Reads leading spaces, a sign, the whole part and up to two decimals, and stops at what does not
// fit instead of failing; an empty text gives 0. The typing state in the same structure is left
// untouched.
void NumKeyPopupWheelView::readGain(const std::u16string& text, GainEntry& gain)
{
    size_t at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    const bool minus = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    // Limiting the value at each digit also keeps whole * 10 from overflowing, as the limit is
    // about a hundredth of the type's range.
    int64 whole = 0;
    // A longer number than the value can hold stops at the largest whole part it can.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        whole = std::min(kWheelMaxWhole, whole * 10 + (text[at] - u'0'));
    gain.whole = whole;
    gain.hundredths = 0;
    // Without a point the loop below starts at the end of the text and the hundredths stay 0.
    // Decimals after the second are cut, not rounded: "1.239" gives 23.
    const size_t point = text.find(u'.');
    int32 digits = 0;
    for (size_t next = point == std::u16string::npos ? text.size() : point + 1;
         digits < 2 && next < text.size() && text[next] >= u'0' && text[next] <= u'9'; ++next, ++digits)
        gain.hundredths = gain.hundredths * 10 + (text[next] - u'0');
    // A single decimal means tenths: "0.5" gives 5 and then 50 hundredths.
    if (digits == 1)
        gain.hundredths *= 10;
    // The sign belongs to the text, not to the whole part: "-0.5" is negative.
    gain.negative = minus && (gain.whole != 0 || gain.hundredths != 0);
}

std::u16string NumKeyPopupWheelView::gainText(const GainEntry& gain)
{
    // whole * 100 cannot overflow for a whole part from readGain(), which stops at kWheelMaxWhole.
    const double magnitude = double(gain.whole * 100 + gain.hundredths) / 100;
    char8 printed[64];
    std::snprintf(printed, sizeof printed, "%lf", gain.negative ? -magnitude : magnitude);
    std::string text(printed);
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        // Removes trailing zeros but keeps one decimal: "12.500000" becomes "12.5" and "3.000000"
        // becomes "3.0".
        while (text.size() > point + 2 && text.back() == '0')
            text.pop_back();
    }
    return std::u16string(text.begin(), text.end());
}

// Touches, host changes and messages

bool NumKeyPopupWheelView::onMouseDown(UPoint& p)
{
    // The text line has no parts to select; the touch is still taken.
    if (numericPadMode() != kFieldEntry)
        return true;
    const Point at(p.x, p.y);
    if (m_target == kTimeTarget) {
        // Moves the touch into the coordinates of the field boxes, which start at 0.
        const Point local(at.x - kWheelFieldOrigin.x, at.y - kWheelFieldOrigin.y);
        // A time in samples is not divided into fields to choose from, so the loop is skipped for
        // it.
        for (int32 field = 0; m_formatKind != TimeFormat::kSamples && field < m_time.fieldCount(); ++field) {
            const auto [left, right] = TimeFieldLayout::kLargeBoxes[size_t(m_formatKind)][size_t(field)];
            if (Rect(left, 0, right, kWheelFieldHeight).pointInside(local))
                m_time.selectField(field);
        }
    } else if (kWheelWholeArea.pointInside(at)) {
        selectGainPart(kWholePart);
    } else if (kWheelHundredthsArea.pointInside(at)) {
        selectGainPart(kHundredthsPart);
    }
    bodyChanged();
    return true;
}

void NumKeyPopupWheelView::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !changed)
        return;
    if (m_timeFormatValue && changed == identityOf(m_timeFormatValue.get())) {
        // Closes when the fields on display no longer match the format. A gain does not depend on
        // it, and a notification without an actual change is ignored.
        if (m_target == kTimeTarget && model() && model()->timeFormat() != m_formatKind)
            requestClose();
        return;
    }
    // All the flags found are watched, but a change closes the page just for the modes with a
    // value to type; scrolling or zooming modes do not matter here.
    for (WheelFlag which : kWheelDirectEntryFlags) {
        if (m_flags[size_t(which)] && changed == identityOf(m_flags[size_t(which)].get())) {
            requestClose();
            // Comes after the close request and goes by the new state of the gain flag, so the
            // LEDs end up right for the mode now on.
            dimSignLeds();
            return;
        }
    }
}

int32 NumKeyPopupWheelView::handleMessage(FMessage& message)
{
    // Other timers send messages of the same name, so the timer object is compared too; the rest
    // goes to the base class.
    if (message.isMessage(kWheelBlinkMessage) && m_blinkTimer
        && message.getObject(kWheelBlinkMessage) == m_blinkTimer.get()) {
        m_cursorShown = !m_cursorShown;
        bodyChanged();
        return 0;
    }
    return NumKeyPopupView::handleMessage(message);
}

// Drawing

void NumKeyPopupWheelView::drawTime(UDrawDevice& device, bool highlight)
{
    const UFont font = wheelFont(kWheelValueFontSize, kWheelWhite);
    for (int32 field = 0; field < m_time.fieldCount(); ++field) {
        // The same boxes serve onMouseDown(), so a field is touched exactly where it is drawn.
        const auto [left, right] = TimeFieldLayout::kLargeBoxes[size_t(m_formatKind)][size_t(field)];
        drawTimeField(device, font, Rect(left, 0, right, kWheelFieldHeight), kWheelFieldOrigin,
            TimeFieldLayout::kFormats[size_t(m_formatKind)][size_t(field)], m_time.field(field),
            highlight && field == m_time.cursor());
    }
}

// The sign has an area of its own and the whole part is printed without it, so -0.50 still shows
// its minus. The hundredths are padded to two digits, 5 appearing as 05.
void NumKeyPopupWheelView::drawGain(UDrawDevice& device, bool highlight)
{
    const UFont font = wheelFont(kWheelValueFontSize, kWheelWhite);
    const Point none(0, 0);
    if (m_gain.negative) {
        device.setFont(font);
        drawPanelText(device, u"-", kWheelSignArea, 0);
    }
    drawTimeField(device, font, kWheelWholeArea, none, "%lld", m_gain.whole, highlight && m_gain.part == kWholePart);
    drawTimeField(device, font, kWheelHundredthsArea, none, "%02lld", m_gain.hundredths,
        highlight && m_gain.part == kHundredthsPart);
}

// The line of text entry, right-aligned in its box: while editing in white with the cursor
// kept inside the box, else in black on a white band that marks it as a whole.
void NumKeyPopupWheelView::drawLine(UDrawDevice& device)
{
    const Rect box(kWheelValueArea.left, kWheelValueArea.top, kWheelValueArea.right - kWheelBoxInset,
        kWheelValueArea.bottom);
    const int32 boxWidth = box.right - box.left;
    const std::u16string& text = line();
    Rect clip;
    device.getClipRect(clip);
    device.setClipRect(box);
    if (m_editing) {
        device.setFont(wheelFont(kWheelValueFontSize, kWheelWhite));
        // The width of the text behind the cursor gives the cursor's distance from the right end
        // of the text.
        const std::u16string after = text.substr(text.size() - size_t(std::min<int32>(m_cursorOffset, int32(text.size()))));
        const int32 afterWidth = wheelTextWidth(device, after);
        int32 shift = 0;
        if (afterWidth > boxWidth - kWheelCursorRoom) {
            const int32 half = boxWidth / 2;
            // Shifts by whole halves of the box, rounded up, so the text jumps now and then
            // instead of creeping with each key. The box is 655 wide and the limit 650: with 700
            // behind the cursor, (50 + 326) / 327 = 1 half gives 327 + 5 = 332, and the cursor
            // lands 368 left of the right edge.
            shift = (afterWidth - (boxWidth - kWheelCursorRoom) + half - 1) / half * half + kWheelCursorRoom;
        }
        const int32 right = box.right + shift;
        const int32 width = wheelTextWidth(device, text);
        // Widened to the left for a long text so that the rectangle holds all of it; the clip set
        // above hides what lies outside the box.
        drawPanelText(device, text.c_str(), Rect(std::min(box.left, right - width), box.top, right, box.bottom),
            kWheelRightAligned | kPanelTextByCharacter);
        if (m_cursorShown) {
            const int32 x = right - afterWidth;
            device.setBrush(UBrush(UColor(kWheelWhite)));
            device.fillRect(Rect(x - kWheelBarWidth, box.top + 2, x, box.bottom - 2));
        }
    } else {
        device.setFont(wheelFont(kWheelValueFontSize, kWheelBlack));
        // As wide as the text and a small margin, but no wider than the box.
        const int32 band = std::min(wheelTextWidth(device, text) + 2, boxWidth);
        const Rect banded(box.right - band, box.top, box.right, box.bottom);
        device.setBrush(UBrush(UColor(kWheelWhite)));
        device.fillRect(banded);
        drawPanelText(device, text.c_str(), banded, kWheelRightAligned | kPanelTextByCharacter);
        // The phase is the reverse of the editing state: attach() starts with m_cursorShown false,
        // so the black bar is visible at once on the white band.
        if (!m_cursorShown) {
            device.setBrush(UBrush(UColor(kWheelBlack)));
            device.fillRect(Rect(box.right - kWheelBarWidth, box.top + 2, box.right, box.bottom - 2));
        }
    }
    device.setClipRect(clip);
}

void NumKeyPopupWheelView::draw(UDrawDevice& device, const URect& update)
{
    device.setBrush(UBrush(UColor(kPanelVeilColour)));
    device.fillRect(kWheelPanel);
    if (m_back)
        device.drawBitmapAt(m_back.get(), kWheelBackOrigin, 0);
    const bool open = popup()->isOpen();
    // The line belongs to the open popup; during the closing fade the fields are drawn in its
    // place.
    const bool lineShown = open && numericPadMode() == kTextEntry;
    const bool valueTouched = update.isEmpty() || update.rectOverlap(kWheelValueArea);
    // A gain needs no title to be shown, while a time is left out unless one of the titled modes
    // is on.
    if (m_target == kGainTarget || !m_title.empty()) {
        UBitmap* header = m_target == kGainTarget ? m_gainBitmap.get() : m_formatBitmaps[size_t(m_formatKind)].get();
        if (header)
            device.drawBitmapAt(header, kWheelHeaderOrigin, 0);
        if (valueTouched && !lineShown) {
            if (m_target == kGainTarget)
                drawGain(device, open);
            else
                drawTime(device, open);
        }
    }
    if (lineShown) {
        device.setBrush(UBrush(UColor(kWheelBlack)));
        // Comes after the header bitmap, so it covers the part of it that lies behind the line.
        device.fillRect(kWheelClearedArea);
        if (valueTouched)
            drawLine(device);
    }
    if (m_target == kTimeTarget && !m_title.empty()) {
        device.setFont(wheelFont(kWheelTitleFontSize, kWheelWhite));
        drawPanelText(device, m_title.c_str(), kWheelTitleArea, kWheelLeftAligned);
    }
}
