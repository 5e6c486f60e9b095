/*
 * Feeds XML text through FXmlParser2 and compares the events it reports with an expected log.
 * LoggingHandler turns the callbacks into one string, and its onStart hook lets a test stop or
 * suspend the parser from inside an event. ParserFixture keeps the stream of the last parse, so
 * tests can check how far it was read or resume from it. For a large document the reference log
 * comes from expat itself, driven directly with the same handler class.
 */
#include "XmlTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/string/String.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/markup/XmlHandler.h"

#include <gtest/gtest.h>
#include <expat.h>

#include <cstring>
#include <functional>

using namespace Quillmark;

namespace {

// Logs every event; consecutive character data is merged, since expat may split a text
// anywhere.
class LoggingHandler : public XmlHandler {
public:
    void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) override
    {
        log += "<";
        log += name;
        // The attributes are a flat array of name and value pairs closed by a null name, hence the
        // step of two.
        for (const char8** a = attributes; *a; a += 2)
            log += std::string(" ") + a[0] + "=" + a[1];
        log += ">";
        // The hook runs after the element is logged, so an element that stops or suspends the
        // parser still shows up in the log.
        if (onStart)
            onStart(parser, name);
    }
    void endElement(INewXmlParser*, const char8* name) override { log += std::string("</") + name + ">"; }
    // The text carries its own length and is not terminated, so it is appended by count.
    void characterData(INewXmlParser*, const char8* text, int32 length) override { log.append(text, size_t(length)); }
    void comment(INewXmlParser*, const char8* text) override { log += std::string("{") + text + "}"; }

    std::string log;
    std::function<void(INewXmlParser*, const char8*)> onStart;
};

struct ParserFixture : ::testing::Test {
    // The handler must stay declared before the parser, because members are initialised in
    // declaration order and the parser is built from it.
    OPtr<LoggingHandler> handler { adoptRef(new LoggingHandler) };
    OPtr<FXmlParser2> parser { adoptRef(new FXmlParser2(handler)) };

    bool parse(const std::string& xml)
    {
        // The stream is kept in the fixture because resume needs it again, at the position where
        // the parse left off.
        stream = streamOf(xml);
        return parser->parse(stream);
    }
    std::string errorText()
    {
        String text;
        return parser->getErrorText(text) ? text.narrowText() : "(none)";
    }

    OPtr<FMemoryStream> stream;
};

std::string largeDocument()
{
    std::string xml = "<root>";
    // An item adds fewer than 50 bytes, so the loop ends a little above 99800 and leaves room for
    // the comment and the closing tag.
    for (int i = 0; xml.size() < 99800; ++i)
        xml += "<item n=\"" + std::to_string(i) + "\">text &amp; " + std::to_string(i) + "</item>\n";
    xml += "<!-- end -->";
    // Pads with spaces up to 99993 bytes; the 7 bytes of the closing tag then bring the document
    // to exactly 100000.
    xml.append(100000 - 7 - xml.size(), ' ');
    return xml + "</root>";
}

// The same events from expat fed the whole document at once.
std::string expatLog(const std::string& xml)
{
    OPtr<LoggingHandler> handler = adoptRef(new LoggingHandler);
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler));
    XML_Parser raw = XML_ParserCreate(nullptr);
    XML_SetUserData(raw, handler.get());
    // Passing a null parser to the handler works because onStart is left empty here, so nothing
    // uses it. The lambdas capture nothing, as expat takes plain function pointers.
    XML_SetElementHandler(
        raw,
        [](void* h, const XML_Char* name, const XML_Char** attributes) {
            static_cast<LoggingHandler*>(h)->startElement(nullptr, name, attributes);
        },
        [](void* h, const XML_Char* name) { static_cast<LoggingHandler*>(h)->endElement(nullptr, name); });
    XML_SetCharacterDataHandler(raw, [](void* h, const XML_Char* text, int length) {
        static_cast<LoggingHandler*>(h)->characterData(nullptr, text, length);
    });
    XML_SetCommentHandler(raw, [](void* h, const XML_Char* text) { static_cast<LoggingHandler*>(h)->comment(nullptr, text); });
    // The final flag tells expat that no more data follows, so an incomplete document would be
    // reported here.
    EXPECT_EQ(XML_Parse(raw, xml.data(), int(xml.size()), XML_TRUE), XML_STATUS_OK);
    XML_ParserFree(raw);
    return handler->log;
}

} // namespace

TEST_F(ParserFixture, DocumentInSeveralPiecesGivesTheEventsOfOne)
{
    std::string xml = largeDocument();
    ASSERT_EQ(xml.size(), 100000u);
    ASSERT_TRUE(parse(xml));
    // The two sides may receive character data in different portions, and the merging log makes
    // that difference disappear.
    EXPECT_EQ(handler->log, expatLog(xml));
    EXPECT_EQ(errorText(), "(none)");
}

TEST_F(ParserFixture, EntitiesAndComments)
{
    ASSERT_TRUE(parse("<a x=\"1 &lt; 2\">b &amp; c<!-- x --></a>"));
    EXPECT_EQ(handler->log, "<a x=1 < 2>b & c{ x }</a>");
}

