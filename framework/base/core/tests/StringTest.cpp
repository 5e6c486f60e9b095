/*
 * Covers the core of ConstString, a view that does not convert, and String, which holds its own
 * buffer in one of two widths. The tests follow a text through assigning, appending, inserting,
 * resizing and handing over its buffer, then through code pages, normalization and copying out.
 * Two rules run through them: an operation may change the width of the string, and a conversion
 * that fails leaves the earlier text in place. The switch for lenient conversion is shared by the
 * whole process, so the test that turns it on must turn it off again.
 */
#include "base/core/string/CharClasses.h"
#include "base/core/string/String.h"
#include "StringTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace Quillmark;

TEST(ConstString, ViewsAndEmptyTexts)
{
    // A default view is narrow, unlike a default String, and its accessors return an empty
    // terminated text instead of null.
    ConstString none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.isWideString());
    EXPECT_STREQ(none.narrowText(), "");
    EXPECT_EQ(none.wideText()[0], 0);

    ConstString narrow("hello");
    EXPECT_EQ(narrow.length(), 5);
    EXPECT_EQ(narrow.getChar8(1), 'e');
    // The index equal to the length is allowed and reads as 0.
    EXPECT_EQ(narrow.getChar8(5), 0);
    // A view never converts: asking narrow text for UTF-16 gives 0 or an empty text, not the
    // character.
    EXPECT_EQ(narrow.getChar16(1), 0);
    EXPECT_EQ(narrow.wideText()[0], 0);

    ConstString wide(u"hello");
    EXPECT_TRUE(wide.isWideString());
    EXPECT_EQ(wide.getChar16(4), u'o');
    EXPECT_STREQ(wide.narrowText(), "");

    ConstString tail(narrow, 3);
    EXPECT_EQ(narrowOf(tail), "lo");
    EXPECT_TRUE(ConstString(static_cast<const char8*>(nullptr)).isEmpty());
}

TEST(String, DefaultIsEmptyWideAndTakesWidthOfFirstText)
{
    String s;
    EXPECT_TRUE(s.isWideString());
    EXPECT_TRUE(s.isEmpty());
    // An empty string has no text to protect, so it takes the width of what is appended, in either
    // direction.
    s.append("abc");
    EXPECT_FALSE(s.isWideString());
    EXPECT_EQ(narrowOf(s), "abc");

    String n("");
    EXPECT_FALSE(n.isWideString());
    n.append(u"xy");
    EXPECT_TRUE(n.isWideString());
    EXPECT_EQ(wideOf(n), u"xy");
}

TEST(String, AssignCounts)
{
    String s("keep");
    // The last argument says whether the source ends at a zero. Without that promise a count of -1
    // gives no length, and the call leaves the text alone.
    s.assign("abcdef", -1, false);
    EXPECT_EQ(narrowOf(s), "keep");
    // For terminated text the count is an upper limit: 5 stops at the end of "abc", and 2 cuts
    // "abcdef" to "ab".
    s.assign("abc", 5, true);
    EXPECT_EQ(narrowOf(s), "abc");
    s.assign("abcdef", 2, true);
    EXPECT_EQ(narrowOf(s), "ab");
    // For text not marked as terminated the count is taken literally, so the zero in the middle is
    // kept and the length is 3.
    s.assign(u"x\0y", 3, false);
    EXPECT_TRUE(s.isWideString());
    EXPECT_EQ(s.length(), 3);
    s.assign('z', 3);
    EXPECT_EQ(narrowOf(s), "zzz");
    // Zero repeats give an empty text, but the string still takes the width of the character.
    s.assign(u'z', 0);
    EXPECT_TRUE(s.isWideString());
    EXPECT_TRUE(s.isEmpty());
}

TEST(String, CopiesTakeTheOthersWidthWithoutConvertingIt)
{
    String wide(u"wide");
    String copy(wide);
    EXPECT_TRUE(copy.isWideString());
    EXPECT_EQ(wideOf(copy), u"wide");
    String part(ConstString("abcdef"), 3);
    EXPECT_EQ(narrowOf(part), "abc");
    String target("x");
    target = wide;
    EXPECT_TRUE(target.isWideString());
    EXPECT_TRUE(wide.isWideString());
}

