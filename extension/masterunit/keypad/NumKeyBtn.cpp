/*
 * Routes each press of a keypad key to one of two targets, the PC's keyboard or the unit's touch
 * panel, by the shared mode value and the host's modal state. The element id picks the virtual key
 * or key symbol from two tables, where 0 means that the element has none and nothing is typed. The
 * panel-mode key also writes the mode value and watches it to keep its LED in step.
 */
#include "extension/masterunit/keypad/NumKeyBtn.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/framebuffer/JMU_PanelLink.h"
#include "extension/rfb/OffscreenWindow.h"
#include "platform/input/ISyntheticKeyboard.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <array>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr uint8 kOrangeRed = 255;
constexpr uint8 kOrangeGreen = 165;

// Key symbols of elements 6 to 28; element 20 has none, 27 and 28 are the locate keys'.
constexpr std::array<uint32, NumKeyBtn::kLastKey - NumKeyBtn::kFirstKey + 1> kPanelKeySymbols { '0', '1', '2', '3',
    '4', '5', '6', '7', '8', '9', 0xFFFF, '.', '+', '-', 0, 0xFF08, 0xFF0D, 0xFF1B, 0xFF53, 0xFF51, 0xFF63, '>', '<' };
// Virtual keys of elements 16 to 25 (the digits precede them in order).
using PcKey = platform::ISyntheticKeyboard;
constexpr std::array<uint8, 10> kPcKeysAfterDigits { PcKey::kDelete, PcKey::kDecimal, PcKey::kAdd, PcKey::kSubtract, 0,
    PcKey::kBackSpace, PcKey::kReturn, PcKey::kEscape, PcKey::kRight, PcKey::kLeft };
constexpr uint8 kFirstKeyAfterDigits = 16;
constexpr uint8 kLastPcKey = 25;
constexpr uint8 kEnterKey = 22;
constexpr uint8 kEscapeKey = 23;

bool isDigit(uint8 virtualKey)
{
    return virtualKey >= PcKey::kNumPad0 && virtualKey <= PcKey::kNumPad9;
}

void tap(platform::ISyntheticKeyboard& keyboard, uint8 virtualKey)
{
    keyboard.keyDown(virtualKey);
    keyboard.keyUp(virtualKey);
}

} // namespace

NumKeyBtn::NumKeyBtn(IHostServiceDirectory* hostContext, JMU_Device* unit, uint8 elementId, IValue* modeValue)
    : Jmu_Btn(hostContext, unit, elementId, kAreaId, 0, nullptr, nullptr)
    , m_unit(unit)
    , m_mode(modeValue)
{
    // The other keys neither watch the mode nor set a LED here; they read the mode at each press.
    if (!isModeKey())
        return;
    setColour(kOrangeRed, kOrangeGreen, 0);
    setLedState(kLedDim, 0);
    watch(m_mode.get());
}

NumKeyBtn::~NumKeyBtn()
{
    if (isModeKey())
        unwatch(m_mode.get());
    setLedState(kLedOff, 0);
}

uint32 NumKeyBtn::panelKeySymbol(uint8 elementId)
{
    if (elementId < kFirstKey || elementId > kLastKey)
        return 0;
    // Element 6 is index 0, so element 22 reads index 16, 0xFF0D. The table must keep one entry
    // per element, the gap at 20 included.
    return kPanelKeySymbols[elementId - kFirstKey];
}

uint8 NumKeyBtn::pcKey(uint8 elementId)
{
    if (elementId < kFirstKey || elementId > kLastPcKey)
        return 0;
    // Elements 6 to 15 are computed: 9 gives kNumPad0 + 3. From 16 on the table takes over, so 22
    // reads index 6, kReturn.
    if (elementId < kFirstKeyAfterDigits)
        return uint8(PcKey::kNumPad0 + elementId - kFirstKey);
    return kPcKeysAfterDigits[elementId - kFirstKeyAfterDigits];
}

int32 NumKeyBtn::mode() const
{
    // Without a mode value the result is 0, which is not the keyboard mode, so keys go to the
    // panel.
    return m_mode ? m_mode->getValue() : 0;
}

void NumKeyBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    const uint8 element = ledId();
    // A release goes on while the host is modal: a key held on the panel is let go of there.
    if (pressed && isModal()) {
        if (isDigit(pcKey(element)) || element == kEnterKey || element == kEscapeKey)
            typeOnPC();
        return;
    }
    // The release is dropped here because typeOnPC has already sent both down and up. The
    // panel-mode key passes on, otherwise it could not lead out of the keyboard mode.
    if (mode() == kKeyboardMode && !isModeKey()) {
        if (pressed)
            typeOnPC();
        return;
    }
    if (pressed && isModeKey()) {
        if (m_mode)
            m_mode->setValueNotify(kPanelMode, true);
        // Lit directly as well, so that the LED does not depend on a mode value being there to
        // report the change.
        setLedState(kLedOn, 0);
    }
    typeOnPanel(m_unit, panelKeySymbol(element), pressed);
}

void NumKeyBtn::typeOnPC() const
{
    const uint8 key = pcKey(ledId());
    if (key == 0)
        return;
    platform::ISyntheticKeyboard& keyboard = platform::ISyntheticKeyboard::system();
    // With Num Lock off, the numeric-pad keys act as navigation keys. The state is read once
    // before the first tap, so that the second tap puts back what was found.
    const bool forceNumLock = isDigit(key) && !keyboard.isNumLockOn();
    if (forceNumLock)
        tap(keyboard, PcKey::kNumLock);
    tap(keyboard, key);
    if (forceNumLock)
        tap(keyboard, PcKey::kNumLock);
}

void NumKeyBtn::typeOnPanel(JMU_Device* unit, uint32 symbol, bool down)
{
    JMU_PanelLink* link = unit ? unit->panelLink() : nullptr;
    RFB::OffscreenWindow* panel = unit ? unit->panelFrame() : nullptr;
    // Symbol 0, an element without a key, stops here, as does a unit without link, frame or
    // stream.
    if (symbol == 0 || !link || !panel || !link->hasStream())
        return;
    panel->keyEvent(symbol, down);
}

void NumKeyBtn::update(FUnknown* changed, int32 message)
{
    // Identities are compared, not pointers, since one object can be reached through different
    // interface pointers.
    if (!isModeKey() || message != UValue::kChanged || !m_mode || identityOf(changed) != identityOf(m_mode.get()))
        return;
    setLedState(mode() == kPanelMode ? kLedOn : kLedDim, 0);
}

void NumKeyBtn::refreshLed()
{
    if (isModeKey())
        setLedState(kLedDim, 0);
}

} // namespace JMU
