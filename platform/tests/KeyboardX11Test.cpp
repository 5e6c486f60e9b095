/*
 * Starts an Xvfb server, reads its keymap over an xcb connection and checks that a plain and a
 * shifted key press are translated.
 */
#include "platform/input/Keyboard.h"
#include "platform/tests/support/XvfbServer.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

// The keyboard of a virtual X server of the test's own.
TEST(KeyboardX11, TheServersLayoutTranslatesKeys)
{
    TestSupport::XvfbServer server;
    if (!server.isRunning())
        GTEST_SKIP() << "Xvfb is not available";
    // A null display name makes xcb use DISPLAY. The result is never null, even on failure, so the
    // error has to be asked for separately.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    std::unique_ptr<platform::Keyboard> keyboard = platform::Keyboard::fromX11(connection);
    ASSERT_TRUE(keyboard);
    std::optional<std::uint32_t> keyA = keyboard->keycodeOf("AC01");
    std::optional<std::uint32_t> shift = keyboard->keycodeOf("LFSH");
    ASSERT_TRUE(keyA && shift);
    EXPECT_EQ(keyboard->keyEvent(*keyA, true).character, U'a');
    keyboard->keyEvent(*keyA, false);
    keyboard->keyEvent(*shift, true);
    platform::KeyEvent upper = keyboard->keyEvent(*keyA, true);
    EXPECT_EQ(upper.keysym, XKB_KEY_A);
    EXPECT_EQ(upper.modifiers, platform::KeyEvent::kShift);
    // The keyboard built from the connection goes before the connection is closed.
    keyboard.reset();
    xcb_disconnect(connection);
}

} // namespace
