/*
 * Runs short XML documents from memory streams through the tag parser and compares the sequence of
 * its callbacks, written out as one log string, with the expected text. LoggingParser builds that
 * string, and parse() sets up one stream and one parser, runs them and hands back the log with the
 * error code and line. Several tests repeat the same input with and without the read buffer and
 * with attributes as objects and as views, so that one expected string holds for each combination.
 * The later tests use small subclasses of their own to look at single values, stream positions,
 * recursive parsing and the depth limit.
 */
#include "base/objects/tests/XmlTestSupport.h"

#include "base/core/string/String.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "base/xml/parser/XmlTagAttributes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

using namespace Quillmark;

namespace {

using Form = FXmlTagParser::AttributeForm;

// Logs the events: "<name a=1 b=2/>" or "<name>", "[text]" per text piece ("[]" for the
// closing call), "</name>", "{comment|last}"; the attributes in either form.
class LoggingParser : public FXmlTagParser {
public:
    using FXmlTagParser::FXmlTagParser;

    // Receives the tags when the parser runs with Form::kObjects; startTag takes them for
    // Form::kViews. Both must write the same format, because the tests compare the two forms with
    // one expected string.
    bool startElement(const char8* name, CmArray& attributes, bool isEmpty, void*) override
    {
        log += std::string("<") + name;
        for (int32 i = 0; i < attributes.count(); ++i) {
            // The cast is unchecked and relies on the parser filling the array with FXmlAttribute
            // objects only.
            auto* attribute = static_cast<FXmlAttribute*>(attributes.at(i));
            log += std::string(" ") + attribute->name.narrowText() + "=" + attribute->value.narrowText();
        }
        return endStartTag(name, isEmpty);
    }
    bool startTag(const char8* name, const XmlTagAttributes& attributes, bool isEmpty, void*) override
    {
        log += std::string("<") + name;
        for (int32 i = 0; i < attributes.count(); ++i) {
            // A view gives a value both as terminated text and as a length; the two must agree, so
            // a stale terminator or length shows up here.
            EXPECT_EQ(std::strlen(attributes.value(i)), size_t(attributes.valueLength(i)));
            log += " " + std::string(attributes.name(i)) + "=" + attributes.value(i);
        }
        return endStartTag(name, isEmpty);
    }
    // Shared end of both start callbacks, so that skipping behaves alike in either form. The tag
    // is logged before the skip begins, and the result of skipElement becomes the callback's
    // result, which lets a failed skip fail the whole parse.
    bool endStartTag(const char8* name, bool isEmpty)
    {
        log += isEmpty ? "/>" : ">";
        // Start tags inside a skipped element still arrive here, while its texts and end tags are
        // not logged: <skip><b>t</b><c/></skip> leaves <skip><b><c/>. A nested element with the
        // skipped name therefore starts another skip inside the first.
        if (skipName && std::strcmp(name, skipName) == 0)
            return skipElement();
        return true;
    }
    bool endElement(const char8* name, void*) override
    {
        log += std::string("</") + name + ">";
        return true;
    }
    // Builds the string from the length, so a closing call of length 0 adds just "[]".
    void text(const char8* text, int32 length, void*) override { log += "[" + std::string(text, size_t(length)) + "]"; }
    void comment(const char8* text, void*, bool last) override
    {
        log += std::string("{") + text + (last ? "|last}" : "}");
    }

    std::string log;
    // Null skips nothing; otherwise the exact element name to skip.
    const char* skipName = nullptr;
};

// Holds copies of what the parser reported, since parser and stream are gone once parse() returns.
struct Result {
    bool ok;
    std::string log;
    int32 error;
    int32 line;
};

Result parse(const std::string& xml, bool buffered, int32 options = 0, const char* skipName = nullptr,
    Form form = Form::kObjects)
{
    // The stream is declared before the parser so that it is destroyed after it.
    OPtr<FMemoryStream> stream = streamOf(xml);
    LoggingParser parser(stream, buffered, form);
    parser.setOptions(options);
    parser.skipName = skipName;
    bool ok = parser.parse(nullptr);
    return { ok, parser.log, parser.getError(), parser.getLine() };
}

// One row of the event table: the input with its options, and the result, log and error code
// expected from it.
struct Case {
    const char* xml;
    int32 options;
    bool ok;
    const char* log;
    int32 error;
};

const std::string kLongText(5000, 'x');

} // namespace

