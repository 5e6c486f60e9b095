/*
 * Checks a growable byte buffer that keeps two sizes, the bytes allocated and the bytes filled.
 * put appends at the fill mark and get reads on from it, while shiftContent, copy, fill and ==
 * work on the allocation. The helpers filled and allocated turn either range into a std::string,
 * zero bytes included, so a check shows which of the two it means. Later tests convert the
 * contents to and from hex text and between narrow and UTF-16 text.
 */
#include "base/core/templates/Buffer.h"
#include "base/core/string/String.h"
#include "platform/locale/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

std::string filled(const Buffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getFillSize());
}

std::string allocated(const Buffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getSize());
}

// Leaves the terminator out; size and fill both start at the text's length.
Buffer holding(const char* text)
{
    return Buffer(text, uint32(std::strlen(text)));
}

} // namespace

TEST(Buffer, GrowsByWholeSteps)
{
    Buffer buffer;
    EXPECT_EQ(buffer.getGrowthStep(), 4096u);
    // One byte more than the 4096 step takes a second step, hence 8192.
    for (int i = 0; i < 4097; ++i)
        ASSERT_TRUE(buffer.put(uint8(i)));
    EXPECT_EQ(buffer.getSize(), 8192u);
    EXPECT_EQ(buffer.getFillSize(), 4097u);

    Buffer stepped;
    stepped.setGrowthStep(10);
    EXPECT_TRUE(stepped.put("abc"));
    EXPECT_EQ(stepped.getSize(), 10u);
    EXPECT_TRUE(stepped.grow(11));
    EXPECT_EQ(stepped.getSize(), 20u);
    // A request below the present size changes nothing; grow does not shrink.
    EXPECT_TRUE(stepped.grow(5));
    EXPECT_EQ(stepped.getSize(), 20u);

    // A step of 0 falls back to the default, so 21 rounds up to 4096.
    stepped.setGrowthStep(0);
    EXPECT_TRUE(stepped.grow(21));
    EXPECT_EQ(stepped.getSize(), 4096u);
    EXPECT_EQ(stepped.getGrowthStep(), 4096u);
    EXPECT_EQ(filled(stepped), "abc");
}

TEST(Buffer, AppendsEveryForm)
{
    Buffer buffer;
    EXPECT_TRUE(buffer.put(uint8('a')));
    EXPECT_TRUE(buffer.put('b'));
    EXPECT_TRUE(buffer.put(u'c'));
    EXPECT_TRUE(buffer.put("de"));
    EXPECT_TRUE(buffer.put(u"f"));
    EXPECT_TRUE(buffer.put("gh", 1));
    // A single char16 takes two bytes, low byte first, and the texts go in without their
    // terminators.
    EXPECT_EQ(filled(buffer), std::string("abc\0def\0g", 9));

    // The casts pick the overload; a null source is refused and adds nothing.
    EXPECT_FALSE(buffer.put(static_cast<const char8*>(nullptr)));
    EXPECT_FALSE(buffer.put(static_cast<const char16*>(nullptr)));
    EXPECT_FALSE(buffer.put(nullptr, 3));
    EXPECT_EQ(buffer.getFillSize(), 9u);
}

TEST(Buffer, AppendsItsOwnBytesWhileGrowing)
{
    Buffer buffer;
    // With a step of 4 the buffer is exactly full after abcd, so the next put must grow while its
    // source lies in the memory being replaced.
    buffer.setGrowthStep(4);
    buffer.put("abcd");
    ASSERT_TRUE(buffer.put(buffer.getData() + 1, 3));
    EXPECT_EQ(filled(buffer), "abcdbcd");
    // Index 4 holds b, which must be read before the contents move up to make room.
    ASSERT_TRUE(buffer.prepend(*buffer[4]));
    EXPECT_EQ(filled(buffer), "babcdbcd");
}

