#include "platform/locale/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// UTF-16 of the bytes 0x80 to 0xFF in Windows-1252, made with
// `printf '\xNN' | iconv -f CP1252 -t UTF-16LE`; 0 where iconv refuses the byte.
const char16_t kCp1252FromIconv[128] = {
    0x20ac,
    0x0000,
    0x201a,
    0x0192,
    0x201e,
    0x2026,
    0x2020,
    0x2021,
    0x02c6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x0000,
    0x017d,
    0x0000,
    0x0000,
    0x2018,
    0x2019,
    0x201c,
    0x201d,
    0x2022,
    0x2013,
    0x2014,
    0x02dc,
    0x2122,
    0x0161,
    0x203a,
    0x0153,
    0x0000,
    0x017e,
    0x0178,
    0x00a0,
    0x00a1,
    0x00a2,
    0x00a3,
    0x00a4,
    0x00a5,
    0x00a6,
    0x00a7,
    0x00a8,
    0x00a9,
    0x00aa,
    0x00ab,
    0x00ac,
    0x00ad,
    0x00ae,
    0x00af,
    0x00b0,
    0x00b1,
    0x00b2,
    0x00b3,
    0x00b4,
    0x00b5,
    0x00b6,
    0x00b7,
    0x00b8,
    0x00b9,
    0x00ba,
    0x00bb,
    0x00bc,
    0x00bd,
    0x00be,
    0x00bf,
    0x00c0,
    0x00c1,
    0x00c2,
    0x00c3,
    0x00c4,
    0x00c5,
    0x00c6,
    0x00c7,
    0x00c8,
    0x00c9,
    0x00ca,
    0x00cb,
    0x00cc,
    0x00cd,
    0x00ce,
    0x00cf,
    0x00d0,
    0x00d1,
    0x00d2,
    0x00d3,
    0x00d4,
    0x00d5,
    0x00d6,
    0x00d7,
    0x00d8,
    0x00d9,
    0x00da,
    0x00db,
    0x00dc,
    0x00dd,
    0x00de,
    0x00df,
    0x00e0,
    0x00e1,
    0x00e2,
    0x00e3,
    0x00e4,
    0x00e5,
    0x00e6,
    0x00e7,
    0x00e8,
    0x00e9,
    0x00ea,
    0x00eb,
    0x00ec,
    0x00ed,
    0x00ee,
    0x00ef,
    0x00f0,
    0x00f1,
    0x00f2,
    0x00f3,
    0x00f4,
    0x00f5,
    0x00f6,
    0x00f7,
    0x00f8,
    0x00f9,
    0x00fa,
    0x00fb,
    0x00fc,
    0x00fd,
    0x00fe,
    0x00ff,
};

// `printf '\xef\xbb\xbfA\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9' | iconv -f UTF-8 -t UTF-16LE`:
// the byte order mark is kept as U+FEFF.
const char kUtf8Sample[] = "\xef\xbb\xbf"
                           "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9";
const char16_t kUtf16Sample[] = { 0xfeff, 0x0041, 0x00e9, 0x20ac, 0xd83c, 0xdfb9 };

std::u16string toWide(std::uint32_t codePage, bool failOnInvalid, const std::string& text)
{
    std::u16string out(text.size() * 2, u'\0');
    std::size_t n = multiByteToWide(codePage, failOnInvalid, text.data(), text.size(), out.data(), out.size());
    out.resize(n);
    return out;
}

std::string toNarrow(std::uint32_t codePage, const std::u16string& text)
{
    std::string out(text.size() * 4, '\0');
    std::size_t n = wideToMultiByte(codePage, text.data(), text.size(), out.data(), out.size());
    out.resize(n);
    return out;
}

} // namespace

TEST(TextCodec, Windows1252MatchesIconvBothWays)
{
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        char c = static_cast<char>(byte);
        char16_t expected = kCp1252FromIconv[byte - 0x80];
        std::u16string wide = toWide(kCodePageAnsi, true, std::string(1, c));
        if (expected == 0) {
            EXPECT_TRUE(wide.empty());
            continue;
        }
        EXPECT_EQ(wide, std::u16string(1, expected));
        EXPECT_EQ(toNarrow(kCodePageWindows1252, wide), std::string(1, c));
    }
}