// Every case reads the same byte by byte as through the buffer, with attribute objects as
// with views.
TEST(FXmlTagParser, Events)
{
    // Rules the rows pin down: references are decoded in attribute values but stay as written in
    // text. White space between tags is not reported unless option 0x8 is set. Inside an element,
    // text that has begun takes in a following empty tag, so x<b/>y is one text. The end tag
    // </abc> closes <a>, but </a> does not close <ab>. With 0x10 reading ends after <a></a>, yet
    // goes on after an empty <a/>. Error 1 marks malformed input, 3 an input that ends too early.
    const Case cases[] = {
        { "<a x=\"1\" y='2'/>", 0, true, "<a x=1 y=2/>", 0 },
        { "<a>\r\n  <b>text &amp; more</b>\r\n</a>", 0, true, "<a><b>[text &amp; more][]</b></a>", 0 },
        { "<a>x<b/>y</a>", 0, true, "<a>[x<b/>y][]</a>", 0 },
        { "<a v=\"&lt;&#65;&#x42;&unknown;\"/>", 0, true, "<a v=<AB&unknown;/>", 0 },
        // Names that XML lacks, from files of older writers.
        { "<a v=\"&dollar;&circ;&grave;&nl;&cr;&quot;\"/>", 0, true, "<a v=$^`\n\r\"/>", 0 },
        { "<a\r\n  x = \"1\"\r\n/>", 0, true, "<a x=1/>", 0 },
        { "<a></abc>", 0, true, "<a></a>", 0 },
        { "<!-- x <!-- y --> z --><a/>", 0, true, "<a/>", 0 },
        { "<!-- x <!-- y --> z --><a/>", 0x1, true, "{ x <!-- y --> z |last}<a/>", 0 },
        { "<!-- x <!-- y --> z --><a/>", 0x5, true, "{ x |last}{ y |last}[z -->][]<a/>", 0 },
        { "<a><![CDATA[<tag>]]></a>", 0, true, "<a></a>", 0 },
        { "<!DOCTYPE DAW_EXTENSION [<!ENTITY a \">\">]><a/>", 0, true, "<a/>", 0 },
        { "<?xml version=\"1.0\"?>\r\n<a/>", 0, true, "<a/>", 0 },
        { "\xEF\xBB\xBF<a>\xEF\xBB\xBF</a>", 0, true, "<a>[\xEF\xBB\xBF][]</a>", 0 },
        { "\xEF\xBB<a/>", 0, true, "[\xEF\xBB][]<a/>", 0 },
        { "<a v=\"say \\\"hi\\\"\"/>", 0x2, true, "<a v=say \\\"hi\\\"/>", 0 },
        { "<a> <b/></a>", 0x8, true, "<a>[ <b/>][]</a>", 0 },
        { "<a/><b/>", 0x10, true, "<a/><b/>", 0 },
        { "<a></a><b></b>", 0x10, true, "<a></a>", 0 },
        { "<a><skip><b>t</b><c/></skip><d/></a>", 0, true, "<a><skip><b><c/><d/></a>", 0 },
        // Malformed.
        { "</a>", 0, false, "", 1 },
        { "<ab></a>", 0, false, "<ab>", 1 },
        { "<a x=1/>", 0, false, "", 1 },
        { "<a b/>", 0, false, "", 1 },
        { "<a  x='1'/>", 0x8, false, "", 1 },
        { "<!x>", 0, false, "", 1 },
        { "</a b>", 0, false, "", 1 },
        // Cut short: the file ends inside an element, a tag, a comment or a text.
        { "<a>", 0, false, "<a>", 3 },
        { "<a><b/>\r\n", 0, false, "<a><b/>", 3 },
        { "<a>text", 0, false, "<a>[text]", 3 },
        { "<a x=\"1", 0, false, "", 3 },
        { "<a", 0, false, "", 3 },
        { "<a><!-- x", 0, false, "<a>", 3 },
        { "<a><![CDATA[x", 0, false, "<a>", 3 },
        { "<a></a", 0, false, "<a>", 3 },
    };
    for (Form form : { Form::kObjects, Form::kViews }) {
        for (bool buffered : { true, false }) {
            for (const Case& c : cases) {
                // "skip" is passed for each row but matters only in the one that has an element of
                // that name.
                Result result = parse(c.xml, buffered, c.options, "skip", form);
                EXPECT_EQ(result.ok, c.ok) << c.xml;
                EXPECT_EQ(result.log, c.log) << c.xml;
                EXPECT_EQ(result.error, c.error) << c.xml;
            }
        }
    }
}

