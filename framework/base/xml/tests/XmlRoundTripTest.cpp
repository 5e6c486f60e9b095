// A setup file written by the stream writer is well-formed XML for an independent tool and
// reads back equal through both of the framework's readers.
#include "base/objects/tests/XmlTestSupport.h"

#include "base/core/string/String.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "base/xml/parser/XmlDecoding.h"
#include "base/objects/markup/XmlHandler.h"
#include "base/xml/writer/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Quillmark;

namespace {

struct Value {
    // Passed to addAttribute as it stands, so every byte is one ANSI character: \xE9 and \x80 in
    // the fifth row are single characters here.
    const char* ansi;
    // The same text after writing and reading: ANSI byte 0x80 comes back as the three bytes E2 82
    // AC. CR and LF come back unchanged because the writer turns them into character references,
    // which attribute normalisation leaves alone.
    const char* utf8;
};

// 8-bit values in the ANSI code page and what a reader must give back, in UTF-8.
const Value kValues[] = {
    { "cost $5", "cost $5" },
    { "a^b`c\\d", "a^b`c\\d" },
    { "two\r\nlines\rand\nmore", "two\r\nlines\rand\nmore" },
    { "<&\"'>", "<&\"'>" },
    { "Caf\xE9 \x80 \xA0|", "Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0|" },
    { "", "" },
};
// Already UTF-8, unlike the attribute values, because writeText8 escapes in basic mode and copies
// bytes of 0x80 and above unchanged.
const char kText[] = "Stage \xC3\xA9 & <desk>";

// Builds the document that all three tests share, using attributes for the ANSI values and one
// inline element for the UTF-8 text.
std::string writeSetup()
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    XmlStreamWriter writer(stream);
    writer.writeHeader(true);
    writer.startElement("VORDA-Setup", 0);
    writer.openStartTag("version");
    writer.addAttribute("value", "1.00");
    writer.closeStartTag(1);
    writer.startElement("Channels", 0);
    for (const Value& value : kValues) {
        writer.openStartTag("Channel");
        writer.addAttribute("name", value.ansi);
        // Closing with 1 makes the element empty and leaves the depth alone, so no endElement
        // follows.
        writer.closeStartTag(1);
    }
    writer.endElement("Channels", false);
    // Has to be set before the start tag: otherwise the CR LF written after the tag would become
    // part of the text that the collectors gather.
    writer.inlineMode = true;
    writer.startElement("Comment", 0);
    writer.writeText8(kText);
    // Passing true ends the line and clears inlineMode, which puts the root's end tag on a line of
    // its own.
    writer.endElement("Comment", true);
    writer.endElement("VORDA-Setup", false);
    return contentOf(*stream);
}

class NameCollector : public XmlHandler {
public:
    void startElement(INewXmlParser*, const char8* name, const char8** attributes) override
    {
        inComment = std::strcmp(name, "Comment") == 0;
        // Attributes arrive as alternating names and values, so attributes[1] is the value of the
        // first one; a null first entry means there are none.
        if (std::strcmp(name, "Channel") == 0 && attributes[0])
            names.push_back(attributes[1]);
    }
    void endElement(INewXmlParser*, const char8*) override { inComment = false; }
    void characterData(INewXmlParser*, const char8* data, int32 length) override
    {
        // Expat may deliver one run of text in several calls, for instance around an entity, so
        // the pieces are appended. The flag keeps out the line breaks and tabs between elements.
        if (inComment)
            text.append(data, size_t(length));
    }

    std::vector<std::string> names;
    std::string text;
    bool inComment = false;
};

class TagCollector : public FXmlTagParser {
public:
    using FXmlTagParser::FXmlTagParser;

    bool startElement(const char8* name, CmArray& attributes, bool, void*) override
    {
        inComment = std::strcmp(name, "Comment") == 0;
        // This reader hands over FXmlAttribute objects instead of a string array, and the count
        // check guards the access to element 0.
        if (std::strcmp(name, "Channel") == 0 && attributes.count() == 1)
            names.push_back(static_cast<FXmlAttribute*>(attributes.at(0))->value.narrowText());
        return true;
    }
    bool endElement(const char8*, void*) override
    {
        inComment = false;
        return true;
    }
    void text(const char8* data, int32 length, void*) override
    {
        if (inComment)
            collected.append(data, size_t(length));
    }

    std::vector<std::string> names;
    std::string collected;
    bool inComment = false;
};

std::vector<std::string> expectedNames()
{
    std::vector<std::string> names;
    for (const Value& value : kValues)
        names.push_back(value.utf8);
    return names;
}

} // namespace

TEST(XmlRoundTrip, SetupFilePassesXmllint)
{
    std::string messages;
    EXPECT_TRUE(passesXmllint(writeSetup(), messages)) << messages;
    // What older writers wrote for a dollar sign is not XML.
    EXPECT_FALSE(passesXmllint("<a v=\"&dollar;\"/>", messages));
}

TEST(XmlRoundTrip, ReadsBackThroughExpat)
{
    OPtr<NameCollector> handler = adoptRef(new NameCollector);
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler));
    OPtr<FMemoryStream> stream = streamOf(writeSetup());
    ASSERT_TRUE(parser->parse(stream));
    EXPECT_EQ(handler->names, expectedNames());
    EXPECT_EQ(handler->text, kText);
}

TEST(XmlRoundTrip, ReadsBackThroughTheTagParser)
{
    OPtr<FMemoryStream> stream = streamOf(writeSetup());
    TagCollector parser(stream, true);
    ASSERT_TRUE(parser.parse(nullptr)) << String(parser.getErrorText()).narrowText();
    EXPECT_EQ(parser.getCodePage(), kCodePageUtf8);
    EXPECT_EQ(parser.names, expectedNames());
    // The tag parser leaves entities in element text to its reader.
    std::string text = parser.collected;
    // Decodes in place, with the same buffer as source and destination, and cuts the string to the
    // returned length: "&amp;" shrinks from five bytes to one.
    text.resize(size_t(normalizeXmlText(0x2, text.data(), int32(text.size()), text.data())));
    EXPECT_EQ(text, kText);
}
