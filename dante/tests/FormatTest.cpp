/*
 * Pins down the stack's own printf dialect and its error texts. The formatting tests compare both
 * the text written and the length returned, which counts the whole result even where the buffer
 * cuts it. The error test follows codes from the system's errno values to the stack's codes and on
 * to messages, and its last checks depend on the order of the calls before them.
 */
#include "dante/stack/support/Error.h"
#include "dante/stack/support/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace dante;

TEST(Format, CutsToTheBufferAndAnswersTheFullLength)
{
    char buffer[4] = { 'x', 'x', 'x', 'x' };
    // Four bytes hold "abc" and the terminator, while the result is the 6 characters of the uncut
    // text.
    EXPECT_EQ(aud_snprintf(buffer, 4, "%s", "abcdef"), 6);
    EXPECT_STREQ(buffer, "abc");

    buffer[0] = 'x';
    EXPECT_EQ(aud_snprintf(buffer, 0, "%s", "abcdef"), 6);
    EXPECT_EQ(buffer[0], 'x') << "size 0 writes nothing";
    // A null buffer is accepted even with a size of 10, and the call then just measures: 12345 has
    // 5 digits.
    EXPECT_EQ(aud_snprintf(nullptr, 10, "%d", 12345), 5);
}

TEST(Format, ConversionsOfTheStacksDialect)
{
    const char16_t wide[] = u"Gr\u00fc\u00dfe";
    struct Case {
        std::string expected;
        std::string got;
    };
    char b[64];
    // Returns a copy, because all cases share the buffer b and the next call overwrites it.
    auto f = [&](auto... arguments) {
        aud_snprintf(b, sizeof(b), arguments...);
        return std::string(b);
    };
    // In "%4.2S" the precision takes two characters, "Gr", and the width pads them to four. A
    // negative "*" width, as -4 below, means left alignment.
    Case cases[] = {
        { "1099511627776", f("%I64u", std::uint64_t(1) << 40) },
        { "1099511627776", f("%llu", std::uint64_t(1) << 40) },
        { "-5", f("%Id", std::int64_t(-5)) },
        { "7 8", f("%I32d %ld", 7, 8) },
        { " 3.14", f("%5.2f", 3.14159) },
        { "Gr\u00fc\u00dfe|Gr\u00fc\u00dfe|Gr\u00fc\u00dfe", f("%S|%ls|%ws", wide, wide, wide) },
        { "  Gr", f("%4.2S", wide) },
        { "abc", f("%hS", "abc") },
        { "(null)", f("%S", static_cast<const char16_t*>(nullptr)) },
        { "[  ab]", f("[%*.*s]", 4, 2, "abcdef") },
        { "[ab  ]", f("[%*s]", -4, "ab") },
        { "0x1f", f("%#x", 31) },
        { "x", f("%c", 'x') },
        { "\u00e9", f("%lc", 0xE9) },
        { "100%", f("100%%") },
        // Escapes are copied as they stand, "\%" included.
        { "a\\nb\\%d", f("a\\nb\\%d") },
        { "\\q", f("\\q") },
        // A "%" that begins no conversion is dropped, the rest stays text.
        { "5 yz k", f("%d %yz %k", 5) },
        { "end", f("end%") },
        { "llllq", f("%llllq") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Format, PercentNWritesNothingAndKeepsLaterArgumentsInStep)
{
    int target = 1234;
    char buffer[32];
    // The "%" is dropped and "n" stays as text, but the pointer argument is still consumed.
    // Otherwise "%d" would take &target instead of 7.
    EXPECT_EQ(aud_snprintf(buffer, sizeof(buffer), "a%nb%d", &target, 7), 4);
    EXPECT_STREQ(buffer, "anb7");
    EXPECT_EQ(target, 1234);
}

TEST(Format, WideConversionsNeverOverflow)
{
    // Far wider than any fixed scratch room.
    char small[16];
    // The full result is 2998 spaces and "42"; a 16-byte buffer keeps the first 15 spaces and the
    // terminator.
    EXPECT_EQ(aud_snprintf(small, sizeof(small), "%3000d", 42), 3000);
    EXPECT_EQ(std::string(small), std::string(15, ' '));

    std::string big(4000, '\0');
    EXPECT_EQ(aud_snprintf(big.data(), big.size(), "[%3000d]", 42), 3002);
    EXPECT_EQ(std::string(big.c_str()), "[" + std::string(2998, ' ') + "42]");

    // "x-" adds 2 to the 3000 of the padded number.
    EXPECT_EQ(aud_asprintf("%s-%3000.1f", "x", 1.25).size(), 3002u);
}

TEST(ErrorMessage, NamesTextsAndSystemErrors)
{
    char buffer[AUD_ERROR_MESSAGE_SIZE];
    EXPECT_STREQ(aud_error_message(AUD_ERR_NODEV, buffer), "no such device: (0x0025=NODEV)");
    EXPECT_STREQ(aud_error_message(AUD_SUCCESS, buffer), "success");
    // 49 is 0x31, a code with neither name nor text, so both places show "(null)".
    EXPECT_STREQ(aud_error_message(49, buffer), "(null): (0x0031=(null))");
    EXPECT_STREQ(aud_error_name(AUD_ERR_NOTRUNNING), "NOTRUNNING");
    EXPECT_EQ(aud_error_text(-1), nullptr);

    EXPECT_EQ(aud_error_from_system(EADDRINUSE), AUD_ERR_ADDRINUSE);
    EXPECT_EQ(aud_error_from_system(ECONNREFUSED), AUD_ERR_CONNREFUSED);
    EXPECT_EQ(aud_error_from_system(ENODEV), AUD_ERR_NODEV);
    EXPECT_EQ(aud_error_from_system(EAGAIN), AUD_ERR_TRYAGAIN);
    // EXDEV has no code of its own here, so it becomes AUD_ERR_SYSTEM and the original value is
    // remembered. The message below reads it back: EXDEV is 18 on Linux, printed as 0x0012.
    // Another conversion in between could change that.
    EXPECT_EQ(aud_error_from_system(EXDEV), AUD_ERR_SYSTEM);
    EXPECT_EQ(aud_last_system_error(), EXDEV);
    EXPECT_EQ(std::string(aud_error_message(AUD_ERR_SYSTEM, buffer)).find("System error: "), 0u);
    EXPECT_NE(std::string(buffer).find("(0x0012)"), std::string::npos) << buffer;
}