// The parser reuses its attribute objects from tag to tag: names and values of every length
// and order come through as written.
TEST(FXmlTagParser, AttributesOfSuccessiveTags)
{
    // Each tag differs from the one before in the number, order or length of its attributes, so
    // leftovers of an earlier tag would show. Tag e has names that begin alike (nam, namee, name),
    // and f has none at all between two tags that do.
    const char* xml = "<r><a name=\"one\" value=\"1\"/><b value=\"22\" name=\"two\" wide=\"true\"/>"
                      "<c n=\"3\"/><d name=\"four\" value=\"&amp;4&lt;\"/>"
                      "<e nam=\"x\" namee=\"y\" name=\"z\"/><f/><g name=\"g\" value=\"v\" x=\"7\"/></r>";
    for (Form form : { Form::kObjects, Form::kViews }) {
        // Form and buffering change together here: objects are read through the buffer, views byte
        // by byte.
        Result result = parse(xml, form == Form::kObjects, 0, nullptr, form);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.log, "<r><a name=one value=1/><b value=22 name=two wide=true/><c n=3/>"
                              "<d name=four value=&4</><e nam=x namee=y name=z/><f/><g name=g value=v x=7/></r>");
    }
}

// Tags that the end of the read buffer cuts anywhere read as they do byte by byte.
TEST(FXmlTagParser, AttributesAcrossTheEndOfTheReadBuffer)
{
    // Holds the places where a cut could hurt: both kinds of quotes, spaces around an equals sign,
    // a line break inside a value and a quoted '>' that must not end the tag.
    const std::string tag = "<a name=\"value\" x = 'y' v=\"two\r\nlines\" w='>'/>";
    // The tag is 46 bytes long and begins at offset pad + 10, so its start moves from 2000 to 2069
    // and each of its bytes lies at offset 2048 in one of the rounds.
    for (size_t pad = 1990; pad < 2060; ++pad) {
        SCOPED_TRACE(pad);
        std::string xml = "<r><!--" + std::string(pad, 'c') + "-->" + tag + "</r>";
        Result buffered = parse(xml, true);
        Result bytewise = parse(xml, false);
        EXPECT_TRUE(buffered.ok);
        EXPECT_EQ(buffered.log, "<r><a name=value x=y v=two\r\nlines w=>/></r>");
        EXPECT_EQ(buffered.log, bytewise.log);
        EXPECT_EQ(buffered.log, parse(xml, true, 0, nullptr, Form::kViews).log);
        EXPECT_EQ(buffered.line, bytewise.line);
        // getLine counts the line breaks passed, from 0; the single \r\n inside v makes it 1.
        EXPECT_EQ(buffered.line, 1);
    }
}

// The longest accepted name has 47 characters and the longest value 2047. One more character, 48
// or 2048, makes the tag malformed rather than cutting the text short, and so does a value of
// 5000.
TEST(FXmlTagParser, LimitsOfNamesAndValues)
{
    std::string name47(47, 'n');
    std::string value2047(2047, 'v');
    for (Form form : { Form::kObjects, Form::kViews }) {
        EXPECT_TRUE(parse("<a " + name47 + "='" + value2047 + "'/>", true, 0, nullptr, form).ok);
        EXPECT_EQ(parse("<a " + name47 + "n='1'/>", true, 0, nullptr, form).error, FXmlTagParser::kMalformed);
        EXPECT_EQ(parse("<a n='" + value2047 + "v'/>", true, 0, nullptr, form).error, FXmlTagParser::kMalformed);
        EXPECT_EQ(parse("<a n='" + std::string(5000, 'v') + "'/>", true, 0, nullptr, form).error,
            FXmlTagParser::kMalformed);
    }
}

