/*
 * Builds a UKeyCode from a platform key event in three independent parts: modifiers, character and
 * virtual key. The modifiers also go to the controller, as a side effect that happens even when
 * the event yields no key.
 */
#include "ui/application/keyboard/KeyTranslation.h"

#include "platform/input/KeyEvent.h"
#include "ui/application/controller/UController.h"
#include "ui/application/keyboard/KeySymbolTable.h"
#include "ui/views/input/UKeyCode.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace Quillmark {
namespace {

constexpr uint32 kFirstPrintable = 0x20;
constexpr uint32 kDeleteCharacter = 0x7F;
// A larger code does not fit one char16: 0x1F600 would be cut to 0xF600, another character.
constexpr uint32 kLastUnit = 0xFFFF;

bool isTypedControl(uint32 character)
{
    return character == u'\t' || character == u'\n' || character == u'\r';
}

bool isPrintable(uint32 character)
{
    return character >= kFirstPrintable && character != kDeleteCharacter && character <= kLastUnit;
}

int32 frameworkModifiers(uint32 bits)
{
    int32 modifiers = 0;
    if (bits & platform::KeyEvent::kShift)
        modifiers |= UKeyCode::kShift;
    if (bits & platform::KeyEvent::kAlt)
        modifiers |= UKeyCode::kAlt;
    if (bits & platform::KeyEvent::kControl)
        modifiers |= UKeyCode::kCtrl;
    return modifiers;
}

// Digits and letters are named by the key (its first level), other keys by the symbol
// they give now, so that NumLock decides between the keypad's digits and its arrows.
uint8 virtualKeyOf(const platform::KeyEvent& event)
{
    uint32 base = event.baseKeysym;
    bool isDigit = base >= XKB_KEY_0 && base <= XKB_KEY_9;
    bool isLetter = (base >= XKB_KEY_a && base <= XKB_KEY_z) || (base >= XKB_KEY_A && base <= XKB_KEY_Z);
    // Shift+1 may give the symbol for an exclamation mark, but its base symbol is still XKB_KEY_1,
    // so the key remains that of the digit 1.
    if (isDigit || isLetter)
        return UKeyCode::virtualKeyOf(char16(base));
    return KeySymbolTable::virtualKeyOf(event.keysym);
}

char16 characterOf(const platform::KeyEvent& event)
{
    // Control+C typically types character 3, which fails both tests, so the key's own 'c' is taken
    // below.
    if (isPrintable(event.character) || isTypedControl(event.character))
        return char16(event.character);
    if (isPrintable(event.baseCharacter))
        return char16(event.baseCharacter);
    return 0;
}

} // namespace

bool translateKeyMessage(const platform::KeyEvent& event, UKeyCode& key)
{
    int32 modifiers = frameworkModifiers(event.modifiers);
    // This comes before the Caps Lock return, so that key refreshes the modifiers too.
    if (UController* controller = UController::instance())
        controller->setModifierState(modifiers);
    if (event.keysym == XKB_KEY_Caps_Lock)
        return false;
    key = UKeyCode(characterOf(event), virtualKeyOf(event), uint8(modifiers));
    return key.isBound();
}

} // namespace Quillmark