TEST(String, AppendRules)
{
    String s("ab");
    // Appending the string's own buffer pointer does nothing; it does not double the text.
    s.append(static_cast<const char8*>(s.ptr()));
    EXPECT_EQ(narrowOf(s), "ab");
    // A view into its own buffer is copied before the buffer moves.
    s.append(ConstString(s, 1));
    EXPECT_EQ(narrowOf(s), "abb");
    // A zero character is not appended, so the length cannot run past the visible text.
    s.append('c').append('d', 2).append('\0');
    EXPECT_EQ(narrowOf(s), "abbcdd");
    // Wide text widens what is already there before it is added; -1 means the whole source.
    s.append(u"\u00e9", -1);
    EXPECT_TRUE(s.isWideString());
    EXPECT_EQ(wideOf(s), u"abbcdd\u00e9");
    // The count is applied to the source bytes: 0xE4 and x are taken, y and z are not.
    s.append("\xe4xyz", 2);
    EXPECT_EQ(wideOf(s), u"abbcdd\u00e9\u00e4x");
    s.append('\x80', 2);
    EXPECT_EQ(wideOf(s), u"abbcdd\u00e9\u00e4x\u20ac\u20ac");
    // A byte the ANSI code page does not define appends nothing to UTF-16 text.
    s.append("\x81");
    s.append('\x81', 3);
    // Six characters from the narrow part, one U+00E9, two from the counted append and two euro
    // signs make 11; the undefined byte added none.
    EXPECT_EQ(s.length(), 11);

    String n("ab");
    n.append(u'x', 2);
    EXPECT_TRUE(n.isWideString());
    EXPECT_EQ(wideOf(n), u"abxx");
}

TEST(String, InsertReplaceRemove)
{
    String s("abc");
    // A count of 0 replaces nothing and does not act as an insertion, while -1 reaches to the end
    // of the text.
    s.replace(1, 0, "XY");
    EXPECT_EQ(narrowOf(s), "abc");
    s.replace(1, -1, "XY");
    EXPECT_EQ(narrowOf(s), "aXY");
    s.assign("abc");
    // Index 4 is past the end of "abc" and is ignored; index 3, the length itself, appends.
    s.insertAt(4, "X");
    EXPECT_EQ(narrowOf(s), "abc");
    s.insertAt(3, "X");
    EXPECT_EQ(narrowOf(s), "abcX");
    s.insertAt(0, u"\u00e9", -1);
    EXPECT_EQ(wideOf(s), u"\u00e9abcX");
    // Two characters, a and b, give way to the first two bytes of the source, with 0xFC converted
    // to fit the wide text.
    s.replace(1, 2, "\xfc-long", 2);
    EXPECT_EQ(wideOf(s), u"\u00e9\u00fc-cX");
    s.replace(0, 4, "z");
    EXPECT_EQ(wideOf(s), u"zX");

    s.assign("abc");
    // A count that runs past the end is clipped to what is there.
    s.remove(1, 10);
    EXPECT_EQ(narrowOf(s), "a");
    s.assign("abc");
    s.remove(5);
    EXPECT_EQ(narrowOf(s), "abc");
    s.remove(0, 1);
    EXPECT_EQ(narrowOf(s), "bc");
    s.remove(0);
    EXPECT_TRUE(s.isEmpty());
}

TEST(String, SetCharGrowsWithBlanksAndCuts)
{
    String s("ab");
    // The gap between the old end at 2 and index 4 is filled with blanks.
    EXPECT_TRUE(s.setChar8(4, 'x'));
    EXPECT_EQ(narrowOf(s), "ab  x");
    s.assign("ab");
    // A zero past the end pads up to that index and stops there, giving a length of 5; a zero
    // inside the text cuts it.
    EXPECT_TRUE(s.setChar8(5, 0));
    EXPECT_EQ(narrowOf(s), "ab   ");
    s.assign("abc");
    EXPECT_TRUE(s.setChar8(1, 0));
    EXPECT_EQ(narrowOf(s), "a");

    String w(u"ab");
    EXPECT_TRUE(w.setChar8(0, '\x80'));
    EXPECT_EQ(wideOf(w), u"\u20acb");
    // The undefined byte leaves the old character in place, yet the call still reports true.
    EXPECT_TRUE(w.setChar8(1, '\x81'));
    EXPECT_EQ(wideOf(w), u"\u20acb");

    String n("ab");
    EXPECT_TRUE(n.setChar16(0, 0x00e9));
    EXPECT_EQ(narrowOf(n), "\xe9"
                           "b");
    // The character does not fit in narrow text, and the refusal comes without padding the string
    // up to index 5.
    EXPECT_FALSE(n.setChar16(5, 0x4e2d));
    EXPECT_EQ(narrowOf(n), "\xe9"
                           "b");
}

TEST(String, ResizeNeverLeavesTheLengthPastTheBuffer)
{
    String s("abcdef");
    ASSERT_TRUE(s.resize(3, false, false));
    EXPECT_EQ(s.length(), 3);
    EXPECT_EQ(narrowOf(s), "abc");
    // Growing with the fill flag writes blanks into the buffer but does not count them as text, so
    // the length stays 3 and the blanks show up through the raw pointer alone.
    ASSERT_TRUE(s.resize(6, false, true));
    EXPECT_EQ(s.length(), 3);
    EXPECT_STREQ(static_cast<char8*>(s.ptr()), "abc   ");
    // A size of zero frees the buffer, and the requested width is still taken over.
    ASSERT_TRUE(s.resize(0, true, false));
    EXPECT_TRUE(s.isWideString());
    EXPECT_EQ(s.ptr(), nullptr);
}