TEST(FXmlTagParser, LongTextComesInPieces)
{
    std::string text(10000, 'x');
    for (bool buffered : { true, false }) {
        Result result = parse("<a>" + text + "</a>", buffered);
        ASSERT_TRUE(result.ok);
        // 10000 characters arrive as 4096, 4096 and 1808, followed by the empty closing call. A
        // handler has to join the pieces itself.
        EXPECT_EQ(result.log, "<a>[" + text.substr(0, 4096) + "][" + text.substr(4096, 4096) + "][" + text.substr(8192) + "][]</a>");
    }
}

TEST(FXmlTagParser, LongCommentComesInPieces)
{
    std::string text(5000, 'c');
    Result result = parse("<!--" + text + "--><a/>", true, 0x1);
    ASSERT_TRUE(result.ok);
    // Comment pieces hold up to 4094 characters, here 4094 and 906. The end is told by the last
    // flag on the final piece, not by an extra empty call as for text.
    EXPECT_EQ(result.log, "{" + text.substr(0, 4094) + "}{" + text.substr(4094) + "|last}<a/>");
}

TEST(FXmlTagParser, LinesAndErrorTexts)
{
    OPtr<FMemoryStream> stream = streamOf("<a>\r\n<b>\n\r<c>x\ny</c>\r\r</d>");
    LoggingParser parser(stream, true);
    EXPECT_FALSE(parser.parse(nullptr));
    EXPECT_EQ(parser.getError(), FXmlTagParser::kMalformed);
    String text = parser.getErrorText();
    EXPECT_TRUE(text.isWideString());
    text.append(u" ");
    parser.appendErrorLine(text);
    EXPECT_STREQ(text.narrowText(), "Xml data malformed! Line 6");

    // Indexed by error code, so the order must follow the parser's codes 0 to 5.
    const char* texts[] = { "", "Xml data malformed!", "Unexpected tag or invalid attributes!",
        "Unexpected end of file!", "Not enough actual attributes in tag!", "Unexpected Tag!" };
    // The using declaration makes setError callable from the test. The setter shares the stream
    // that was already read, which does not matter because it never parses.
    struct ErrorSetter : LoggingParser {
        using FXmlTagParser::setError;
        using LoggingParser::LoggingParser;
    } setter(stream, true);
    for (int32 error = 0; error <= 5; ++error) {
        setter.setError(error);
        EXPECT_STREQ(setter.getErrorText().narrowText(), texts[error]);
    }
}