TEST(TextCodec, AnsiDefaultCharacterForUnmappableUnits)
{
    EXPECT_EQ(toNarrow(kCodePageAnsi, u"a\u4e2db\u0081"), "a?b?");
    char c;
    EXPECT_FALSE(wideCharToAnsi(0x4e2d, c));
    EXPECT_TRUE(wideCharToAnsi(0x20ac, c));
    EXPECT_EQ(static_cast<unsigned char>(c), 0x80);
}

TEST(TextCodec, Utf8MatchesIconvAndKeepsByteOrderMark)
{
    std::u16string expected(kUtf16Sample, std::size(kUtf16Sample));
    EXPECT_EQ(toWide(kCodePageUtf8, true, kUtf8Sample), expected);
    EXPECT_EQ(toNarrow(kCodePageUtf8, expected), kUtf8Sample);
}

TEST(TextCodec, InvalidUtf8FailsOrIsReplaced)
{
    // Each refused by iconv: overlong, encoded surrogate, cut sequence, past U+10FFFF,
    // stray continuation byte.
    const std::string invalid[] = { "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80", "\x80" };
    for (const std::string& text : invalid) {
        SCOPED_TRACE(text);
        EXPECT_EQ(multiByteToWide(kCodePageUtf8, true, text.data(), text.size(), nullptr, 0), 0u);
        std::u16string lenient = toWide(kCodePageUtf8, false, "a" + text);
        ASSERT_GE(lenient.size(), 2u);
        EXPECT_EQ(lenient[0], u'a');
        EXPECT_EQ(lenient[1], 0xFFFD);
    }
    EXPECT_EQ(toWide(kCodePageAnsi, false, "\x81"), std::u16string(1, 0xFFFD));
}

TEST(TextCodec, UnpairedSurrogateBecomesReplacementInUtf8)
{
    EXPECT_EQ(toNarrow(kCodePageUtf8, std::u16string(1, 0xd83c)), "\xef\xbf\xbd");
}

TEST(TextCodec, MeasuresAndRefusesShortOutput)
{
    const char text[] = "h\xc3\xa9llo";
    EXPECT_EQ(multiByteToWide(kCodePageUtf8, true, text, sizeof text, nullptr, 0), 6u);
    char16_t small[3];
    EXPECT_EQ(multiByteToWide(kCodePageUtf8, true, text, sizeof text, small, 3), 0u);
    EXPECT_EQ(multiByteToWide(437, true, text, sizeof text, nullptr, 0), 0u);
    char bytes[2];
    EXPECT_EQ(wideToMultiByte(kCodePageUtf8, u"\u20ac", 1, bytes, 2), 0u);
}

TEST(TextCodec, Utf8FromAsciiRunsAroundOtherUnitsAtEveryPlace)
{
    // ASCII goes out a block at a time: a unit of another form at each place of a text
    // longer than two blocks, measured, written, and refused one byte short.
    const std::pair<std::u16string, std::string> others[] = {
        { u"\u00e9", "\xc3\xa9" },
        { u"\u20ac", "\xe2\x82\xac" },
        { u"\U0001f3b9", "\xf0\x9f\x8e\xb9" },
        { u"\xd800", "\xef\xbf\xbd" },
    };
    const std::u16string ascii = u"The quick brown fox jumps over";
    for (const auto& [unit, bytes] : others) {
        for (std::size_t at = 0; at <= ascii.size(); ++at) {
            std::u16string text = ascii.substr(0, at) + unit + ascii.substr(at);
            std::string expected = std::string(ascii.begin(), ascii.begin() + at) + bytes
                + std::string(ascii.begin() + at, ascii.end());
            EXPECT_EQ(toNarrow(kCodePageUtf8, text), expected) << at;
            EXPECT_EQ(wideToMultiByte(kCodePageUtf8, text.data(), text.size(), nullptr, 0), expected.size()) << at;
            std::string shortOut(expected.size() - 1, '\0');
            EXPECT_EQ(wideToMultiByte(kCodePageUtf8, text.data(), text.size(), shortOut.data(), shortOut.size()), 0u) << at;
        }
    }
}

