/*
 * Feeds key presses and releases to keyboards built from layout names and checks the resulting
 * events, modifiers and held keys. A keyboard carries state from one event to the next, so the
 * order of calls matters and a key left down affects later checks. The fixture gives each of its
 * tests a fresh us keyboard, while the layout tests build their own.
 */
#include "platform/input/Keyboard.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <memory>
#include <optional>
#include <string>

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keyboard = platform::Keyboard::fromNames("us", "", "");
        ASSERT_TRUE(keyboard) << "the us layout compiles";
    }

    std::uint32_t code(const char* name)
    {
        std::optional<std::uint32_t> keycode = keyboard->keycodeOf(name);
        // A fatal assertion cannot stand in a function that returns a value, so an unknown name is
        // recorded as a failure and the test goes on with keycode 0.
        EXPECT_TRUE(keycode) << name;
        return keycode.value_or(0);
    }

    // Presses and releases the key; the press's event.
    platform::KeyEvent tap(const char* name)
    {
        platform::KeyEvent event = keyboard->keyEvent(code(name), true);
        // The release keeps the key from counting as held in later checks; the lock that NMLK sets
        // outlasts it.
        keyboard->keyEvent(code(name), false);
        return event;
    }

    std::unique_ptr<platform::Keyboard> keyboard;
};

TEST_F(KeyboardTest, ModifiersChangeSymbolsAndCharacters)
{
    platform::KeyEvent plain = tap("AC01");
    EXPECT_EQ(plain.keysym, XKB_KEY_a);
    EXPECT_EQ(plain.character, U'a');
    EXPECT_EQ(plain.modifiers, 0u);

    platform::KeyEvent shift = keyboard->keyEvent(code("LFSH"), true);
    EXPECT_EQ(shift.keysym, XKB_KEY_Shift_L);
    EXPECT_EQ(shift.modifiers, platform::KeyEvent::kShift) << "the modifiers after the press";
    platform::KeyEvent upper = tap("AC01");
    EXPECT_EQ(upper.keysym, XKB_KEY_A);
    EXPECT_EQ(upper.baseKeysym, XKB_KEY_a);
    EXPECT_EQ(upper.character, U'A');
    EXPECT_EQ(upper.baseCharacter, U'a');
    EXPECT_EQ(keyboard->keyEvent(code("LFSH"), false).modifiers, 0u);

    keyboard->keyEvent(code("LCTL"), true);
    platform::KeyEvent control = tap("AC01");
    EXPECT_EQ(control.keysym, XKB_KEY_a);
    // Control keeps the low five bits of the character, so a, 0x61, becomes 0x01, while the keysym
    // and the base character stay those of the plain key.
    EXPECT_EQ(control.character, 0x01u) << "Control's control character";
    EXPECT_EQ(control.baseCharacter, U'a');
    EXPECT_EQ(control.modifiers, platform::KeyEvent::kControl);
    keyboard->keyEvent(code("LCTL"), false);

    keyboard->keyEvent(code("LALT"), true);
    EXPECT_EQ(keyboard->modifiers(), platform::KeyEvent::kAlt);
    keyboard->keyEvent(code("LALT"), false);
}

TEST_F(KeyboardTest, NumLockSwitchesTheKeypad)
{
    EXPECT_EQ(tap("KP0").keysym, XKB_KEY_KP_Insert);
    tap("NMLK");
    platform::KeyEvent digit = tap("KP0");
    EXPECT_EQ(digit.keysym, XKB_KEY_KP_0);
    EXPECT_EQ(digit.character, U'0');
    EXPECT_EQ(tap("INS").keysym, XKB_KEY_Insert) << "the editing block ignores NumLock";
    tap("NMLK");
    EXPECT_EQ(tap("KP0").keysym, XKB_KEY_KP_Insert);
}

TEST_F(KeyboardTest, KeepsTheKeysHeld)
{
    EXPECT_FALSE(keyboard->isHeld(XKB_KEY_a));
    keyboard->keyEvent(code("AC01"), true);
    EXPECT_TRUE(keyboard->isHeld(XKB_KEY_a));
    // Shift goes down after the key, so AC01 would now give A. The key must still be found under
    // a, and its release with Shift down must clear it.
    keyboard->keyEvent(code("LFSH"), true);
    EXPECT_TRUE(keyboard->isHeld(XKB_KEY_a)) << "by its first level while Shift changes it";
    keyboard->keyEvent(code("AC01"), false);
    EXPECT_FALSE(keyboard->isHeld(XKB_KEY_a));
    EXPECT_FALSE(keyboard->keycodeOf("NOSUCHKEY"));
}

// The character a virtual key stands for: the first level, letters as capitals, a dead key's
// accent marked, whatever is held.
TEST(KeyboardLayout, AVirtualKeysCharacterIsItsKeysFirstLevel)
{
    // A key without a character, such as LFSH, gives 0, and a dead key gives its accent's code
    // combined with the kDeadKey flag.
    const struct {
        const char* layout;
        const char* key;
        std::uint32_t character;
    } cases[] = {
        { "us", "AC01", U'A' },
        { "us", "AE01", U'1' },
        { "us", "ESC", 0x1Bu },
        { "us", "LFSH", 0u },
        { "de", "AD06", U'Z' },
        { "de", "TLDE", 0x5Eu | platform::Keyboard::kDeadKey },
        { "de", "AE12", 0xB4u | platform::Keyboard::kDeadKey },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.key);
        std::unique_ptr<platform::Keyboard> keyboard = platform::Keyboard::fromNames(c.layout, "", "");
        ASSERT_TRUE(keyboard);
        std::optional<std::uint32_t> keycode = keyboard->keycodeOf(c.key);
        ASSERT_TRUE(keycode);
        // Shift is held to show that the answer ignores it: AE01 on us would type an exclamation
        // mark, yet 1 is expected. Each case builds a new keyboard, so this Shift does not carry
        // over.
        keyboard->keyEvent(*keyboard->keycodeOf("LFSH"), true);
        EXPECT_EQ(keyboard->virtualKeyCharacterOf(*keycode), c.character);
    }
}

TEST(KeyboardLayout, UnknownNamesDoNotCompile)
{
    EXPECT_FALSE(platform::Keyboard::fromNames("no-such-layout", "", ""));
    EXPECT_FALSE(platform::Keyboard::fromX11(nullptr));
}

} // namespace
