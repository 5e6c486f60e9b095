/*
 * Compares the exact bytes that XmlStreamWriter puts into a memory stream with literal
 * expectations, covering line ends, indentation, escaping and number formats. Each test gets a
 * fresh fixture whose writer and stream start empty at depth zero. Because lines reach the stream
 * as they are finished, the content can be read without closing or flushing the writer.
 */
#include "base/objects/tests/XmlTestSupport.h"

#include "base/xml/writer/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Quillmark;

namespace {

struct StreamWriterFixture : ::testing::Test {
    // Declared before writer, since members are initialised in declaration order and the writer is
    // constructed from this stream.
    OPtr<FMemoryStream> stream { adoptRef(new FMemoryStream) };
    XmlStreamWriter writer { stream };

    std::string written() const { return contentOf(*stream); }
};

} // namespace

TEST_F(StreamWriterFixture, DocumentWithDeclarationAndNesting)
{
    writer.writeHeader(true);
    writer.startElement("VORDA-Setup", 0);
    writer.startElement("item", 1);
    writer.endElement("VORDA-Setup", false);
    EXPECT_EQ(written(),
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<VORDA-Setup>\r\n\t<item/>\r\n</VORDA-Setup>\r\n");
    EXPECT_EQ(writer.depth(), 0);
}

TEST_F(StreamWriterFixture, IndentWithSpacesAndPlainDeclaration)
{
    writer.indentWithSpaces = true;
    writer.writeHeader(false);
    writer.startElement("a", 0);
    writer.startElement("b", 0);
    writer.writeComment("note");
    writer.endElement("b", false);
    writer.endElement("a", false);
    EXPECT_EQ(written(), "<?xml version=\"1.0\"?>\r\n<a>\r\n   <b>\r\n<!-- note -->\r\n   </b>\r\n</a>\r\n");
}

TEST_F(StreamWriterFixture, AttributesOfEveryKind)
{
    writer.startElement("a", 0);
    writer.startElement("b", 0);
    writer.openStartTag("version");
    writer.addAttribute("value", "1.00");
    writer.addAttributeInt64("i", -5);
    writer.addAttributeUInt64("u", UINT64_MAX);
    writer.addAttributeFloat("f", 0.1);
    writer.addAttributeFloat("g", 2.5);
    writer.addAttributeWide("w", u"x&y\u00E9");
    writer.closeStartTag(1);
    EXPECT_EQ(writer.depth(), 2);
    // Up to 50 significant digits show the binary value nearest to 0.1 in full, while 2.5 is exact
    // and gets no trailing zeros.
    std::string expected = "\t\t<version value=\"1.00\" i=\"-5\" u=\"18446744073709551615\" "
                           "f=\"0.1000000000000000055511151231257827021181583404541\" g=\"2.5\" "
                           "w=\"x&amp;y\xC3\xA9\"/>\r\n";
    EXPECT_EQ(written(), "<a>\r\n\t<b>\r\n" + expected);
}

TEST_F(StreamWriterFixture, InlineTextElement)
{
    writer.startElement("a", 0);
    writer.inlineMode = true;
    writer.startElement("name", 0);
    writer.writeText8("abc & \xC3\xA9");
    writer.endElement("name", true);
    EXPECT_FALSE(writer.inlineMode);
    writer.inlineMode = true;
    writer.startElement("wide", 0);
    EXPECT_TRUE(writer.writeText(u"<1>", true));
    EXPECT_TRUE(writer.writeText(u"<2>", false));
    // The two writeText calls only filled the line; this call appends its own text and sends all
    // three pieces out. Without it endElement would discard them, as it clears the line first.
    writer.writeTextWide(u"\u00E9");
    writer.endElement("wide", true);
    EXPECT_EQ(written(), "<a>\r\n\t<name>abc &amp; \xC3\xA9</name>\r\n\t<wide>&lt;1&gt;<2>\xC3\xA9</wide>\r\n");
}

TEST_F(StreamWriterFixture, EndElementAtDepthZeroIsNotIndented)
{
    writer.endElement("x", false);
    // The depth does go below zero; only the indentation is clamped.
    EXPECT_EQ(writer.depth(), -1);
    writer.writeInt64(-7);
    writer.writeFloat(0.5);
    writer.writeCommentWide(u"caf\u00E9");
    EXPECT_EQ(written(), "</x>\r\n-70.5<!-- caf\xC3\xA9 -->\r\n");
}
