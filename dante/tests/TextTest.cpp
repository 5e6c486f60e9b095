/*
 * Pins down the results of the bounded string copies, the name helpers, the UTF-16 conversions and
 * the number parsers. The copies return the length the full result would have had, so a return
 * value not below the buffer size means the text was cut. The parsers report a status and hand
 * back the value and the end of the consumed text separately, so the tests check these one by one,
 * also for failures.
 */
#include "dante/stack/support/Number.h"
#include "dante/stack/support/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace dante;

TEST(Text, BoundedCopiesAnswerTheFullLength)
{
    char buffer[8] = "zzzzzzz";
    EXPECT_EQ(aud_strlcpy(buffer, "abc", 0), 3u);
    EXPECT_STREQ(buffer, "zzzzzzz") << "size 0 writes nothing";
    // Ten characters into 8 bytes: seven are kept and the eighth byte is the terminator.
    EXPECT_EQ(aud_strlcpy(buffer, "abcdefghij", sizeof(buffer)), 10u);
    EXPECT_STREQ(buffer, "abcdefg");

    char joined[6] = "ab";
    // 2 + 4 = 6 characters are wanted, but 6 bytes hold five and the terminator, so the f is
    // dropped.
    EXPECT_EQ(aud_strlcat(joined, "cdef", sizeof(joined)), 6u);
    EXPECT_STREQ(joined, "abcde");
    char full[3] = { 'x', 'y', 'z' };
    // No terminator lies within the 3 bytes, so the size itself counts as the old length: 3 + 2 =
    // 5.
    EXPECT_EQ(aud_strlcat(full, "ab", sizeof(full)), 5u);
    EXPECT_EQ(std::memcmp(full, "xyz", 3), 0) << "an unterminated destination is left alone";

    char16_t wide[4];
    // The size counts 16-bit units, not bytes: three characters and the terminator.
    EXPECT_EQ(aud_utf16_strlcpy(wide, u"abcdef", 4), 6u);
    EXPECT_EQ(std::u16string(wide), u"abc");

    const char* parts[] = { "_netaudio-arc", "._udp", ",", "_sub", nullptr };
    char list[12];
    // The null pointer ends the parts. Their lengths add up to 13 + 5 + 1 + 4 = 23, of which 11
    // fit in 12 bytes with the terminator.
    EXPECT_EQ(aud_strlcat_list(list, sizeof(list), parts), 23u);
    EXPECT_STREQ(list, "_netaudio-a");
}

TEST(Text, CaseInsensitiveComparison)
{
    EXPECT_EQ(aud_strcasecmp("Dante", "dANTE"), 0);
    EXPECT_LT(aud_strcasecmp("abc", "ABD"), 0);
    EXPECT_GT(aud_strcasecmp("abcd", "ABC"), 0);
    // Two null pointers are equal; a null pointer and a string are not.
    EXPECT_TRUE(aud_strcaseeq(nullptr, nullptr));
    EXPECT_FALSE(aud_strcaseeq("a", nullptr));
    EXPECT_TRUE(aud_strcaseeq("Rack-1", "rack-1"));
}

