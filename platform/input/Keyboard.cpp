/*
 * Turns key codes into KeyEvents with libxkbcommon, on a layout compiled from names or fetched
 * from an X server. Both factories build a context, a keymap and a state in that order and hand
 * all three to the private constructor, so no Keyboard exists with one of them null. keyEvent
 * advances the key state and the set of held keys together, while setModifierState replaces
 * modifiers, locks and group and leaves the held keys alone. The lookups answer for the state at
 * the time of the call, so events have to be fed in the order they happened.
 */
#include "platform/input/Keyboard.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {
namespace {

struct ContextDeleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
using ContextPointer = std::unique_ptr<xkb_context, ContextDeleter>;

// A layout that does not compile is answered by an empty result, not on standard error.
ContextPointer newContext()
{
    ContextPointer context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (context)
        xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    return context;
}

bool isActive(xkb_state* state, const char* modifier)
{
    // The answer is 1 for active, 0 for inactive and -1 for a modifier the keymap does not have;
    // the comparison makes the last read as not held.
    return xkb_state_mod_name_is_active(state, modifier, XKB_STATE_MODS_EFFECTIVE) > 0;
}

} // namespace

std::unique_ptr<Keyboard> Keyboard::fromNames(const char* layout, const char* variant, const char* options)
{
    ContextPointer context = newContext();
    if (!context)
        return nullptr;
    // The evdev rules number keys as X does, eight above the kernel's codes: the A key is 30 there
    // and 38 here.
    xkb_rule_names names { "evdev", "pc105", layout, variant, options };
    xkb_keymap* keymap = xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return nullptr;
    xkb_state* state = xkb_state_new(keymap);
    if (!state) {
        xkb_keymap_unref(keymap);
        return nullptr;
    }
    // The context leaves its smart pointer only here, once nothing can fail any more; the keymap
    // is a raw pointer and is released by hand on the path above.
    return std::unique_ptr<Keyboard>(new Keyboard(context.release(), keymap, state));
}

std::unique_ptr<Keyboard> Keyboard::fromX11(xcb_connection_t* connection)
{
    // The extension has to be negotiated on this connection before the other xkb_x11 calls can be
    // used.
    if (!connection
        || !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    ContextPointer context = newContext();
    if (device < 0 || !context)
        return nullptr;
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return nullptr;
    // The state starts with the modifiers, locks and group the server has now. The held keys start
    // empty, so a key already down is not known to isHeld.
    xkb_state* state = xkb_x11_state_new_from_device(keymap, connection, device);
    if (!state) {
        xkb_keymap_unref(keymap);
        return nullptr;
    }
    return std::unique_ptr<Keyboard>(new Keyboard(context.release(), keymap, state));
}

Keyboard::Keyboard(xkb_context* context, xkb_keymap* keymap, xkb_state* state)
    : m_context(context)
    , m_keymap(keymap)
    , m_state(state)
{
}

Keyboard::~Keyboard()
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

std::optional<std::uint32_t> Keyboard::keycodeOf(const char* name) const
{
    xkb_keycode_t keycode = xkb_keymap_key_by_name(m_keymap, name);
    // The invalid code is a number like any other to a caller, so it becomes an empty result.
    if (keycode == XKB_KEYCODE_INVALID)
        return std::nullopt;
    return keycode;
}

std::uint32_t Keyboard::baseKeysymOf(std::uint32_t keycode) const
{
    const xkb_keysym_t* symbols = nullptr;
    // A key may have fewer layouts than the keymap, so the layout is asked for per key. A key
    // without any falls back to 0, finds no symbols there and ends as NoSymbol.
    xkb_layout_index_t layout = xkb_state_key_get_layout(m_state, keycode);
    if (layout == XKB_LAYOUT_INVALID)
        layout = 0;
    // A level may hold no symbol or several; just a single one counts as the key's symbol.
    if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, layout, 0, &symbols) != 1)
        return XKB_KEY_NoSymbol;
    return symbols[0];
}

