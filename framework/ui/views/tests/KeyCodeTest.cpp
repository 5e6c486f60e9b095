/*
 * Checks how key codes are packed into an integer, read from text, written as text, normalised and
 * compared. The two helpers at the top convert in either direction, and most tests feed them
 * tables of cases. The last test switches on the shared translation table and has to switch it off
 * again, because the translated names outlast the test.
 */
#include "ui/views/input/UKeyCode.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslationTable.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

std::u16string textOf(const UKeyCode& key, bool translated = false, bool modifiersOnly = false)
{
    String text;
    key.toString(text, translated, modifiersOnly);
    return text.wideText();
}

UKeyCode keyOf(const char16* text, bool translated = false)
{
    // Starts with all three fields filled, so a field that fromString leaves alone shows up as a
    // wrong result. The empty text must therefore clear the character, the virtual key and the
    // modifiers.
    UKeyCode key(u'x', 99, 0xF);
    key.fromString(ConstString(text), translated);
    return key;
}

constexpr uint8 kCtrlShift = UKeyCode::kCtrl | UKeyCode::kShift;

TEST(UKeyCode, KeyValueRoundTrip)
{
    UKeyCode key(u'a', 12, UKeyCode::kAlt);
    // The modifiers are in the top byte, the virtual key in the next and the character in the low
    // 16 bits: 0x02 for Alt, 0x0C for 12 and 0x0061 for the letter a.
    EXPECT_EQ(key.toInt(), 0x020C0061u);
    UKeyCode back = UKeyCode::fromInt(key.toInt());
    EXPECT_EQ(back.character, u'a');
    EXPECT_EQ(back.virtualKey, 12);
    EXPECT_EQ(back.modifiers, UKeyCode::kAlt);
}

TEST(UKeyCode, EveryNameReadsAsItsKeyAndPrintsBack)
{
    // Key numbers start at 1, and 0 means no key. Each name is read and each number printed, which
    // ties the two directions to the same list of names.
    for (int32 key = 1; key <= UKeyCode::kKeyNameCount; ++key) {
        std::u16string name = UKeyCode::keyName(key, false);
        UKeyCode read = keyOf(name.c_str());
        // "Next" stands twice; the text reads as the first.
        int32 expected = key == 62 ? UKeyCode::kNextKey : key;
        EXPECT_EQ(read.virtualKey, expected) << key;
        EXPECT_EQ(read.modifiers, 0) << key;
        EXPECT_EQ(textOf(UKeyCode(0, uint8(key), 0)), name) << key;
    }
    // The numbers just outside the named range, 0 below and 72 above, give null instead of a name.
    EXPECT_EQ(UKeyCode::keyName(0, false), nullptr);
    EXPECT_EQ(UKeyCode::keyName(72, false), nullptr);
}

TEST(UKeyCode, ReadsText)
{
    struct Case {
        const char16* text;
        char16 character;
        uint8 virtualKey;
        uint8 modifiers;
    };
    // A plus sign at the end is the key itself, so "Ctrl++" is Ctrl with plus. An unknown name
    // keeps the modifiers read before it but yields no key. Letters and digits get a virtual key
    // besides their character: k is 145 + 10 = 155 and 7 is 128 + 7 = 135. "Shift" alone is a key
    // without a modifier, while "Ctrl+Alt" gives key 56 with both modifier bits.
    const Case cases[] = {
        { u"", 0, 0, 0 },
        { u"Ctrl+Shift+Left Arrow", 0, 11, kCtrlShift },
        { u"Ctrl++", u'+', 0, UKeyCode::kCtrl },
        { u"+", u'+', 0, 0 },
        { u"Ctrl+Pad +", 0, 35, UKeyCode::kCtrl },
        { u"Shift", 0, UKeyCode::kShiftKey, 0 },
        { u"Ctrl+Alt", 0, 56, UKeyCode::kCtrl | UKeyCode::kAlt },
        { u"Space", u' ', UKeyCode::kSpaceKey, 0 },
        { u"Next", 0, UKeyCode::kNextKey, 0 },
        { u"Ctrl+Nonesuch", 0, 0, UKeyCode::kCtrl },
        { u"Alt+k", u'k', 155, UKeyCode::kAlt },
        { u"Ctrl+7", u'7', 135, UKeyCode::kCtrl },
        { u"!", u'!', 0, 0 },
        { u"Command+Option+F1", 0, 40, UKeyCode::kCtrl | UKeyCode::kAlt },
        { u"Control+Meta+F19", 0, 71, UKeyCode::kMeta },
    };
    for (const Case& c : cases) {
        UKeyCode key = keyOf(c.text);
        EXPECT_EQ(key.character, c.character) << std::u16string(c.text).size();
        EXPECT_EQ(key.virtualKey, c.virtualKey);
        EXPECT_EQ(key.modifiers, c.modifiers);
        // Modifiers alone do not bind a key, so "Ctrl+Nonesuch" is unbound although its Ctrl bit
        // is set.
        EXPECT_EQ(key.isBound(), c.character != 0 || c.virtualKey != 0);
    }
}

