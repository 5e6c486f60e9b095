/*
 * Fakes key presses on an X server by building XTEST FakeInput requests by hand and sending them
 * over a connection of its own. A virtual key becomes a keysym through a fixed table, then a key
 * code through the server's keyboard mapping, which is fetched anew for each key; if either step
 * finds nothing, nothing is sent. open checks the connection and the extension first, so the other
 * methods start from a display that had both. Num Lock takes a separate path, through a keymap and
 * state built for one query and dropped again.
 */
#include "platform/input/XTestKeyboard.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <sys/uio.h>

namespace {

constexpr char kXTestExtensionName[] = "XTEST";
// The extension's request that fakes an input event, and the core event types it takes.
constexpr std::uint8_t kXTestFakeInput = 2;
constexpr std::uint8_t kXTestKeyPress = 2;
constexpr std::uint8_t kXTestKeyRelease = 3;

// The XTEST FakeInput request as it goes on the wire (36 bytes); xcb fills in the first four.
struct XTestFakeInputRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint8_t type;
    std::uint8_t detail;
    std::uint16_t pad0;
    // A delay in milliseconds before the server acts on the event; zero is at once.
    std::uint32_t time;
    // The root and the coordinates matter for pointer motion; key events leave them zero.
    std::uint32_t root;
    std::uint32_t pad1[2];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint32_t pad2;
    std::uint16_t pad3;
    std::uint8_t pad4;
    std::uint8_t deviceId;
};
// The struct is sent as raw bytes, so padding added by a changed field would shift what the server
// reads. Request lengths count in units of four bytes: 36 bytes are 9.
static_assert(sizeof(XTestFakeInputRequest) == 36, "the FakeInput request is 36 bytes");

using Key = platform::ISyntheticKeyboard;

struct KeysymOfKey {
    std::uint8_t virtualKey;
    std::uint32_t keysym;
};

// The key symbol of each virtual key the keyboard knows (the left-hand one of the
// modifiers); the keypad's digits are counted from XKB_KEY_KP_0.
constexpr KeysymOfKey kKeysyms[] { { Key::kBackSpace, XKB_KEY_BackSpace }, { Key::kReturn, XKB_KEY_Return },
    { Key::kShift, XKB_KEY_Shift_L }, { Key::kControl, XKB_KEY_Control_L }, { Key::kAlt, XKB_KEY_Alt_L },
    { Key::kEscape, XKB_KEY_Escape }, { Key::kLeft, XKB_KEY_Left }, { Key::kUp, XKB_KEY_Up },
    { Key::kRight, XKB_KEY_Right }, { Key::kDown, XKB_KEY_Down }, { Key::kDelete, XKB_KEY_Delete },
    { Key::kAdd, XKB_KEY_KP_Add }, { Key::kSubtract, XKB_KEY_KP_Subtract }, { Key::kDecimal, XKB_KEY_KP_Decimal },
    { Key::kNumLock, XKB_KEY_Num_Lock } };

// Digits are computed, the rest looked up: 0x67 is 7 above kNumPad0 and gives XKB_KEY_KP_0 + 7.
// The result 0 is no symbol, which fakeKey takes as a key to ignore.
std::uint32_t xtestKeysymOf(std::uint8_t virtualKey)
{
    if (virtualKey >= Key::kNumPad0 && virtualKey <= Key::kNumPad9)
        return XKB_KEY_KP_0 + (virtualKey - Key::kNumPad0);
    for (const KeysymOfKey& key : kKeysyms) {
        if (key.virtualKey == virtualKey)
            return key.keysym;
    }
    return 0;
}

// Not const, because xcb stores an id in it on first use and finds the extension's opcode for each
// connection by that id.
xcb_extension_t xtestExtension { kXTestExtensionName, 0 };

} // namespace

namespace platform {

std::unique_ptr<XTestKeyboard> XTestKeyboard::open(const char* display)
{
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and that
    // object still has to be disconnected.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    xcb_query_extension_reply_t* extension = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, std::strlen(kXTestExtensionName), kXTestExtensionName), nullptr);
    // Both values are copied out before the reply is freed; a null reply counts as an absent
    // extension.
    const bool present = extension && extension->present;
    const std::uint8_t opcode = extension ? extension->major_opcode : 0;
    std::free(extension);
    if (!present) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XTestKeyboard>(new XTestKeyboard(connection, opcode));
}

XTestKeyboard::XTestKeyboard(xcb_connection_t* connection, std::uint8_t majorOpcode)
    : m_connection(connection)
    , m_majorOpcode(majorOpcode)
{
}

XTestKeyboard::~XTestKeyboard()
{
    xcb_disconnect(m_connection);
}

void XTestKeyboard::fakeKey(std::uint8_t virtualKey, bool pressed)
{
    const std::uint32_t keysym = xtestKeysymOf(virtualKey);
    // X key codes start at 8, which leaves 0 free to mean none.
    const std::uint8_t keycode = keysym ? keycodeOf(keysym) : 0;
    if (!keycode)
        return;
    XTestFakeInputRequest request {};
    request.type = pressed ? kXTestKeyPress : kXTestKeyRelease;
    request.detail = keycode;
    // xcb uses the two entries in front of the vector it is given, so the request sits at index 2
    // and parts + 2 is passed. The last entry is for padding, empty here since 36 is a multiple of
    // four.
    iovec parts[4];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(request);
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    // Two vectors, the extension, its request number, and 1 for a request without a reply. The
    // checked flag below keeps an error for xcb_request_check instead of putting it among the
    // events.
    const xcb_protocol_request_t protocol { 2, &xtestExtension, kXTestFakeInput, 1 };
    const unsigned int sequence = xcb_send_request(m_connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    // Waiting for the answer makes the key take effect before the caller goes on.
    std::free(xcb_request_check(m_connection, xcb_void_cookie_t { sequence }));
}

std::uint8_t XTestKeyboard::keycodeOf(std::uint32_t keysym) const
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const std::uint8_t first = setup->min_keycode;
    // Both ends are included: codes 8 to 255 make 248.
    const std::uint8_t count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    std::uint8_t found = 0;
    // The mapping is one flat table with perKeycode symbols for each code in turn. With first 8
    // and 7 symbols per code, index 212 belongs to code 8 + 212 / 7 = 38. The search stops at the
    // lowest code that has the symbol in any column. An empty table skips the loop, and with it
    // the division.
    for (int index = 0; index < xcb_get_keyboard_mapping_keysyms_length(mapping) && !found; ++index) {
        if (keysyms[index] == keysym)
            found = static_cast<std::uint8_t>(first + index / perKeycode);
    }
    std::free(mapping);
    return found;
}

bool XTestKeyboard::isNumLockOn()
{
    if (!xkb_x11_setup_xkb_extension(m_connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return false;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(m_connection);
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // Each object is made only if the one before it was, and the unref calls accept null, so a
    // single clean-up serves success and failure alike.
    xkb_keymap* keymap
        = context ? xkb_x11_keymap_new_from_device(context, m_connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    xkb_state* state = keymap ? xkb_x11_state_new_from_device(keymap, m_connection, device) : nullptr;
    // Asks for the locked part alone: a Num Lock modifier that is merely depressed does not count.
    const bool on = state && xkb_state_mod_name_is_active(state, XKB_MOD_NAME_NUM, XKB_STATE_MODS_LOCKED) > 0;
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return on;
}

} // namespace platform
