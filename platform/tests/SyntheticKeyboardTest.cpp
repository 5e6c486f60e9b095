/*
 * Checks synthetic key presses in two settings: sent to a virtual X server, and recorded when
 * there is no display. In the first, a second connection asks the server which keys are down, so
 * the result does not rest on the keyboard's own bookkeeping. Both depend on the DISPLAY variable,
 * which the second test removes for a moment.
 */
#include "platform/input/ISyntheticKeyboard.h"
#include "platform/input/SyntheticKeyRecorder.h"
#include "platform/input/XTestKeyboard.h"
#include "platform/tests/support/XvfbServer.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <memory>

namespace {

// Whether the server's core keyboard holds the key of keysym now (its first key code).
bool serverHolds(xcb_connection_t* connection, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const std::uint8_t first = setup->min_keycode;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(connection,
        xcb_get_keyboard_mapping(connection, first, std::uint8_t(setup->max_keycode - first + 1)), nullptr);
    std::uint8_t keycode = 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    for (int index = 0; index < xcb_get_keyboard_mapping_keysyms_length(mapping) && !keycode; ++index) {
        // The mapping is a flat list with keysyms_per_keycode entries for each key code. With a
        // first code of 8 and 7 entries per code, index 300 belongs to 8 + 300 / 7 = 50.
        if (keysyms[index] == keysym)
            keycode = std::uint8_t(first + index / mapping->keysyms_per_keycode);
    }
    std::free(mapping);
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    // The keymap has one bit per key code, lowest bit first: code 50 is bit 2 of byte 6. A keycode
    // of 0 means the keysym was not found and counts as not held.
    const bool held = keymap && keycode && (keymap->keys[keycode / 8] & (1 << (keycode % 8)));
    std::free(keymap);
    return held;
}

TEST(SyntheticKeyboard, XTestHoldsAndLetsGoOfTheModifiersOnTheServer)
{
    TestSupport::XvfbServer server;
    if (!server.isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<platform::XTestKeyboard> keyboard = platform::XTestKeyboard::open(nullptr);
    ASSERT_TRUE(keyboard) << "Xvfb offers XTEST";
    xcb_connection_t* watcher = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(watcher), 0);
    const struct {
        std::uint8_t virtualKey;
        xcb_keysym_t keysym;
    } keys[] = { { platform::ISyntheticKeyboard::kShift, XKB_KEY_Shift_L },
        { platform::ISyntheticKeyboard::kControl, XKB_KEY_Control_L },
        { platform::ISyntheticKeyboard::kAlt, XKB_KEY_Alt_L } };
    for (const auto& key : keys) {
        keyboard->keyDown(key.virtualKey);
        // The watcher asks straight after the call, so keyDown must have reached the server by the
        // time it returns.
        EXPECT_TRUE(serverHolds(watcher, key.keysym)) << int(key.virtualKey);
        keyboard->keyUp(key.virtualKey);
        EXPECT_FALSE(serverHolds(watcher, key.keysym)) << int(key.virtualKey);
    }
    EXPECT_FALSE(keyboard->isNumLockOn());
    xcb_disconnect(watcher);
}

TEST(SyntheticKeyboard, WithoutADisplayTheProcessKeyboardRecords)
{
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, which may invalidate the pointer from getenv.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    auto* recorder = dynamic_cast<platform::SyntheticKeyRecorder*>(&platform::ISyntheticKeyboard::system());
    // Restored before the assertion, so that a failure does not leave later tests without a
    // display.
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_TRUE(recorder);
    recorder->keyDown(platform::ISyntheticKeyboard::kShift);
    recorder->keyDown(platform::ISyntheticKeyboard::kAlt);
    recorder->keyUp(platform::ISyntheticKeyboard::kShift);
    // The names carry the decimal key codes, 16 for shift and 18 for alt. The whole list is
    // compared, so the recorder must hold no events from earlier in the process.
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "down 16", "down 18", "up 16" }));
    EXPECT_EQ(recorder->held, (std::set<std::uint8_t> { platform::ISyntheticKeyboard::kAlt }));
}

} // namespace