TEST(UKeyCode, WritesText)
{
    struct Case {
        UKeyCode key;
        const char16* text;
        const char16* modifiers;
    };
    // Letters print in upper case, and Shift is left out for a character such as the exclamation
    // mark. Modifiers print in the fixed order Ctrl, Meta, Alt, Shift. A key number without a
    // name, here 100, leaves the plus sign at the end, and a code without any key prints nothing
    // unless just the modifiers are asked for.
    const Case cases[] = {
        { { u'a', 0, UKeyCode::kShift }, u"Shift+A", u"Shift" },
        { { u'!', 0, UKeyCode::kShift }, u"!", u"" },
        { { 0, 11, kCtrlShift }, u"Ctrl+Shift+Left Arrow", u"Ctrl+Shift" },
        { { 0, 40, 0xF }, u"Ctrl+Meta+Alt+Shift+F1", u"Ctrl+Meta+Alt+Shift" },
        { { u' ', 0, 0 }, u"Space", u"" },
        { { 0, 62, 0 }, u"Next", u"" },
        { { 0, 0, UKeyCode::kCtrl }, u"", u"Ctrl" },
        { { u'+', 0, UKeyCode::kCtrl }, u"Ctrl++", u"Ctrl" },
        { { 0, 152, UKeyCode::kAlt }, u"Alt+H", u"Alt" },
        { { 0, 130, 0 }, u"2", u"" },
        { { 0, 100, UKeyCode::kAlt }, u"Alt+", u"Alt" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(c.key), c.text);
        EXPECT_EQ(textOf(c.key, false, true), c.modifiers);
    }
}

TEST(UKeyCode, WrittenTextReadsBackToTheSameKey)
{
    const UKeyCode keys[] = { { 0, 11, kCtrlShift }, { u'+', 0, UKeyCode::kCtrl }, { 0, 35, UKeyCode::kCtrl },
        { 0, 145, UKeyCode::kMeta }, { u'/', 0, UKeyCode::kAlt } };
    for (const UKeyCode& key : keys) {
        String text;
        key.toString(text, false);
        UKeyCode read;
        read.fromString(text, false);
        // Compared with isEqual and not field by field, because reading a letter fills in the
        // character too: key 145 goes out as A and comes back with both fields set.
        EXPECT_TRUE(read.isEqual(key)) << std::u16string(text.wideText()).size();
    }
}

TEST(UKeyCode, NormalizesAndCompares)
{
    UKeyCode letter(u'a', 0, UKeyCode::kCtrl);
    letter.normalize();
    // A plain letter turns into its virtual key and loses the character, so upper and lower case
    // end up as the same code.
    EXPECT_EQ(letter.toInt(), UKeyCode(0, 145, UKeyCode::kCtrl).toInt());

    UKeyCode bang(u'!', 0, UKeyCode::kShift);
    bang.normalize();
    EXPECT_EQ(bang.toInt(), UKeyCode(u'!', 0, 0).toInt());

    UKeyCode named(u'q', 40, UKeyCode::kShift);
    named.normalize();
    // When a virtual key is present it wins, and the character q is dropped.
    EXPECT_EQ(named.toInt(), UKeyCode(0, 40, UKeyCode::kShift).toInt());

    // Comparison works on the normalised meaning: the case of a letter does not count, but an
    // explicit Shift on a letter does.
    EXPECT_TRUE(UKeyCode(u'a', 0, UKeyCode::kCtrl) == UKeyCode(u'A', 0, UKeyCode::kCtrl));
    EXPECT_TRUE(UKeyCode(u'a', 0, UKeyCode::kCtrl) == UKeyCode(0, 145, UKeyCode::kCtrl));
    EXPECT_TRUE(UKeyCode(u'!', 0, UKeyCode::kShift) == UKeyCode(u'!', 0, 0));
    EXPECT_TRUE(UKeyCode(u'a', 0, UKeyCode::kShift) != UKeyCode(u'a', 0, 0));
    EXPECT_TRUE(UKeyCode(u'a', 0, UKeyCode::kCtrl) != UKeyCode(u'a', 0, UKeyCode::kAlt));
    EXPECT_TRUE(UKeyCode(0, 40, 0) != UKeyCode(0, 41, 0));
    EXPECT_TRUE(UKeyCode(u' ', UKeyCode::kSpaceKey, 0) == UKeyCode(u' ', 0, 0));
}

TEST(UKeyCode, TranslatedNamesComeFromTheTableAndDropTheMarker)
{
    TranslationTable* table = TranslationTable::instance();
    ASSERT_NE(table, nullptr);
    table->setEnabled(true);
    table->setLanguageCode("de");
    table->addTranslation(u"Ctrl[Key]", "de", u"Strg");
    table->addTranslation(u"Del[Key]", "de", u"Entf[Key]");
    // The names are loaded after the translations have been added. "[Key]" marks the entry in the
    // table and is cut from the name, whether the translation repeats it or not.
    UKeyCode::loadTranslatedNames();

    UKeyCode key(0, 22, UKeyCode::kCtrl);
    EXPECT_EQ(textOf(key, true), u"Strg+Entf");
    EXPECT_EQ(textOf(key, false), u"Ctrl+Del");
    // Names without a translation stay as they are, so a text can mix both.
    EXPECT_EQ(textOf(UKeyCode(0, 40, UKeyCode::kShift), true), u"Shift+F1");
    UKeyCode read = keyOf(u"Strg+Entf", true);
    EXPECT_EQ(read.virtualKey, 22);
    EXPECT_EQ(read.modifiers, UKeyCode::kCtrl);
    // Reading with translated names gives no character for "Space", unlike the untranslated
    // reading in ReadsText.
    EXPECT_EQ(keyOf(u"Space", true).character, 0);

    // The table is shared by the whole process, so later tests would see German names without this
    // switch and the second load.
    table->setEnabled(false);
    UKeyCode::loadTranslatedNames();
    EXPECT_EQ(textOf(key, true), u"Ctrl+Del");
}

} // namespace
} // namespace Quillmark