TEST(Buffer, PrependsEveryForm)
{
    Buffer buffer = holding("xy");
    EXPECT_TRUE(buffer.prepend("ab"));
    EXPECT_TRUE(buffer.prepend(uint8('-')));
    EXPECT_EQ(filled(buffer), "-abxy");
    EXPECT_TRUE(buffer.prepend(u'c'));
    EXPECT_TRUE(buffer.prepend(u"d"));
    EXPECT_EQ(filled(buffer), std::string("d\0c\0-abxy", 9));

    // Unlike a zero character, an empty text counts as a failure here, as null does.
    EXPECT_FALSE(buffer.prepend(""));
    EXPECT_FALSE(buffer.prepend(u""));
    EXPECT_FALSE(buffer.prepend(static_cast<const char8*>(nullptr)));
    EXPECT_EQ(buffer.getFillSize(), 9u);
}

TEST(Buffer, ShiftAtOpensAndClosesGaps)
{
    Buffer buffer = holding("abcd");
    // Opens 3 bytes at index 2, moving cd to index 5. What the gap holds is not checked.
    buffer.shiftAt(2, 3);
    EXPECT_EQ(buffer.getFillSize(), 7u);
    EXPECT_EQ(filled(buffer).substr(0, 2), "ab");
    EXPECT_EQ(filled(buffer).substr(5), "cd");
    buffer.shiftAt(2, -3);
    EXPECT_EQ(filled(buffer), "abcd");

    // Removals must stay inside the filled bytes and leave some of them.
    buffer.shiftAt(3, -2);
    // Removing all 4 bytes would leave none, so this is ignored too; removing 3, further down, is
    // allowed.
    buffer.shiftAt(0, -4);
    buffer.shiftAt(0, 0);
    EXPECT_EQ(filled(buffer), "abcd");
    buffer.shiftAt(0, -3);
    EXPECT_EQ(filled(buffer), "d");
}

TEST(Buffer, ShiftContentMovesTheWholeAllocation)
{
    // A negative amount moves the bytes towards the start, a positive one towards the end. Bytes
    // pushed out are lost and the places left take the given byte; an amount of the whole size or
    // more replaces everything.
    struct Case {
        int32 amount;
        const char* result;
    };
    const Case cases[] = {
        { -2, "cdef--" },
        { 2, "--abcd" },
        { 0, "abcdef" },
        { 6, "------" },
        { -7, "------" },
    };
    for (const Case& c : cases) {
        Buffer buffer = holding("abcdef");
        buffer.shiftContent(c.amount, '-');
        EXPECT_EQ(allocated(buffer), c.result) << c.amount;
    }
    Buffer empty;
    empty.shiftContent(1, 0);
    EXPECT_EQ(empty.getSize(), 0u);
}

TEST(Buffer, CopyWithinTheAllocation)
{
    Buffer buffer = holding("abcdef");
    // The arguments are source, target and length. The ranges overlap, so the bytes must move as
    // with memmove; copying forward one by one would give ababab.
    EXPECT_TRUE(buffer.copy(0, 2, 4));
    EXPECT_EQ(allocated(buffer), "ababcd");

    // The target ends at 8, past the 6 allocated bytes, so the allocation grows to exactly that
    // and not by a growth step.
    EXPECT_TRUE(buffer.copy(4, 6, 2));
    EXPECT_EQ(buffer.getSize(), 8u);
    EXPECT_EQ(allocated(buffer), "ababcdcd");

    EXPECT_FALSE(buffer.copy(0, 1, 0));
    EXPECT_FALSE(buffer.copy(7, 0, 2));
    // In 32 bits this offset plus 2 wraps round to 1, so a bounds check on the plain sum would let
    // it through.
    EXPECT_FALSE(buffer.copy(0xFFFFFFFFu, 0, 2));
}

