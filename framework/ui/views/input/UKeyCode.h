#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class ConstString;
class String;

// A key that can trigger a command: a character, a virtual key of the framework's own
// numbering and the modifier keys held. A plain four-byte record, copied by value.
//
// Virtual keys: 0 none, 1-71 the named keys of the key name table, 128-137 the digits and
// 145-170 the letters (character code + 80).
struct UKeyCode {
    static constexpr uint8 kShift = 0x1;
    static constexpr uint8 kAlt = 0x2;
    static constexpr uint8 kCtrl = 0x4;
    static constexpr uint8 kMeta = 0x8;

    // Named keys by their place in the key name table.
    static constexpr uint8 kNoKey = 0;
    static constexpr uint8 kBackspaceKey = 1;
    static constexpr uint8 kTabKey = 2;
    static constexpr uint8 kReturnKey = 4;
    static constexpr uint8 kEscapeKey = 6;
    static constexpr uint8 kSpaceKey = 7;
    static constexpr uint8 kNextKey = 8;
    static constexpr uint8 kEndKey = 9;
    static constexpr uint8 kHomeKey = 10;
    static constexpr uint8 kLeftKey = 11;
    static constexpr uint8 kUpKey = 12;
    static constexpr uint8 kRightKey = 13;
    static constexpr uint8 kDownKey = 14;
    static constexpr uint8 kPageUpKey = 15;
    static constexpr uint8 kPageDownKey = 16;
    static constexpr uint8 kEnterKey = 19;
    static constexpr uint8 kDeleteKey = 22;
    // The keypad: its digits "Pad0" to "Pad9", then its operators up to "Pad /".
    static constexpr uint8 kFirstPadKey = 24;
    static constexpr uint8 kLastPadDigitKey = 33;
    static constexpr uint8 kPadPlusKey = 35;
    static constexpr uint8 kPadMinusKey = 37;
    static constexpr uint8 kLastPadKey = 39;
    static constexpr uint8 kF1Key = 40;
    static constexpr uint8 kShiftKey = 54;
    static constexpr uint8 kCtrlKey = 55;
    static constexpr uint8 kAltKey = 56;
    static constexpr uint8 kApplicationKey = 58;
    static constexpr uint8 kCharacterKeyOffset = 80;
    static constexpr uint8 kFirstCharacterKey = 128;
    static constexpr int32 kKeyNameCount = 71;
    static constexpr int32 kModifierCount = 4;

    char16 character = 0;
    uint8 virtualKey = kNoKey;
    uint8 modifiers = 0;

    constexpr UKeyCode() = default;
    constexpr UKeyCode(char16 character, uint8 virtualKey, uint8 modifiers)
        : character(character)
        , virtualKey(virtualKey)
        , modifiers(modifiers)
    {
    }

    // The key value: character in bits 0-15, virtual key in bits 16-23, modifiers in 24-31.
    uint32 toInt() const { return character | (uint32(virtualKey) << 16) | (uint32(modifiers) << 24); }
    static UKeyCode fromInt(uint32 value) { return { char16(value & 0xFFFF), uint8(value >> 16), uint8(value >> 24) }; }

    // True when the key names something: a character or a virtual key.
    bool isBound() const { return character != 0 || virtualKey != kNoKey; }

    // The form in which a key is bound and looked up: upper case, a character key turned
    // into its virtual key, and a lone Shift dropped from a character without case.
    void normalize();
    // Equal keys after each side's virtual key is derived from its character; letters of
    // either case compare equal.
    bool isEqual(const UKeyCode& other) const;
    bool operator==(const UKeyCode& other) const { return isEqual(other); }
    bool operator!=(const UKeyCode& other) const { return !isEqual(other); }

    // The key's text, modifier names and the key name joined with "+" ("Ctrl+Alt+F5"),
    // translated for the screen or untranslated for files; with modifiersOnly only the
    // modifier names. A key with modifiers but no key gives an empty text.
    void toString(String& target, bool translated, bool modifiersOnly = false) const;
    // Reads a text that toString wrote (or that a person typed) into this key code.
    void fromString(const ConstString& text, bool translated);

    // The virtual key of a character: digits and letters (either case) their key, the
    // space character the space bar, anything else 0.
    static uint8 virtualKeyOf(char16 character);
    // The name of a virtual key of the table (1-71), untranslated or translated; null for
    // any other key.
    static const char16* keyName(int32 virtualKey, bool translated);
    // The modifier names in display order: Ctrl, Meta, Alt, Shift.
    static const char16* modifierName(int32 index, bool translated);
    static uint8 modifierFlag(int32 index);
    // Builds the translated key and modifier names from the translation table; until then
    // and without a translation the English names stand.
    static void loadTranslatedNames();
};

static_assert(sizeof(UKeyCode) == 4);

} // namespace Quillmark
