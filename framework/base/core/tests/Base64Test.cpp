/*
 * Checks base64 both ways on String, which converts in place, then the single-character decoder
 * and the buffer sizes. Known pairs come first; the binary test then writes its input to a file in
 * a temporary folder, runs the system's base64 on it and compares the two results, so it needs a
 * shell with that command.
 */
#include "base/core/string/Base64.h"
#include "base/core/string/String.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Goes by the length instead of stopping at a zero byte, which the binary test depends on.
std::string textOf(const String& text)
{
    return std::string(text.narrowText(), size_t(text.length()));
}

TEST(Base64, TextsEncodeWithThePaddingOfTheirLastGroupAndDecodeBack)
{
    struct Case {
        const char8* text;
        const char8* encoded;
    };
    // abc fills a group of 3 bytes and needs no padding; ab leaves 2 bytes and gets one =, a
    // leaves 1 and gets two.
    for (const Case& c : { Case { "abc", "YWJj" }, Case { "ab", "YWI=" }, Case { "a", "YQ==" },
             Case { "Aladdin:open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ==" } }) {
        String text(c.text);
        ASSERT_TRUE(text.toBase64()) << c.text;
        EXPECT_EQ(textOf(text), c.encoded);
        ASSERT_TRUE(text.fromBase64()) << c.encoded;
        EXPECT_EQ(textOf(text), c.text);
    }
}

TEST(Base64, InvalidTextFailsAndLeavesTheStringAsItWas)
{
    // In turn: an incomplete last group, data after padding, too much padding, the two characters
    // of the URL alphabet, and a space.
    for (const char8* bad : { "YWJjZ", "YW=j", "Y===", "YW-j", "YW_j", "YWJj YWJj" }) {
        String text(bad);
        EXPECT_FALSE(text.fromBase64()) << bad;
        EXPECT_EQ(textOf(text), bad);
    }
    String empty;
    EXPECT_FALSE(empty.toBase64());
    EXPECT_FALSE(empty.fromBase64());
    EXPECT_TRUE(empty.isEmpty());

    std::vector<uint8> bytes { 7 };
    EXPECT_FALSE(decodeBase64("YW=j", 4, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8> { 7 })) << "a failed decode appends nothing";
}

TEST(Base64, CharactersAndBufferSizesFollowTheAlphabetAndTheGroups)
{
    for (auto [c, value] : { std::pair { 'A', 0 }, std::pair { 'z', 51 }, std::pair { '0', 52 },
             std::pair { '+', 62 }, std::pair { '/', 63 } }) {
        char8 decoded = c;
        ASSERT_TRUE(decodeBase64Char(decoded)) << c;
        EXPECT_EQ(decoded, value);
    }
    for (char8 c : { '=', '-', '_', '*', '{', ' ', '\0' }) {
        char8 kept = c;
        EXPECT_FALSE(decodeBase64Char(kept)) << int(c);
        EXPECT_EQ(kept, c);
    }
    // 7 bytes make 3 groups of 4 characters, 12, and 8 characters make 2 groups of 3 bytes, 6;
    // each size has room for one more.
    EXPECT_EQ(base64BufferSize(7, true).size(), 13u);
    EXPECT_EQ(base64BufferSize(8, false).size(), 7u);
    EXPECT_TRUE(base64BufferSize(0, true).empty());
}

// Random bytes, zero bytes among them, of every length modulo 3, against the system's
// base64 both ways.
TEST(Base64, BinaryBuffersAgreeWithTheSystemEncoderBothWays)
{
    const TestSupport::TemporaryFolder folder("qm-base64");
    const std::string path = folder.at("base64_buffer.bin");
    // The fixed seed gives the same bytes on every run.
    std::mt19937 random(1234);
    for (int32 size : { 1, 2, 3, 4, 5, 6, 31, 32, 33, 1000 }) {
        std::string bytes(size_t(size), '\0');
        for (char& byte : bytes)
            byte = char(random() % 4 == 0 ? 0 : random());
        String text(bytes.data(), size, false);
        ASSERT_EQ(text.length(), size);
        ASSERT_TRUE(text.toBase64());
        const std::string ours = textOf(text);
        TestSupport::writeFile(path, bytes);
        // -w0 turns off line wrapping, which would put line breaks into the longer results.
        EXPECT_EQ(ours, TestSupport::outputOf("base64 -w0 " + path)) << size;

        TestSupport::writeFile(path, ours);
        EXPECT_EQ(TestSupport::outputOf("base64 -d " + path), bytes) << size;
        ASSERT_TRUE(text.fromBase64());
        EXPECT_EQ(textOf(text), bytes) << "zero bytes survive the round trip";
    }
    // What the system rejects, this decoder rejects too.
    for (const char8* bad : { "YWJjZ", "YW=j", "YW-j", "YW_j" }) {
        TestSupport::writeFile(path, bad);
        EXPECT_NE(std::system(("base64 -d " + path + " >/dev/null 2>&1").c_str()), 0) << bad;
        String text(bad);
        EXPECT_FALSE(text.fromBase64()) << bad;
    }
}

} // namespace