TEST(Buffer, SizesAndFill)
{
    Buffer buffer = holding("abcdef");
    EXPECT_FALSE(buffer.setFillSize(7));
    // Shrinking the allocation pulls the fill mark down with it.
    EXPECT_TRUE(buffer.setSize(4));
    EXPECT_EQ(buffer.getFillSize(), 4u);
    EXPECT_EQ(filled(buffer), "abcd");

    EXPECT_TRUE(buffer.setSize(8));
    EXPECT_TRUE(buffer.setFillSize(2));
    // Writes from the fill mark to the end of the allocation; fill, used below, overwrites the
    // filled bytes as well.
    buffer.fillup('z');
    EXPECT_EQ(allocated(buffer), "abzzzzzz");
    EXPECT_TRUE(buffer.shrinkToFill());
    EXPECT_EQ(allocated(buffer), "ab");

    buffer.fill('q');
    EXPECT_EQ(allocated(buffer), "qq");
    EXPECT_TRUE(buffer.setSize(0));
    EXPECT_EQ(buffer.getData(), nullptr);
    EXPECT_EQ(buffer.getFillSize(), 0u);

    // The bytes are preset to 7 but do not count as filled.
    Buffer sevens(3, 7);
    EXPECT_EQ(allocated(sevens), "\7\7\7");
    EXPECT_EQ(sevens.getFillSize(), 0u);
}

TEST(Buffer, GetReadsFromTheFillPosition)
{
    Buffer buffer = holding("abcdef");
    // get moves the fill mark as it reads, so setting it to 0 starts reading from the beginning.
    buffer.setFillSize(0);
    char out[4] = {};
    EXPECT_EQ(buffer.get(out, 4), 4u);
    EXPECT_EQ(std::string(out, 4), "abcd");
    EXPECT_EQ(buffer.get(out, 4), 2u);
    EXPECT_EQ(std::string(out, 2), "ef");
    EXPECT_EQ(buffer.get(out, 4), 0u);
    EXPECT_EQ(buffer.getFillSize(), 6u);
}

TEST(Buffer, IndexOutsideAnswersASpareZero)
{
    Buffer buffer = holding("ab");
    EXPECT_EQ(*buffer[1], 'b');
    *buffer[2] = 'x';
    // The x went to a spare byte outside the contents, which is zero again on the next access.
    EXPECT_EQ(*buffer[2], 0);
    EXPECT_EQ(buffer.getSize(), 2u);
}

TEST(Buffer, EqualityComparesAllocationsNotFill)
{
    Buffer a = holding("abc");
    Buffer b = holding("abc");
    b.setFillSize(1);
    EXPECT_TRUE(a == b);
    b.setSize(4);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(Buffer() == Buffer());
}

TEST(Buffer, CopyTakeAndPass)
{
    Buffer source = holding("abcdef");
    source.setFillSize(3);
    source.setGrowthStep(16);

    Buffer copied(source);
    EXPECT_EQ(allocated(copied), "abcdef");
    EXPECT_EQ(copied.getFillSize(), 3u);
    EXPECT_EQ(copied.getGrowthStep(), 16u);

    Buffer assigned = holding("this longer text");
    assigned = source;
    EXPECT_EQ(allocated(assigned), "abcdef");
    EXPECT_EQ(assigned.getFillSize(), 3u);
    Buffer& same = assigned;
    assigned = same;
    EXPECT_EQ(allocated(assigned), "abcdef");

    Buffer taker = holding("old");
    taker.take(source);
    EXPECT_EQ(allocated(taker), "abcdef");
    EXPECT_EQ(taker.getFillSize(), 3u);
    EXPECT_EQ(source.getSize(), 0u);
    EXPECT_EQ(source.getData(), nullptr);

    // pass hands the memory to the caller, who must release it with std::free.
    void* memory = taker.pass();
    EXPECT_EQ(std::memcmp(memory, "abcdef", 6), 0);
    EXPECT_EQ(taker.getSize(), 0u);
    std::free(memory);
}