TEST(TextCodec, AnsiCaseThroughUnicode)
{
    EXPECT_EQ(lowerAnsiChar('\xc4'), '\xe4');
    EXPECT_EQ(upperAnsiChar('\xe4'), '\xc4');
    EXPECT_EQ(lowerAnsiChar('\x8a'), '\x9a');
    EXPECT_EQ(upperAnsiChar('\xff'), '\x9f');
    // Upper case of the micro sign is Greek, outside the code page: unchanged.
    EXPECT_EQ(upperAnsiChar('\xb5'), '\xb5');
    EXPECT_EQ(upperAnsiChar('\xdf'), '\xdf');
    EXPECT_EQ(lowerAnsiChar('\x81'), '\x81');
}

namespace {

// Lengths around one and two 16-byte blocks of the block-wise conversion, and around one and
// two 64-byte chunks of UTF-8 decoded in vectors.
constexpr std::size_t kLengthsAroundBlocks[] = { 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129 };
// ANSI text goes in runs of four blocks first: lengths around one and two runs, a run followed
// by blocks, and chunks of four 32-byte vectors followed by one of four 16-byte vectors.
constexpr std::size_t kLengthsAroundRuns[] = { 15, 16, 17, 31, 32, 33, 63, 64, 65, 81, 127, 128, 129, 191, 192, 193,
    257 };

// A byte's unit by the iconv table, 0 for an undefined byte.
char16_t cp1252Unit(unsigned char byte)
{
    return byte < 0x80 ? byte : kCp1252FromIconv[byte - 0x80];
}

} // namespace

TEST(TextCodec, Windows1252AtEveryPlaceOfABlock)
{
    // Consecutive bytes from every start: each byte lands at every place of a block and a run,
    // next to every other kind of byte.
    for (std::size_t length : kLengthsAroundRuns) {
        for (int start = 0; start < 256; ++start) {
            std::string text;
            std::u16string lenient;
            bool defined = true;
            for (std::size_t i = 0; i < length; ++i) {
                auto byte = static_cast<unsigned char>(start + i);
                char16_t unit = cp1252Unit(byte);
                bool undefined = byte != 0 && unit == 0;
                text += static_cast<char>(byte);
                lenient += undefined ? char16_t(0xFFFD) : unit;
                defined = defined && !undefined;
            }
            SCOPED_TRACE(testing::Message() << "length " << length << " from " << start);
            EXPECT_EQ(toWide(kCodePageAnsi, false, text), lenient);
            EXPECT_EQ(toWide(kCodePageAnsi, true, text), defined ? lenient : std::u16string());
            EXPECT_EQ(multiByteToWide(kCodePageAnsi, false, text.data(), length, nullptr, 0), length);
            // An out of exactly the needed size holds it; one unit less is refused.
            std::u16string exact(length, u'\0');
            EXPECT_EQ(multiByteToWide(kCodePageAnsi, false, text.data(), length, exact.data(), length), length);
            EXPECT_EQ(exact, lenient);
            EXPECT_EQ(multiByteToWide(kCodePageAnsi, false, text.data(), length, exact.data(), length - 1), 0u);
        }
    }
}

TEST(TextCodec, Windows1252DefinedBytesAtEveryPlaceOfABlock)
{
    // Text of defined bytes only, which vectors convert whole, so that each byte 0x80 to 0x9F
    // is looked up at every place of a vector, and ends of vectors fall at every place.
    std::string defined;
    std::u16string units;
    for (int byte = 1; byte < 256; ++byte) {
        char16_t unit = cp1252Unit(static_cast<unsigned char>(byte));
        if (unit != 0) {
            defined += static_cast<char>(byte);
            units += unit;
        }
    }
    for (std::size_t length : kLengthsAroundRuns) {
        for (std::size_t start = 0; start < defined.size(); ++start) {
            std::string text;
            std::u16string expected;
            for (std::size_t i = 0; i < length; ++i) {
                text += defined[(start + i) % defined.size()];
                expected += units[(start + i) % defined.size()];
            }
            SCOPED_TRACE(testing::Message() << "length " << length << " from " << start);
            EXPECT_EQ(toWide(kCodePageAnsi, true, text), expected);
        }
    }
}

