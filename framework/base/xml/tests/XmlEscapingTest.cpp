#include "base/core/templates/Buffer.h"
#include "base/xml/parser/XmlDecoding.h"
#include "base/xml/writer/XmlEscaping.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

std::string contentOf(const Buffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getFillSize());
}

std::string escape8(const char* text, bool basicMode)
{
    Buffer buffer;
    EXPECT_TRUE(appendXmlText8(buffer, text, basicMode));
    return contentOf(buffer);
}

struct EscapeCase {
    const char* text;
    bool basicMode;
    const char* expected;
};

} // namespace

TEST(XmlEscaping, EightBitText)
{
    const EscapeCase cases[] = {
        // Entity-table mode: XML's own names, numeric references for the rest of the table,
        // and ANSI text as UTF-8.
        { "<&\"'>", false, "&lt;&amp;&quot;'&gt;" },
        { "cost $5", false, "cost &#x24;5" },
        { "a^b`c\\d", false, "a&#x5e;b&#x60;c\\d" },
        { "1\r\n2", false, "1&#xd;&#xa;2" },
        { "caf\xE9", false, "caf\xC3\xA9" },
        { "\x80 \xA0", false, "\xE2\x82\xAC \xC2\xA0" },
        { "\x81", false, "\xEF\xBF\xBD" },
        { "", false, "" },
        // Basic mode: UTF-8 text, only XML's own entities.
        { "<&\"'>", true, "&lt;&amp;&quot;'&gt;" },
        { "$^`\r\n", true, "$^`\r\n" },
        { "caf\xC3\xA9", true, "caf\xC3\xA9" },
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(escape8(c.text, c.basicMode), c.expected) << c.text;
}

TEST(XmlEscaping, NullTextAppendsNothing)
{
    Buffer buffer;
    buffer.put("x");
    EXPECT_FALSE(appendXmlText8(buffer, nullptr, false));
    EXPECT_FALSE(appendXmlText16(buffer, nullptr));
    EXPECT_EQ(contentOf(buffer), "x");
}

TEST(XmlEscaping, WideTextBecomesEscapedUtf8)
{
    Buffer buffer;
    EXPECT_TRUE(appendXmlText16(buffer, u"a&b<\u00E9>\"'\u20AC"));
    EXPECT_EQ(contentOf(buffer), "a&amp;b&lt;\xC3\xA9&gt;&quot;'\xE2\x82\xAC");
    Buffer plain;
    EXPECT_TRUE(appendXmlText16(plain, u"plain"));
    EXPECT_EQ(contentOf(plain), "plain");
}

// Every 8-bit character the writer escapes is decoded back by the tag parser's decoding:
// ASCII to itself, the rest to its UTF-8 form.
TEST(XmlEscaping, EveryAsciiCharacterDecodesBack)
{
    for (int c = 1; c < 0x80; ++c) {
        char text[] = { char(c), 0 };
        std::string escaped = escape8(text, false);
        bool highChar = false;
        decodeEntities(escaped.data(), highChar, false);
        EXPECT_EQ(std::string(escaped.c_str()), std::string(text)) << c;
        EXPECT_FALSE(highChar);
    }
}