TEST(String, WritingThroughThePointer)
{
    String s;
    ASSERT_TRUE(s.resize(8, false, false));
    std::strcpy(static_cast<char8*>(s.ptr()), "hello");
    // Writing through the pointer bypasses the stored length, so it has to be counted again before
    // the text is used.
    s.updateLength();
    EXPECT_EQ(narrowOf(s), "hello");
}

TEST(String, TakePassSwap)
{
    // The buffer comes from malloc because take adopts it, and a String's buffer is released with
    // free.
    auto* heap = static_cast<char16*>(std::malloc(3 * sizeof(char16)));
    heap[0] = u'h';
    heap[1] = u'i';
    heap[2] = 0;
    String s("old");
    s.take(heap, true);
    EXPECT_TRUE(s.isWideString());
    EXPECT_EQ(wideOf(s), u"hi");

    String other("abc");
    // Taking from another String empties the source, so the two never hold the same buffer.
    other.take(s);
    EXPECT_EQ(wideOf(other), u"hi");
    EXPECT_EQ(s.ptr(), nullptr);
    EXPECT_EQ(s.length(), 0);

    String a("a");
    a.swapContent(other);
    EXPECT_EQ(wideOf(a), u"hi");
    EXPECT_EQ(narrowOf(other), "a");

    // After pass() the caller has to free the buffer; the string keeps its width but no text.
    void* passed = a.pass();
    EXPECT_TRUE(a.isWideString());
    EXPECT_EQ(a.ptr(), nullptr);
    std::free(passed);
}

TEST(String, AccessorsConvertInPlace)
{
    String s(u"caf\u00e9 \u4e2d");
    // The conversion replaces the stored text, so the question mark is permanent: widening again
    // does not bring U+4E2D back.
    EXPECT_STREQ(s.narrowText(), "caf\xe9 ?");
    EXPECT_FALSE(s.isWideString());
    EXPECT_EQ(s.getChar16(3), 0x00e9);
    EXPECT_TRUE(s.isWideString());

    String empty;
    EXPECT_STREQ(empty.narrowText(), "");
    EXPECT_FALSE(empty.isWideString());

    String invalid("a\x81");
    // The failed conversion returns an empty text to the caller, but the string keeps its bytes
    // and its width.
    EXPECT_EQ(invalid.wideText()[0], 0);
    EXPECT_FALSE(invalid.isWideString());
    EXPECT_FALSE(invalid.toWideString());
    EXPECT_EQ(narrowOf(invalid), "a\x81");
}

TEST(String, CodePages)
{
    String s("\xe9t\xe9");
    // Narrow to narrow goes from ANSI to UTF-8, so each accented byte becomes two and the length
    // grows from 3 to 5.
    ASSERT_TRUE(s.toMultiByte(kCodePageUtf8));
    EXPECT_EQ(narrowOf(s), "\xc3\xa9t\xc3\xa9");
    ASSERT_TRUE(s.toWideString(kCodePageUtf8));
    EXPECT_EQ(wideOf(s), u"\u00e9t\u00e9");
    String ascii("-0.25 dB");
    ASSERT_TRUE(ascii.toMultiByte(kCodePageUtf8));
    EXPECT_EQ(narrowOf(ascii), "-0.25 dB");
    EXPECT_FALSE(ascii.isWideString()) << "ASCII needs no conversion";

    String u;
    // The byte order mark is ordinary text here and is kept as U+FEFF.
    u.assignUtf8("\xef\xbb\xbfok");
    EXPECT_EQ(wideOf(u), u"\ufeffok");
    // These bytes are not valid UTF-8, so they are stored unconverted and the string is narrow,
    // which is how a caller can notice.
    u.assignUtf8("\xc0\xaf");
    EXPECT_FALSE(u.isWideString());
    EXPECT_EQ(narrowOf(u), "\xc0\xaf");
    u.assignUtf8("");
    EXPECT_TRUE(u.isWideString());
    u.assignUtf8(nullptr);
    EXPECT_TRUE(u.isWideString());
    EXPECT_TRUE(u.isEmpty());

    // From the string's own bytes, whether they convert or not.
    String own("Gr\xc3\xbc\xc3\x9f"
               "e");
    own.assignUtf8(own.narrowText());
    EXPECT_EQ(wideOf(own), u"Gr\u00fc\u00dfe");
    String ownInvalid("a\xc0\xaf");
    ownInvalid.assignUtf8(ownInvalid.narrowText() + 1);
    EXPECT_FALSE(ownInvalid.isWideString());
    EXPECT_EQ(narrowOf(ownInvalid), "\xc0\xaf");
}