TEST(TextCodec, FindsTheFirstNulAtEveryPlaceOfABlock)
{
    // Text that vectors convert whole (ANSI with a byte of the table, UTF-8 of ASCII and of
    // 2-byte characters), with one piece turned into a NUL byte and filler, or none.
    struct Filler {
        std::uint32_t codePage;
        std::string piece;
    };
    const Filler fillers[] = { { kCodePageAnsi, "a\x93" }, { kCodePageUtf8, "a" }, { kCodePageUtf8, "\xc3\xa9" } };
    for (const Filler& filler : fillers) {
        for (std::size_t length : kLengthsAroundRuns) {
            std::size_t pieces = length / filler.piece.size();
            for (std::size_t nulPiece = 0; nulPiece <= pieces; ++nulPiece) {
                std::string text;
                for (std::size_t piece = 0; piece < pieces; ++piece)
                    text += piece == nulPiece ? '\0' + std::string(filler.piece.size() - 1, 'z') : filler.piece;
                std::size_t expected = nulPiece < pieces ? nulPiece * filler.piece.size() : text.size();
                SCOPED_TRACE(testing::Message() << filler.codePage << " length " << length << " NUL at " << expected);
                std::u16string out(text.size(), u'\0');
                std::size_t firstNul = 0;
                EXPECT_NE(multiByteToWide(filler.codePage, true, text.data(), text.size(), out.data(), out.size(),
                              &firstNul),
                    0u);
                EXPECT_EQ(firstNul, expected);
                firstNul = 0;
                EXPECT_NE(multiByteToWide(filler.codePage, true, text.data(), text.size(), nullptr, 0, &firstNul), 0u);
                EXPECT_EQ(firstNul, expected);
            }
        }
    }
}

namespace {

struct Utf8Case {
    std::string bytes;
    // The units of the lenient conversion; strict conversion fails when one is U+FFFD.
    std::u16string units;
};

// The case's bytes at every place of text around one and two blocks and chunks, between ASCII.
void expectUtf8AtEveryPlace(const Utf8Case& c)
{
    bool valid = c.units.find(u'\ufffd') == std::u16string::npos;
    for (std::size_t length : kLengthsAroundBlocks) {
        for (std::size_t at = 0; at + c.bytes.size() <= length; ++at) {
            std::size_t after = length - at - c.bytes.size();
            std::string text = std::string(at, 'a') + c.bytes + std::string(after, 'z');
            std::u16string expected = std::u16string(at, u'a') + c.units + std::u16string(after, u'z');
            SCOPED_TRACE(testing::Message() << "length " << length << " at " << at << " of " << c.bytes.size());
            EXPECT_EQ(toWide(kCodePageUtf8, false, text), expected);
            EXPECT_EQ(toWide(kCodePageUtf8, true, text), valid ? expected : std::u16string());
            EXPECT_EQ(multiByteToWide(kCodePageUtf8, false, text.data(), length, nullptr, 0), expected.size());
            // An out of exactly the needed size holds it; one unit less is refused.
            std::u16string exact(expected.size(), u'\0');
            EXPECT_EQ(multiByteToWide(kCodePageUtf8, false, text.data(), length, exact.data(), exact.size()),
                expected.size());
            EXPECT_EQ(exact, expected);
            EXPECT_EQ(multiByteToWide(kCodePageUtf8, false, text.data(), length, exact.data(), exact.size() - 1),
                0u);
        }
    }
}

} // namespace

TEST(TextCodec, Utf8AtEveryPlaceOfABlock)
{
    const Utf8Case cases[] = {
        { "\xc3\xa9", u"\u00e9" },
        { "\xe2\x82\xac", u"\u20ac" },
        { "\xf0\x9f\x8e\xb9", u"\U0001f3b9" },
        { "\xef\xbb\xbf", u"\ufeff" },
        { "\xc0\xaf", u"\ufffd\ufffd" },
        { "\xed\xa0\x80", u"\ufffd\ufffd\ufffd" },
        { "\xe2\x82", u"\ufffd\ufffd" },
        { "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd" },
        { "\x80", u"\ufffd" },
        { "\xff", u"\ufffd" },
    };
    for (const Utf8Case& c : cases)
        expectUtf8AtEveryPlace(c);
}

