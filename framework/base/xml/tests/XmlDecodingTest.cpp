/*
 * Checks the decoding of character references at three levels: a single name, a whole string
 * changed in place, and text whose white space is normalized as well. The helpers decode and
 * normalize wrap the calls that need explicit lengths. Decoding never lengthens the text in these
 * cases, so the result fits the buffer it came from.
 */
#include "base/xml/parser/XmlDecoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

uint8 decode(const char* entity, bool macRoman = false)
{
    return decodeEntity(entity, uint32(std::strlen(entity)), macRoman);
}

// Source and target are the same buffer, the helper's own copy of the text. The returned length,
// not a terminator, says how much of it is valid.
std::string normalize(int32 flags, std::string text)
{
    int32 length = normalizeXmlText(flags, text.data(), int32(text.size()), text.data());
    return text.substr(0, size_t(length));
}

} // namespace

TEST(XmlDecoding, DecodeEntity)
{
    EXPECT_EQ(decode("#65"), 'A');
    EXPECT_EQ(decode("#x42"), 'B');
    EXPECT_EQ(decode("#x20AC"), 0xAC); // the low byte
    EXPECT_EQ(decode("quot"), '"');
    EXPECT_EQ(decode("dollar"), '$');
    EXPECT_EQ(decode("circ"), '^');
    EXPECT_EQ(decode("grave"), '`');
    EXPECT_EQ(decode("nl"), '\n');
    EXPECT_EQ(decode("cr"), '\r');
    EXPECT_EQ(decode("nbsp"), 0xA0);
    EXPECT_EQ(decode("half"), 0xBD);
    EXPECT_EQ(decode("yuml"), 0xFF);
    EXPECT_EQ(decode("eacute", true), 0x8E);
    EXPECT_EQ(decode("nbsp", true), 0xFF);
    // 0 means "not a reference". Names are matched with their case, so AMP fails, and a number
    // with a stray character such as #12a is refused whole.
    for (const char* unknown : { "unknown", "AMP", "#", "#x", "#xZZ", "#12a", "" })
        EXPECT_EQ(decode(unknown), 0) << unknown;
}

TEST(XmlDecoding, DecodeEntitiesInPlace)
{
    char text[] = "&lt;&#65;&#x42;&unknown;& b; &&amp;";
    bool highChar = false;
    decodeEntities(text, highChar, false);
    EXPECT_STREQ(text, "<AB&unknown;& b; &&");
    EXPECT_FALSE(highChar);

    char accented[] = "caf&eacute;";
    decodeEntities(accented, highChar, false);
    EXPECT_STREQ(accented, "caf\xE9");
    EXPECT_TRUE(highChar);
}

TEST(XmlDecoding, DecodeEntitiesAnswersTheNewLength)
{
    struct Case {
        const char* text;
        const char* decoded;
        bool highChar;
    };
    const Case cases[] = {
        { "", "", false },
        { "plain", "plain", false },
        { "&amp;", "&", false },
        { "a&amp;b&lt;c", "a&b<c", false },
        { "&amp;&amp;&amp;", "&&&", false },
        { "x&", "x&", false },
        { "&&", "&&", false },
        { "&;", "&;", false },
        // A reference to byte 0 is no character: it stays as written.
        { "&#0;&#x100;b", "&#0;&#x100;b", false },
        { "tail &unknown; &amp", "tail &unknown; &amp", false },
        { "&eacute;&amp;", "\xE9&", true },
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        bool highChar = false;
        int32 length = decodeEntities(text.data(), highChar, false);
        // The std::string keeps its old size after the in-place change, so c_str() is used to stop
        // at the new terminator.
        EXPECT_EQ(std::string(text.c_str()), c.decoded) << c.text;
        EXPECT_EQ(length, int32(std::strlen(c.decoded))) << c.text;
        EXPECT_EQ(highChar, c.highChar) << c.text;
    }
}

TEST(XmlDecoding, NormalizeText)
{
    // Leading white space goes, and each run of line breaks with the indentation after it shrinks
    // to one \n, the trailing \n\r included.
    EXPECT_EQ(normalize(0, "  a\r\n  b\n\n\tc d\n\r"), "a\nb\nc d\n");
    // Flag 0x1 turns such a run into a single space.
    EXPECT_EQ(normalize(0x1, "a\r\n b"), "a b");
    // Flag 0x2 also decodes references; those it cannot resolve stay as written.
    EXPECT_EQ(normalize(0x2, "&amp;&dollar;&#x41;&abcdefghijk;&x y;"), "&$A&abcdefghijk;&x y;");
    EXPECT_EQ(normalize(0, "&amp;"), "&amp;");
}