TEST(FXmlTagParser, CodePageFromTheDeclaration)
{
    // The encoding name is matched with its case: "utf-8" sets the code page, "UTF-8" leaves it 0.
    for (const auto& [encoding, codePage] : { std::pair { "utf-8", kCodePageUtf8 }, std::pair { "UTF-8", 0u } }) {
        OPtr<FMemoryStream> stream = streamOf(std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?><a/>");
        LoggingParser parser(stream, true);
        EXPECT_TRUE(parser.parse(nullptr));
        EXPECT_EQ(parser.getCodePage(), codePage);
    }
}

TEST(FXmlTagParser, StopAtRootEndLeavesTheRestUnread)
{
    const std::string xml = "<a>\r\n<b/>\r\n</a>\r\n<next/>";
    for (bool buffered : { true, false }) {
        OPtr<FMemoryStream> stream = streamOf(xml);
        LoggingParser parser(stream, buffered);
        parser.setOptions(FXmlTagParser::kStopAtRootEnd);
        ASSERT_TRUE(parser.parse(nullptr));
        // The parser's position is right behind </a>, at offset 15, before the line break that
        // follows.
        EXPECT_EQ(parser.tell(), int64(xml.find("\r\n<next")));
        // With the buffer the stream itself may already have been read further, so its own
        // position can be relied on only after syncStream has set it to the parser's.
        parser.syncStream();
        EXPECT_EQ(stream->tell(), int64(xml.find("\r\n<next")));
    }
}

TEST(FXmlTagParser, WideValuesAndMacRomanEntities)
{
    Result roman = parse("<a v=\"&eacute;\"/>", true, 0x40);
    EXPECT_EQ(roman.log, "<a v=\x8E/>");

    OPtr<FMemoryStream> stream = streamOf("<a v=\"caf&eacute;\" w=\"plain\"/>");
    struct WideParser : FXmlTagParser {
        using FXmlTagParser::FXmlTagParser;
        bool startElement(const char8*, CmArray& attributes, bool, void*) override
        {
            // The values are kept in members because the attribute objects are reused for later
            // tags. Both indexes are fixed, so the input must have two attributes.
            v = static_cast<FXmlAttribute*>(attributes.at(0))->value;
            w = static_cast<FXmlAttribute*>(attributes.at(1))->value;
            return true;
        }
        String v, w;
    } parser(stream, true);
    parser.setOptions(FXmlTagParser::kWideDecodedValues);
    ASSERT_TRUE(parser.parse(nullptr));
    EXPECT_TRUE(parser.v.isWideString());
    EXPECT_EQ(std::u16string(parser.v.wideText()), u"caf\u00E9");
    // Only a value in which a reference produced a character above ASCII turns wide; w has none
    // and stays 8-bit under the same option.
    EXPECT_FALSE(parser.w.isWideString());

    // Views stay 8-bit and tell which value gained the character.
    OPtr<FMemoryStream> again = streamOf("<a v=\"caf&eacute;\" w=\"plain\"/>");
    struct ViewParser : FXmlTagParser {
        using FXmlTagParser::FXmlTagParser;
        bool startTag(const char8*, const XmlTagAttributes& attributes, bool, void*) override
        {
            // Assigning to std::string copies the characters, since the view is only read during
            // the callback.
            v = attributes.value(0);
            gained = { attributes.gainedHighChar(0), attributes.gainedHighChar(1) };
            return true;
        }
        std::string v;
        std::pair<bool, bool> gained;
    } views(again, true, Form::kViews);
    views.setOptions(FXmlTagParser::kWideDecodedValues);
    ASSERT_TRUE(views.parse(nullptr));
    EXPECT_EQ(views.v, "caf\xE9");
    EXPECT_EQ(views.gained, std::make_pair(true, false));
}

// A subclass that reads an element's content from startTag still has the tag's views after.
TEST(FXmlTagParser, ViewsOfAnOuterTagOutliveItsContent)
{
    OPtr<FMemoryStream> stream = streamOf("<a n=\"outer\"><b n=\"inner\" m=\"x\"/><c n=\"in\"/></a>");
    struct NestingParser : FXmlTagParser {
        using FXmlTagParser::FXmlTagParser;
        bool startTag(const char8* name, const XmlTagAttributes& attributes, bool isEmpty, void* user) override
        {
            // Reads the element's content by calling parse again from within its own callback. An
            // empty element has no content, and reading on there would take in what follows it.
            bool read = isEmpty || parse(user);
            // Comes after the nested parse on purpose: the inner tags have been through the parser
            // by now, and value(0) must still be "outer". This is also why a is logged last.
            log += std::string(name) + "=" + attributes.value(0) + " ";
            return read;
        }
        std::string log;
    } parser(stream, true, Form::kViews);
    ASSERT_TRUE(parser.parse(nullptr));
    EXPECT_EQ(parser.log, "b=inner c=in a=outer ");
}

// Nesting beyond the parser's depth fails cleanly instead of exhausting the stack, both
// when a subclass parses each element from startElement and when it skips an element.
TEST(FXmlTagParser, NestingBeyondTheDepthLimitIsMalformed)
{
    std::string deep;
    for (int32 i = 0; i < 20000; ++i)
        deep += "<b>";
    for (int32 i = 0; i < 20000; ++i)
        deep += "</b>";
    for (bool buffered : { true, false }) {
        Result flat = parse(deep, buffered);
        EXPECT_FALSE(flat.ok);
        EXPECT_EQ(flat.error, FXmlTagParser::kMalformed);
        // Each <b> calls skipElement from its start callback while the skip of its parent is still
        // running, so the calls nest as deep as the elements do.
        Result skipped = parse(deep, buffered, 0, "b");
        EXPECT_FALSE(skipped.ok);
        EXPECT_EQ(skipped.error, FXmlTagParser::kMalformed);
    }
    // Exactly kMaxDepth open elements are still accepted, which fixes the limit as inclusive.
    std::string limit;
    for (int32 i = 0; i < FXmlTagParser::kMaxDepth; ++i)
        limit += "<b>";
    for (int32 i = 0; i < FXmlTagParser::kMaxDepth; ++i)
        limit += "</b>";
    EXPECT_TRUE(parse(limit, true, 0, "b").ok);
}