KeyEvent Keyboard::keyEvent(std::uint32_t keycode, bool pressed)
{
    KeyEvent event;
    event.keycode = keycode;
    // Symbols and characters are read before the state changes, the modifiers after it. Pressing
    // Shift thus reports kShift already, and releasing it no longer does. With Shift down, the A
    // key of a US layout gives keysym 0x41, baseKeysym 0x61 and modifiers 0x1.
    event.keysym = xkb_state_key_get_one_sym(m_state, keycode);
    event.baseKeysym = baseKeysymOf(keycode);
    event.character = xkb_state_key_get_utf32(m_state, keycode);
    event.baseCharacter = xkb_keysym_to_utf32(event.baseKeysym);
    event.pressed = pressed;
    xkb_state_update_key(m_state, keycode, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    // Held keys form a set: a repeated press keeps one entry, one release removes it, and
    // releasing a key that was not in it changes nothing.
    if (pressed)
        m_held.insert(keycode);
    else
        m_held.erase(keycode);
    event.modifiers = modifiers();
    return event;
}

std::uint32_t Keyboard::modifiers() const
{
    // Effective modifiers include latched and locked ones, not just keys physically down. Control
    // with Shift gives 0x4 | 0x1 = 0x5.
    std::uint32_t bits = 0;
    if (isActive(m_state, XKB_MOD_NAME_SHIFT))
        bits |= KeyEvent::kShift;
    if (isActive(m_state, XKB_MOD_NAME_ALT))
        bits |= KeyEvent::kAlt;
    if (isActive(m_state, XKB_MOD_NAME_CTRL))
        bits |= KeyEvent::kControl;
    return bits;
}

namespace {

// The accents of the dead keys, as their spacing characters.
struct DeadKeyAccent {
    xkb_keysym_t keysym;
    std::uint32_t character;
};
constexpr DeadKeyAccent kDeadKeyAccents[] = {
    { XKB_KEY_dead_grave, 0x60 },
    { XKB_KEY_dead_acute, 0xB4 },
    { XKB_KEY_dead_circumflex, 0x5E },
    { XKB_KEY_dead_tilde, 0x7E },
    { XKB_KEY_dead_macron, 0xAF },
    { XKB_KEY_dead_breve, 0x2D8 },
    { XKB_KEY_dead_abovedot, 0x2D9 },
    { XKB_KEY_dead_diaeresis, 0xA8 },
    { XKB_KEY_dead_abovering, 0xB0 },
    { XKB_KEY_dead_doubleacute, 0x2DD },
    { XKB_KEY_dead_caron, 0x2C7 },
    { XKB_KEY_dead_cedilla, 0xB8 },
    { XKB_KEY_dead_ogonek, 0x2DB },
};

} // namespace

std::uint32_t Keyboard::virtualKeyCharacterOf(std::uint32_t keycode) const
{
    const xkb_keysym_t keysym = baseKeysymOf(keycode);
    for (const DeadKeyAccent& accent : kDeadKeyAccents) {
        // The top bit keeps an accent apart from a key that types the same character: dead_acute
        // gives 0xB4 | 0x80000000 = 0x800000B4.
        if (accent.keysym == keysym)
            return accent.character | kDeadKey;
    }
    const std::uint32_t character = xkb_keysym_to_utf32(keysym);
    // Only a to z are raised, 0x61 becoming 0x41; other letters, such as 0xE9, pass as they are.
    return character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character;
}

bool Keyboard::isHeld(std::uint32_t keysym) const
{
    for (std::uint32_t keycode : m_held) {
        // The first symbol is read with the present modifiers, so a held A key answers to "a"
        // throughout and to "A" only while Shift or a lock makes it a capital.
        if (xkb_state_key_get_one_sym(m_state, keycode) == keysym || baseKeysymOf(keycode) == keysym)
            return true;
    }
    return false;
}

void Keyboard::setModifierState(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group)
{
    // The masks use the keymap's own modifier bits, not KeyEvent's: 0x2 is Lock here but kAlt
    // there. The two zeros are the depressed and latched layouts; group goes in as the locked one.
    xkb_state_update_mask(m_state, depressed, latched, locked, 0, 0, group);
}

} // namespace platform
