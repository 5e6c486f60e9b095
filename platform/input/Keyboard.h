#pragma once

#include "platform/input/KeyEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform {

// A keyboard layout and the state of its keys: turns the key codes of key presses and
// releases into KeyEvents, keeping the modifiers, the locks and the keys held.
class Keyboard {
public:
    // A layout compiled from its names ("us", "de", ...; variant and options may be
    // empty), with no X display; empty when the names do not compile.
    static std::unique_ptr<Keyboard> fromNames(const char* layout, const char* variant, const char* options);
    // The layout of the core keyboard of an X connection; empty without the keyboard
    // extension.
    static std::unique_ptr<Keyboard> fromX11(xcb_connection_t* connection);

    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The key code of a key by its name in the layout ("AC01" the key of A, "KP0", "LCTL").
    std::optional<std::uint32_t> keycodeOf(const char* name) const;
    // The key went down or up: the event as it reads before the change, with the
    // modifiers held after it.
    KeyEvent keyEvent(std::uint32_t keycode, bool pressed);
    // The modifiers held now (KeyEvent bits).
    std::uint32_t modifiers() const;
    // Whether a key is held whose symbol, now or on its first level, is keysym.
    bool isHeld(std::uint32_t keysym) const;
    // The character of a key's first level in the current layout, as a virtual key stands
    // for it: letters as capitals, a dead key's accent with kDeadKey set; 0 for a key that
    // gives no character.
    std::uint32_t virtualKeyCharacterOf(std::uint32_t keycode) const;
    static constexpr std::uint32_t kDeadKey = 0x80000000u;
    // Takes over the modifiers and locks the X server reports.
    void setModifierState(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);

private:
    Keyboard(xkb_context* context, xkb_keymap* keymap, xkb_state* state);

    std::uint32_t baseKeysymOf(std::uint32_t keycode) const;

    xkb_context* m_context;
    xkb_keymap* m_keymap;
    xkb_state* m_state;
    std::set<std::uint32_t> m_held;
};

} // namespace platform
