/*
 * Exercises in-place edits of String in both widths: trimming, removing and replacing by character
 * class or by set, case changes, and text replacement. Most tests build a text, run an edit and
 * compare the whole result, together with the return value where the edit reports a change, a
 * count or a refusal. The last test calls the raw buffer functions directly; they take a length
 * and return the new one.
 */
#include "base/core/string/String.h"
#include "base/core/string/TextEdit.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

using namespace Quillmark;

TEST(StringEdit, TrimTable)
{
    struct Case {
        const char8* before;
        int32 group;
        const char8* after;
        bool changed;
    };
    // Group 0 strips blanks, tabs and line ends, group 1 strips what is neither letter nor digit,
    // and group 2 strips what is not a letter. An unknown group such as 7 changes nothing and
    // reports false. Inner characters stay: "\t a b \n" keeps the blank between a and b.
    const Case cases[] = {
        { "  abc  ", 0, "abc", true },
        { "abc", 0, "abc", false },
        { "   ", 0, "", true },
        { "\t a b \n", 0, "a b", true },
        { "(a1)", 1, "a1", true },
        { "12ab34", 2, "ab", true },
        { "  x ", 7, "  x ", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        String narrow(c.before);
        EXPECT_EQ(narrow.trim(c.group), c.changed);
        EXPECT_EQ(narrowOf(narrow), c.after);
        String wide(c.before);
        // Widening first sends the same row through the 16-bit path; trimming must not change the
        // width back.
        wide.toWideString();
        EXPECT_EQ(wide.trim(c.group), c.changed);
        EXPECT_TRUE(wide.isWideString());
        EXPECT_TRUE(wide == c.after);
    }
    String empty;
    EXPECT_FALSE(empty.trim());
}

TEST(StringEdit, TrimmedToEmptyChangesWidthSafely)
{
    // Trimming to nothing leaves a buffer of the old width; changing the width must not
    // read it as units of the new one.
    String narrow(" ");
    EXPECT_TRUE(narrow.trim());
    ASSERT_TRUE(narrow.toWideString());
    EXPECT_EQ(narrow.wideText()[0], 0);
    EXPECT_EQ(narrow.getChar16(0), 0);
    narrow.append(u"ab");
    EXPECT_TRUE(narrow == "ab");

    String wide(u" ");
    EXPECT_TRUE(wide.trim());
    ASSERT_TRUE(wide.toMultiByte());
    EXPECT_EQ(wide.narrowText()[0], 0);
    ASSERT_TRUE(wide.toWideString());
    EXPECT_EQ(wide.wideText()[0], 0);
}

TEST(StringEdit, WideWhiteSpaceClassIncludesTabs)
{
    // U+3000, the ideographic space, counts as white space just as the tab does.
    String s(u"\tname\u3000\t");
    EXPECT_TRUE(s.trim(0));
    EXPECT_EQ(wideOf(s), u"name");
    String accented(u"-\u00e9t\u00e9-");
    EXPECT_TRUE(accented.trim(2));
    EXPECT_EQ(wideOf(accented), u"\u00e9t\u00e9");
}

TEST(StringEdit, RemoveByClass)
{
    String s("a b\tc");
    s.removeCharsOfGroup(0);
    EXPECT_EQ(narrowOf(s), "abc");
    s.assign("a-1_b!");
    s.removeCharsOfGroup(1);
    EXPECT_EQ(narrowOf(s), "a1b");
    String w(u"\u00e91-x");
    w.removeCharsOfGroup(2);
    EXPECT_EQ(wideOf(w), u"\u00e9x");
}

TEST(StringEdit, RemoveChars)
{
    String s("a/b\\c");
    EXPECT_TRUE(s.removeChars("/\\"));
    EXPECT_EQ(narrowOf(s), "abc");
    // The wide set is applied to narrow text: b matches and goes, while U+4E2D, which has no ANSI
    // byte, matches nothing.
    EXPECT_TRUE(s.removeChars(u"b\u4e2d"));
    EXPECT_EQ(narrowOf(s), "ac");
    EXPECT_TRUE(s.removeChars("ac"));
    EXPECT_TRUE(s.isEmpty());
    // Removing the last characters also gives up the buffer, so the pointer is null rather than
    // pointing at an empty text.
    EXPECT_EQ(s.ptr(), nullptr);

    String w(u"x\u00e9y");
    EXPECT_TRUE(w.removeChars("\xe9"));
    EXPECT_EQ(wideOf(w), u"xy");
    // Byte 0x81 has no UTF-16 counterpart in the ANSI code page, so the set cannot be applied and
    // the text stays as it was.
    EXPECT_FALSE(w.removeChars("\x81"));
    EXPECT_EQ(wideOf(w), u"xy");
    EXPECT_TRUE(w.removeChars(static_cast<const char8*>(nullptr)));
}

TEST(StringEdit, ReplaceChars)
{
    String s("a/b\\c");
    // A replacement of 0 is written as a blank; storing the zero itself would end the text after
    // "a".
    EXPECT_TRUE(s.replaceChars("/\\", 0));
    EXPECT_EQ(narrowOf(s), "a b c");
    EXPECT_FALSE(s.replaceChars("xyz", '_'));

    String two("a:b");
    EXPECT_FALSE(two.replaceChars(u":b", u'_'));
    EXPECT_EQ(narrowOf(two), "a:b");
    EXPECT_TRUE(two.replaceChars(u":", u'\u00e9'));
    EXPECT_EQ(narrowOf(two), "a\xe9"
                             "b");
    // U+4E2D does not fit in narrow text. The call is refused instead of widening the string.
    EXPECT_FALSE(two.replaceChars(u"a", u'\u4e2d'));

    String w(u"a:b:c");
    EXPECT_TRUE(w.replaceChars(":", '\x80'));
    EXPECT_EQ(wideOf(w), u"a\u20acb\u20acc");
    EXPECT_TRUE(w.replaceChars(u"\u20ac", 0));
    EXPECT_EQ(wideOf(w), u"a b c");
    EXPECT_FALSE(w.replaceChars("a", '\x81'));
}

TEST(StringEdit, ChangeCase)
{
    String s("Gr\xfc\xdf"
             "e 1");
    // The sharp s (0xDF) has no single-character capital, so it stays in place and the length does
    // not change.
    s.toUpper();
    EXPECT_EQ(narrowOf(s), "GR\xdc\xdf"
                           "E 1");
    s.toLower();
    EXPECT_EQ(narrowOf(s), "gr\xfc\xdf"
                           "e 1");
    // With an index, one character changes; index 99 lies past the end and is ignored.
    s.toUpper(0).toUpper(99);
    EXPECT_EQ(narrowOf(s), "Gr\xfc\xdf"
                           "e 1");

    String w(u"\u0391\u03b2c");
    w.toLower();
    EXPECT_EQ(wideOf(w), u"\u03b1\u03b2c");
    w.toUpper(1);
    EXPECT_EQ(wideOf(w), u"\u03b1\u0392c");
}

TEST(StringEdit, ReplaceAndRemoveText)
{
    String s("aXa");
    // Inserted text is not searched again. Otherwise replacing "a" with "aa" would never finish;
    // here it counts 2 and gives "aaXaa".
    EXPECT_EQ(s.replaceText("a", "aa", true), 2u);
    EXPECT_EQ(narrowOf(s), "aaXaa");
    EXPECT_EQ(s.replaceText("a", "b", false), 1u);
    EXPECT_EQ(narrowOf(s), "baXaa");
    EXPECT_EQ(s.replaceText("", "b", true), 0u);
    EXPECT_EQ(s.replaceText(nullptr, "b", true), 0u);
    EXPECT_EQ(s.replaceText(u"X", u"\u00e9", true), 1u);
    EXPECT_EQ(wideOf(s), u"ba\u00e9aa");

    String r("aabb");
    // Removal does look again at what it leaves: taking "ab" out of "aabb" joins another "ab",
    // which goes too.
    EXPECT_TRUE(r.removeText("ab"));
    EXPECT_TRUE(r.isEmpty());
    EXPECT_FALSE(r.removeText("ab"));
    String self("abab");
    // The pattern is the string being edited, so it has to stay readable while the buffer changes.
    EXPECT_TRUE(self.removeText(self));
    EXPECT_TRUE(self.isEmpty());
}

TEST(TextEdit, RawFunctions)
{
    char8 text[] = "--ab--";
    EXPECT_EQ(trimText8(
                  text, 6, [](char8 c) { return c == '-'; }, true),
        2);
    EXPECT_STREQ(text, "ab");
    char16 wide[] = u"a1b2";
    EXPECT_EQ(removeCharsInText16(wide, 4, u"12"), 2);
    EXPECT_EQ(std::u16string(wide), u"ab");
    EXPECT_TRUE(replaceCharsInText16(wide, 2, u"b", u'c'));
    EXPECT_EQ(std::u16string(wide), u"ac");
    char8 classes[] = "a1 b2";
    EXPECT_EQ(removeClassText8(
                  classes, 5, [](char8 c) { return c >= '0' && c <= '9'; }, true),
        3);
    EXPECT_STREQ(classes, "a b");
}
