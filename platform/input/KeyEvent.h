#pragma once

#include <cstdint>

namespace platform {

// A key going down or up, as the keyboard layer reads it: the key's symbol in the X keysym
// numbering (<xkbcommon/xkbcommon-keysyms.h>) with the modifiers and locks applied, the
// symbol of the key's first level, the characters both type, and the modifiers held once
// the event has been applied.
struct KeyEvent {
    // Modifier bits.
    static constexpr std::uint32_t kShift = 0x1;
    static constexpr std::uint32_t kAlt = 0x2;
    static constexpr std::uint32_t kControl = 0x4;

    // The key's code on the keyboard (X's numbering).
    std::uint32_t keycode = 0;
    std::uint32_t keysym = 0;
    // The symbol without Shift, levels and locks: the key itself ("a" for Shift+A).
    std::uint32_t baseKeysym = 0;
    // The character the key types now, Control's control characters included; 0 for none.
    std::uint32_t character = 0;
    // The character of baseKeysym; 0 for none.
    std::uint32_t baseCharacter = 0;
    std::uint32_t modifiers = 0;
    bool pressed = false;
    // The event was handed on by another window (a synthetic event): it is never handed on
    // again.
    bool forwarded = false;
};

} // namespace platform