TEST(TextCodec, Utf8TwoAndThreeByteLimitsAtEveryPlaceOfABlock)
{
    // The edges of the 2- and 3-byte forms, sequences that follow one another, and lead bytes
    // followed by too few continuation bytes.
    const Utf8Case cases[] = {
        { "\xc2\x80", u"\u0080" },
        { "\xdf\xbf", u"\u07ff" },
        { "\xc1\xbf", u"\ufffd\ufffd" },
        { "\xe0\xa0\x80", u"\u0800" },
        { "\xe0\x9f\xbf", u"\ufffd\ufffd\ufffd" },
        { "\xed\x9f\xbf", u"\ud7ff" },
        { "\xed\xbf\xbf", u"\ufffd\ufffd\ufffd" },
        { "\xee\x80\x80", u"\ue000" },
        { "\xef\xbf\xbf", u"\uffff" },
        { "\xc3\xbc\xc3\x9f\xe2\x80\x93", u"\u00fc\u00df\u2013" },
        { "\xc3", u"\ufffd" },
        { "\xc3\xc3\xa9", u"\ufffd\u00e9" },
        { "\xe2", u"\ufffd" },
        { "\xe2\x82\xe2\x82\xac", u"\ufffd\ufffd\u20ac" },
        { "\xe2\xc3\xa9", u"\ufffd\u00e9" },
    };
    for (const Utf8Case& c : cases)
        expectUtf8AtEveryPlace(c);
}