TEST(Text, HostLabelsAndTheFirstLabel)
{
    // The two digit strings mark the length limit: 31 characters pass and 32 do not. Hyphens are
    // accepted inside a label but not at either end.
    struct Case {
        const char* label;
        bool valid;
    } cases[] = {
        { "studio-pc", true },
        { "a", true },
        { "1234567890123456789012345678901", true },
        { "12345678901234567890123456789012", false },
        { "", false },
        { "-pc", false },
        { "pc-", false },
        { "my_pc", false },
        { "pc.local", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(aud_is_valid_host_label(c.label, std::strlen(c.label)), c.valid) << c.label;

    // The text holds a backslash before the first dot, which makes that dot part of the label. The
    // split falls at the next dot and shortens name in place, so the argument must be a writable
    // array.
    char name[] = "studio\\.one.local.";
    char* rest = aud_split_first_label(name);
    EXPECT_STREQ(name, "studio\\.one");
    EXPECT_STREQ(rest, "local.");
    char plain[] = "nodot";
    EXPECT_EQ(aud_split_first_label(plain), nullptr);
}

TEST(Text, Utf16ForDisplayAndConversions)
{
    char buffer[32];
    EXPECT_EQ(aud_utf16_to_display(u"Rack", buffer, sizeof(buffer)), 4u);
    EXPECT_STREQ(buffer, "Rack");
    // One character outside ASCII turns the whole text into four hex digits per unit, parted by
    // blanks: 4 + 1 + 4 = 9.
    EXPECT_EQ(aud_utf16_to_display(u"A\u00e9", buffer, sizeof(buffer)), 9u);
    EXPECT_STREQ(buffer, "0041 00e9");

    // The full text takes 2 + 1 + 2 = 5 bytes; a size of 3 holds the two-byte first character and
    // the terminator.
    EXPECT_EQ(aud_utf16_to_utf8(u"\u00e9t\u00e9", buffer, 3), 5u);
    EXPECT_STREQ(buffer, "\u00e9") << "no half character";
    char16_t wide[8];
    EXPECT_EQ(aud_utf8_to_utf16("caf\u00e9", wide, 8), 4u);
    EXPECT_EQ(std::u16string(wide), u"caf\u00e9");
}

TEST(Number, BasesPrefixesAndOverflow)
{
    // taken counts from the start of the text, including skipped blanks and the prefix, so "
    // 0X1f" gives 6. On overflow the value sticks at the maximum and the remaining digits are
    // still consumed. The base 36 entry is 2^64, one more than fits.
    struct Case {
        const char* text;
        int base;
        aud_error_t result;
        std::uint64_t value;
        std::size_t taken;
    } cases[] = {
        { "0x1F", 0, AUD_SUCCESS, 31, 4 },
        { "  0X1f", 16, AUD_SUCCESS, 31, 6 },
        { "017", 0, AUD_SUCCESS, 15, 3 },
        { "42z", 0, AUD_SUCCESS, 42, 2 },
        { "zz", 36, AUD_SUCCESS, 1295, 2 },
        { "ZZ", 36, AUD_SUCCESS, 1295, 2 },
        { "101", 2, AUD_SUCCESS, 5, 3 },
        { "18446744073709551615", 10, AUD_SUCCESS, UINT64_MAX, 20 },
        { "18446744073709551616", 10, AUD_ERR_RANGE, UINT64_MAX, 20 },
        { "ffffffffffffffff", 16, AUD_SUCCESS, UINT64_MAX, 16 },
        { "10000000000000000", 16, AUD_ERR_RANGE, UINT64_MAX, 17 },
        { "3w5e11264sgsg", 36, AUD_ERR_RANGE, UINT64_MAX, 13 },
        { "x", 10, AUD_ERR_INVALIDDATA, 0, 0 },
        { "1", 37, AUD_ERR_INVALIDPARAMETER, 0, 0 },
    };
    for (const Case& c : cases) {
        std::uint64_t value = 0;
        const char* end = nullptr;
        EXPECT_EQ(aud_parse_u64(c.text, c.base, &value, &end), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // end must be set on failure too: with no digits or a bad base it equals the start, giving
        // 0.
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.taken) << c.text;
    }

    std::int64_t value = 0;
    // The magnitude 2^63 fits only with the minus sign; without it the value is held at INT64_MAX.
    EXPECT_EQ(aud_parse_s64("-9223372036854775808", 10, &value, nullptr), AUD_SUCCESS);
    EXPECT_EQ(value, INT64_MIN);
    EXPECT_EQ(aud_parse_s64("9223372036854775808", 10, &value, nullptr), AUD_ERR_RANGE);
    EXPECT_EQ(value, INT64_MAX);
    // Blanks, sign and prefix are accepted in this order, and base 0 takes the base from the
    // prefix.
    EXPECT_EQ(aud_parse_s64(" +0x7fffffffffffffff", 0, &value, nullptr), AUD_SUCCESS);
    EXPECT_EQ(value, INT64_MAX);
    EXPECT_EQ(aud_parse_s64("-42", 0, &value, nullptr), AUD_SUCCESS);
    EXPECT_EQ(value, -42);
}

TEST(Number, HexDigitsAndPairs)
{
    EXPECT_EQ(aud_hex_digit('0'), 0);
    EXPECT_EQ(aud_hex_digit('9'), 9);
    EXPECT_EQ(aud_hex_digit('a'), 10);
    EXPECT_EQ(aud_hex_digit('F'), 15);
    EXPECT_EQ(aud_hex_digit('g'), -1);
    // The slash stands directly before 0 in ASCII, as g stands directly after f, so both probe the
    // edge of a range.
    EXPECT_EQ(aud_hex_digit('/'), -1);
    EXPECT_EQ(aud_hex_pair("fF"), 0xFF);
    // Just the first two characters count, so text may follow the pair.
    EXPECT_EQ(aud_hex_pair("0a-"), 0x0A);
    // The terminator takes the place of the second digit and is not one.
    EXPECT_EQ(aud_hex_pair("1"), -1);
    EXPECT_EQ(aud_hex_pair("x1"), -1);
    // A first character that is no digit ends the pair before the second is read.
    const char lone[] = { 'G' };
    EXPECT_EQ(aud_hex_pair(lone), -1);
}