TEST(Buffer, FromHexString)
{
    struct Case {
        const char* text;
        bool ok;
        std::string bytes; // allocated bytes, when ok
    };
    const Case cases[] = {
        { "0aFf", true, "\x0a\xff" },
        { "00A9", true, std::string("\x00\xa9", 2) },
        { "abc", false, "" },
        { "0g", false, "" },
        { "", false, "" },
        { nullptr, false, "" },
    };
    for (const Case& c : cases) {
        Buffer buffer = holding("xyz");
        EXPECT_EQ(buffer.fromHexString(c.text), c.ok) << (c.text ? c.text : "null");
        if (c.ok) {
            EXPECT_EQ(allocated(buffer), c.bytes);
            EXPECT_EQ(buffer.getFillSize(), c.bytes.size());
        } else {
            // The old xyz no longer counts as filled, even when the text is refused.
            EXPECT_EQ(buffer.getFillSize(), 0u);
        }
    }

    Buffer partial;
    EXPECT_FALSE(partial.fromHexString("41zz"));
    // Four digits size the buffer to 2 bytes, and 41 is stored before zz fails; the fill stays 0.
    EXPECT_EQ(partial.getSize(), 2u);
    EXPECT_EQ(*partial[0], 0x41);
    EXPECT_EQ(partial.getFillSize(), 0u);
}

TEST(Buffer, ToHexString)
{
    Buffer buffer(3, 0);
    *buffer[0] = 1;
    *buffer[1] = 0xAB;
    String text;
    // Nothing has been filled here, so the digits come from the allocated bytes.
    EXPECT_TRUE(buffer.toHexString(text));
    EXPECT_FALSE(text.isWideString());
    EXPECT_STREQ(text.narrowText(), "01AB00");

    Buffer back;
    EXPECT_TRUE(back.fromHexString(text.narrowText()));
    EXPECT_TRUE(back == buffer);
    EXPECT_FALSE(Buffer().toHexString(text));
}

TEST(Buffer, PutsAStringAsUtf16WithItsTerminator)
{
    Buffer buffer;
    EXPECT_TRUE(buffer.put(String("ab")));
    EXPECT_TRUE(buffer.put(String()));
    // ab with its terminator takes 6 bytes, and the empty String adds a terminator of 2.
    EXPECT_EQ(filled(buffer), std::string("a\0b\0\0\0\0\0", 8));
}

TEST(Buffer, ConvertsBetweenWidths)
{
    Buffer buffer = holding("abc");
    ASSERT_TRUE(buffer.toWideString(platform::kCodePageAnsi));
    EXPECT_EQ(buffer.getFillSize(), 6u);
    // The size has 2 bytes more than the fill, for a terminator that the fill does not count.
    EXPECT_EQ(buffer.getSize(), 8u);
    EXPECT_EQ(allocated(buffer), std::string("a\0b\0c\0\0\0", 8));

    ASSERT_TRUE(buffer.toMultibyteString(platform::kCodePageAnsi));
    EXPECT_EQ(filled(buffer), "abc");
    EXPECT_EQ(*buffer[3], 0);

    Buffer wide;
    wide.put(u"\u65e5\u672c");
    ASSERT_TRUE(wide.toMultibyteString(platform::kCodePageUtf8));
    EXPECT_EQ(filled(wide), "\xE6\x97\xA5\xE6\x9C\xAC");
    ASSERT_TRUE(wide.toWideString(platform::kCodePageUtf8));
    EXPECT_EQ(wide.getFillSize(), 4u);
    // Comparing 6 bytes takes in the terminator after the two characters.
    EXPECT_EQ(std::memcmp(wide.getData(), u"\u65e5\u672c", 6), 0);

    Buffer ansi = holding("\xE9t\xE9");
    ASSERT_TRUE(ansi.toWideString(platform::kCodePageAnsi));
    EXPECT_EQ(std::memcmp(ansi.getData(), u"\u00e9t\u00e9", 8), 0);

    Buffer invalid = holding("a\xFF");
    EXPECT_FALSE(invalid.toWideString(platform::kCodePageUtf8));
    // After the failed conversion the text is still there, but a zero byte has been appended and
    // counts as filled.
    EXPECT_EQ(filled(invalid), std::string("a\xFF\0", 3));

    Buffer empty;
    EXPECT_TRUE(empty.toWideString(platform::kCodePageAnsi));
    EXPECT_TRUE(empty.toMultibyteString(platform::kCodePageAnsi));
    EXPECT_EQ(empty.getSize(), 0u);
}