TEST(TextCodec, Utf8DenseTextAcrossChunks)
{
    // Pieces that decode the same whatever follows them (none starts with a continuation
    // byte), strung together without ASCII between most of them, so that sequences of every
    // length are cut by block and chunk ends at every place.
    const Utf8Case pieces[] = {
        { "a", u"a" },
        { "\xc3\xa9", u"\u00e9" },
        { "\xdf\xbf", u"\u07ff" },
        { "\xe2\x82\xac", u"\u20ac" },
        { "\xe0\xa0\x80", u"\u0800" },
        { "\xef\xbf\xbf", u"\uffff" },
        { "\xf0\x9f\x8e\xb9", u"\U0001f3b9" },
        { "\xc1\xbf", u"\ufffd\ufffd" },
        { "\xe0\x9f\xbf", u"\ufffd\ufffd\ufffd" },
        { "\xed\xa0\x80", u"\ufffd\ufffd\ufffd" },
        { "\xe2\x82", u"\ufffd\ufffd" },
        { "\xc3", u"\ufffd" },
        { "\xff", u"\ufffd" },
    };
    constexpr std::size_t kValidPieces = 7;
    std::uint32_t state = 1;
    auto next = [&state](std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    for (int round = 0; round < 3000; ++round) {
        // Every third text is valid throughout.
        std::size_t kinds = round % 3 == 0 ? kValidPieces : std::size(pieces);
        std::size_t length = 60 + next(150);
        std::string text;
        std::u16string expected;
        while (text.size() < length) {
            const Utf8Case& piece = pieces[next(static_cast<std::uint32_t>(kinds))];
            text += piece.bytes;
            expected += piece.units;
        }
        bool valid = expected.find(u'\ufffd') == std::u16string::npos;
        SCOPED_TRACE(testing::Message() << "round " << round);
        EXPECT_EQ(toWide(kCodePageUtf8, false, text), expected);
        EXPECT_EQ(toWide(kCodePageUtf8, true, text), valid ? expected : std::u16string());
        EXPECT_EQ(multiByteToWide(kCodePageUtf8, false, text.data(), text.size(), nullptr, 0), expected.size());
    }
}

TEST(TextCodec, Utf8CutSequenceBeforeAsciiAtEveryPlaceOfLongText)
{
    // A sequence cut short by the ASCII after it, or a continuation byte after ASCII, at every
    // place of ASCII text long enough for the longest runs of chunks that the vectors check at
    // once: so the ASCII after it starts a chunk at every place of such a run.
    const Utf8Case cuts[] = {
        { "\xc3", u"\ufffd" },
        { "\xe2", u"\ufffd" },
        { "\xe2\x82", u"\ufffd\ufffd" },
        { "\x80", u"\ufffd" },
    };
    constexpr std::size_t kLength = 1200;
    for (const Utf8Case& cut : cuts) {
        for (std::size_t at = 0; at + cut.bytes.size() <= kLength; ++at) {
            std::size_t after = kLength - at - cut.bytes.size();
            std::string text = std::string(at, 'a') + cut.bytes + std::string(after, 'z');
            std::u16string expected = std::u16string(at, u'a') + cut.units + std::u16string(after, u'z');
            SCOPED_TRACE(testing::Message() << "at " << at << " of " << cut.bytes.size());
            EXPECT_EQ(toWide(kCodePageUtf8, false, text), expected);
            EXPECT_EQ(toWide(kCodePageUtf8, true, text), std::u16string());
        }
    }
}

TEST(TextCodec, Utf8FaultAfterLongValidText)
{
    // Valid text long enough for the longest runs of chunks that the vectors check at once, with
    // one wrong or 4-byte sequence put between two of its pieces at places across such runs.
    const Utf8Case valid[] = {
        { "a", u"a" },
        { "<Channel gain=\"-3.5\"/>", u"<Channel gain=\"-3.5\"/>" },
        { "\xc3\xa9", u"\u00e9" },
        { "\xe2\x80\x93", u"\u2013" },
        { "\xed\x9f\xbf", u"\ud7ff" },
    };
    const Utf8Case faults[] = {
        { "\xff", u"\ufffd" },
        { "\xe2\x82", u"\ufffd\ufffd" },
        { "\xed\xa0\x80", u"\ufffd\ufffd\ufffd" },
        { "\xf0\x9f\x8e\xb9", u"\U0001f3b9" },
    };
    std::string text;
    std::u16string units;
    // The bytes and units up to the end of each piece.
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    for (std::size_t piece = 0; text.size() < 1600; ++piece) {
        const Utf8Case& c = valid[piece * 7 % std::size(valid)];
        text += c.bytes;
        units += c.units;
        ends.emplace_back(text.size(), units.size());
    }
    for (const Utf8Case& fault : faults) {
        bool validFault = fault.units.find(u'\ufffd') == std::u16string::npos;
        for (std::size_t piece = 0; piece < ends.size(); piece += 11) {
            auto [bytesBefore, unitsBefore] = ends[piece];
            std::string faulty = text.substr(0, bytesBefore) + fault.bytes + text.substr(bytesBefore);
            std::u16string expected = units.substr(0, unitsBefore) + fault.units + units.substr(unitsBefore);
            SCOPED_TRACE(testing::Message() << "at " << bytesBefore << " of " << fault.bytes.size());
            EXPECT_EQ(toWide(kCodePageUtf8, false, faulty), expected);
            EXPECT_EQ(toWide(kCodePageUtf8, true, faulty), validFault ? expected : std::u16string());
            std::u16string exact(expected.size(), u'\0');
            EXPECT_EQ(multiByteToWide(kCodePageUtf8, false, faulty.data(), faulty.size(), exact.data(), exact.size()),
                expected.size());
            EXPECT_EQ(exact, expected);
        }
    }
}

namespace {

// Japanese text: ASCII, hiragana, a kanji, half-width katakana and a Windows extension
// (the circled 1), as the C library's CP932 converter reads them.
TEST(TextCodec, JapaneseReadsShiftJisWithTheWindowsExtensions)
{
    const std::string text = "a\x82\xa0\x93\xfa\xb1\x87\x40";
    EXPECT_EQ(toWide(kCodePageJapanese, true, text), u"a\u3042\u65e5\uff71\u2460");
    EXPECT_EQ(multiByteToWide(kCodePageJapanese, true, text.data(), text.size(), nullptr, 0), 5u) << "measured";
    char16_t small[4];
    EXPECT_EQ(multiByteToWide(kCodePageJapanese, true, text.data(), text.size(), small, 4), 0u) << "too small";
    // A lead byte without its trail byte, and a byte that starts nothing.
    for (const std::string& invalid : { std::string("\x82"), std::string("\xa0") }) {
        SCOPED_TRACE(invalid);
        EXPECT_EQ(multiByteToWide(kCodePageJapanese, true, invalid.data(), invalid.size(), nullptr, 0), 0u);
        EXPECT_EQ(toWide(kCodePageJapanese, false, "a" + invalid), std::u16string(u"a") + char16_t(0xFFFD));
    }
    std::size_t firstNul = 0;
    const std::string withNul("\x82\xa0\0b", 4);
    EXPECT_EQ(multiByteToWide(kCodePageJapanese, true, withNul.data(), withNul.size(), nullptr, 0, &firstNul), 3u);
    EXPECT_EQ(firstNul, 2u);
}

} // namespace