TEST_F(ParserFixture, ErrorTextsWithLines)
{
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        { "", "Xml Error: no element found \r\nLine: 1" },
        { "<a>\n<b>\n</a>", "Xml Error: mismatched tag \r\nLine: 3" },
        { "<a>\n<b x=1/>\n</a>", "Xml Error: not well-formed (invalid token) \r\nLine: 2" },
        { "<a>\n&dollar;\n</a>", "Xml Error: undefined entity \r\nLine: 2" },
        { "<a>\n<b>", "Xml Error: no element found \r\nLine: 2" },
    };
    for (const Case& c : cases) {
        // A parser does not take a second document without a reset, so each case gets a fresh
        // pair.
        handler = adoptRef(new LoggingHandler);
        parser = adoptRef(new FXmlParser2(handler));
        EXPECT_FALSE(parse(c.xml)) << c.xml;
        EXPECT_EQ(errorText(), c.error) << c.xml;
    }
}

TEST_F(ParserFixture, DataAfterTheDocumentIsLeftInTheStream)
{
    ASSERT_TRUE(parse("<a/><b/>"));
    // Parsing ends with the root element: the first four bytes are consumed, and the second root
    // is neither read nor reported as an error.
    EXPECT_EQ(stream->tell(), 4);
    EXPECT_EQ(handler->log, "<a></a>");
}

TEST_F(ParserFixture, StopFromAHandler)
{
    handler->onStart = [](INewXmlParser* p, const char8* name) {
        if (std::strcmp(name, "stop") == 0)
            p->stop();
    };
    EXPECT_FALSE(parse("<a>\n\n\n\n<stop/>\n<after/></a>"));
    EXPECT_EQ(errorText(), "Xml Error: parsing aborted \r\nLine: 4");
    EXPECT_EQ(parser->getLineNumber(), 4);
    // Nothing behind the stopping element reaches the handler.
    EXPECT_EQ(handler->log.find("after"), std::string::npos);
}

TEST_F(ParserFixture, SecondParseNeedsReset)
{
    ASSERT_TRUE(parse("<a/>"));
    // Even a well-formed document is refused once the parser has finished one.
    EXPECT_FALSE(parse("<b/>"));
    EXPECT_TRUE(parser->reset(nullptr));
    // The handler survives the reset, so its old log has to be emptied before the comparison.
    handler->log.clear();
    EXPECT_TRUE(parse("<c/>"));
    EXPECT_EQ(handler->log, "<c></c>");
}

TEST_F(ParserFixture, SuspendAndResume)
{
    handler->onStart = [](INewXmlParser* p, const char8* name) {
        if (std::strcmp(name, "pause") == 0)
            p->suspend();
    };
    // A suspended parse counts as success, unlike a stopped one.
    ASSERT_TRUE(parse("<a><pause/><b>x</b></a>"));
    // The end event of the empty element still arrives after suspend, because expat delivers it
    // together with the start.
    EXPECT_EQ(handler->log, "<a><pause></pause>");
    // The encoding is fixed once a parse has begun, and a suspended parse is still under way.
    EXPECT_FALSE(parser->setEncoding("UTF-8"));
    ASSERT_TRUE(parser->resume(stream));
    EXPECT_EQ(handler->log, "<a><pause></pause><b>x</b></a>");
}

TEST_F(ParserFixture, EncodingGivenBeforeTheParse)
{
    EXPECT_TRUE(parser->setEncoding("ISO-8859-1"));
    ASSERT_TRUE(parse("<a>caf\xE9</a>"));
    // The byte E9 is one Latin-1 character, which the handler receives as the two UTF-8 bytes C3
    // A9.
    EXPECT_EQ(handler->log, "<a>caf\xC3\xA9</a>");
}

TEST(FXmlParser2, AnswersItsInterfaceAndCountsTheHandler)
{
    OPtr<LoggingHandler> handler = adoptRef(new LoggingHandler);
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler, "UTF-8"));
    INewXmlParser* face = nullptr;
    ASSERT_EQ(parser->queryInterface(INewXmlParser::iid, reinterpret_cast<void**>(&face)), kResultOk);
    EXPECT_EQ(face, static_cast<INewXmlParser*>(parser.get()));
    face->setHandler(nullptr);
    face->release();
    // Clearing the handler dropped the parser's reference, so the test's own is the one left and
    // addRef raises it to 2. A result of 3 would mean a leak.
    EXPECT_EQ(handler->addRef(), 2u);
    handler->release();
    EXPECT_TRUE(parser->isTypeOf("CmObject", true));
}

TEST(FXmlParser2, CreatedByClassId)
{
    FUnknown* object = ClassFactory::instance()->createObject(FXmlParser2::cid);
    ASSERT_NE(object, nullptr);
    auto* parser = static_cast<INewXmlParser*>(object);
    OPtr<FMemoryStream> stream = streamOf("<a/>");
    EXPECT_TRUE(parser->parse(stream));
    parser->release();
}

TEST(XmlHandler, ElementStack)
{
    OPtr<XmlHandler> handler = adoptRef(new XmlHandler);
    EXPECT_EQ(handler->topElement(), nullptr);
    CmObject* first = new CmObject;
    CmObject* second = new CmObject;
    // pushElement takes over the creation reference and popElement releases it. The extra
    // reference keeps the object alive past the pop, so that the final release can prove the
    // balance by returning 0.
    second->addRef();
    handler->pushElement(first);
    handler->pushElement(second);
    EXPECT_EQ(handler->topElement(), second);
    handler->popElement();
    EXPECT_EQ(second->release(), 0u);
    EXPECT_EQ(handler->topElement(), first);
}