TEST(String, LenientConversionReplacesWhatStrictConversionRefuses)
{
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. Each builds its text
        // anew, so both passes over the table start from the same input.
        std::u16string (*convert)(); // the UTF-16 text made, "refused" when it failed
        std::u16string strict;
        std::u16string lenient;
    };
    // Lenient conversion puts U+FFFD in place of what it cannot read. For 0xC0 0xAF that makes
    // two, one for each byte.
    const Case cases[] = {
        { "UTF-8", [] {
             String s;
             s.assignUtf8("a\xc0\xaf");
             return s.isWideString() ? wideOf(s) : u"refused";
         },
            u"refused", u"a\ufffd\ufffd" },
        { "ANSI byte left undefined", [] {
             String s("a\x81");
             return s.toWideString() ? wideOf(s) : u"refused";
         },
            u"refused", u"a\ufffd" },
        { "one ANSI character", [] {
             String s(u"ab");
             s.setChar8(1, '\x81');
             return wideOf(s);
         },
            u"ab", u"a\ufffd" },
        { "into a caller's buffer", [] {
             char16 buffer[4] = {};
             return multiByteToWide(buffer, "a\x81", 4, kCodePageAnsi) > 0 ? std::u16string(buffer) : u"refused";
         },
            u"refused", u"a\ufffd" },
    };
    // Checked before the switch is touched, since the strict pass depends on it being off.
    ASSERT_FALSE(String::isLenientConversion()) << "off at start";
    for (const Case& c : cases)
        EXPECT_EQ(c.convert(), c.strict) << c.name;
    String::setLenientConversion(true);
    for (const Case& c : cases)
        EXPECT_EQ(c.convert(), c.lenient) << c.name;
    // The loops use EXPECT, which does not leave the test on failure, so this reset is still
    // reached.
    String::setLenientConversion(false);
}

TEST(String, Normalize)
{
    // The letter e followed by the combining accent U+0301 is composed into the single character
    // U+00E9; the other é is already composed.
    String s(u"e\u0301t\u00e9");
    EXPECT_FALSE(s.isNormalized());
    ASSERT_TRUE(s.normalize());
    EXPECT_EQ(wideOf(s), u"\u00e9t\u00e9");
    EXPECT_TRUE(s.isNormalized());
    EXPECT_FALSE(s.normalize(1));
    String n("abc");
    // Narrow text cannot be normalized, and the string is not widened to make it possible.
    EXPECT_FALSE(n.normalize());
    EXPECT_FALSE(n.isNormalized());
}

TEST(ConstString, ExtractAndCopyRespectTheCallersBuffer)
{
    String s("abcdef");
    String target(u"x");
    // The target takes the width of the source, so a wide string becomes narrow here.
    EXPECT_TRUE(s.extract(target, 2, 2));
    EXPECT_EQ(narrowOf(target), "cd");
    EXPECT_TRUE(s.extract(target, 4));
    EXPECT_EQ(narrowOf(target), "ef");
    // A start equal to the length leaves nothing to extract and counts as a failure.
    EXPECT_FALSE(s.extract(target, 6));

    char8 small[4];
    std::memset(small, 'z', sizeof small);
    // The size includes the terminator, so a buffer of 4 takes three characters, starting at index
    // 1.
    EXPECT_EQ(s.copyTo8(small, 4, 1), 3);
    EXPECT_STREQ(small, "bcd");
    // A start past the end still writes a terminator, so the old "bcd" does not stay behind.
    EXPECT_EQ(s.copyTo8(small, 4, 9), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(s.copyTo8(small, 0), 0);

    char16 wide[8];
    EXPECT_EQ(s.copyTo16(wide, 8, 2, 2), 2);
    EXPECT_EQ(std::u16string(wide), u"cd");
    // The conversion went into the caller's buffer; the source string is still narrow.
    EXPECT_FALSE(s.isWideString());

    String invalid("\x81q");
    wide[0] = u'k';
    // When the conversion fails the caller's buffer is left as it was, without even a terminator.
    EXPECT_EQ(invalid.copyTo(wide, 8), 0);
    EXPECT_EQ(wide[0], u'k');
}

TEST(ConstString, AsciiTest)
{
    // An empty text counts as ASCII, and for other texts the answer depends on the characters, not
    // on the width.
    EXPECT_TRUE(ConstString("").isAsciiString());
    EXPECT_TRUE(ConstString(u"abc").isAsciiString());
    EXPECT_FALSE(ConstString("ab\xe9").isAsciiString());
    EXPECT_FALSE(ConstString(u"\u00e9").isAsciiString());
}
