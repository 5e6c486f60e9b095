/*
 * Writes small documents into a memory stream and compares the bytes, down to tabs and \r\n line
 * ends, with the expected file. The writer is used both directly, with attribute objects, and
 * through its interface, with arrays of names and values. Elements must be closed in the order
 * they were opened, and the tests check the result codes for calls that break this. The last test
 * has the output judged by xmllint instead of a fixed string.
 */
#include "base/objects/tests/XmlTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmString.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/writer/FXmlWriter.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty stream.
struct XmlWriterFixture : ::testing::Test {
    OPtr<FMemoryStream> stream { adoptRef(new FMemoryStream) };

    std::string written() const { return contentOf(*stream); }
};

} // namespace

TEST_F(XmlWriterFixture, NestedElementsWithText)
{
    OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(stream, 0));
    CmArray none;
    EXPECT_TRUE(writer->startElement("UserSetting", none, false));
    EXPECT_TRUE(writer->startElement("WorkgroupID", none, false));
    EXPECT_EQ(writer->writeText("12", true), kResultOk);
    EXPECT_EQ(writer->endElement("WorkgroupID"), kResultOk);
    // The name is compared with the open element, here UserSetting; on a mismatch nothing is
    // written and the element stays open.
    EXPECT_EQ(writer->endElement("Other"), kResultFalse);
    EXPECT_EQ(writer->writeText("line1\nline2\n", true), kResultOk);
    // Empty lines are dropped and each remaining line gets the indentation of its depth, so this
    // and the call before give the same two lines.
    EXPECT_EQ(writer->writeText("line1\n\nline2", true), kResultOk);
    EXPECT_EQ(writer->writeText("ignored", false), kResultFalse);
    EXPECT_TRUE(writer->writeComment("  note  "));
    // A comment of white space only reports success but writes nothing; the one before is trimmed
    // to a single space on each side.
    EXPECT_TRUE(writer->writeComment(" \t "));
    EXPECT_EQ(writer->endElement("UserSetting"), kResultOk);
    EXPECT_EQ(writer->endElement("UserSetting"), kResultFalse);
    EXPECT_EQ(written(),
        "<UserSetting>\r\n\t<WorkgroupID>\r\n\t\t12\r\n\t</WorkgroupID>\r\n"
        "\tline1\r\n\tline2\r\n\tline1\r\n\tline2\r\n\t<!-- note -->\r\n</UserSetting>\r\n");
}

TEST_F(XmlWriterFixture, AttributeOptions)
{
    struct Case {
        int32 options;
        const char* expected;
    };
    // Without options the empty attribute e is kept and the value is written raw. With 0x3 e is
    // left out, & becomes &amp; and $ becomes &#x24;.
    const Case cases[] = {
        { 0, "<a e=\"\" v=\"a&b $\"/>\r\n" },
        { 0x3, "<a v=\"a&amp;b &#x24;\"/>\r\n" },
    };
    for (const Case& c : cases) {
        OPtr<FMemoryStream> out = adoptRef(new FMemoryStream);
        OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(out, c.options));
        CmArray attributes;
        // The attributes are created with new and handed to the array, which must own them to free
        // them.
        attributes.setOwnership(CmContainer::kOwned);
        attributes.add(new FXmlAttribute("e", ""));
        attributes.add(new FXmlAttribute("v", "a&b $"));
        EXPECT_TRUE(writer->startElement("a", attributes, true));
        EXPECT_EQ(contentOf(*out), c.expected);
    }
}

// Created by class id: no stream, attribute values escaped.
TEST_F(XmlWriterFixture, InterfaceFormAndStreamChecks)
{
    auto* face = static_cast<IXmlWriter*>(ClassFactory::instance()->createObject(FXmlWriter::cid));
    ASSERT_NE(face, nullptr);

    OPtr<CmString> notAStream = adoptRef(new CmString("x"));
    // setStream accepts an object that is no stream; the mistake shows only when startElement has
    // nowhere to write and answers kResultFalse.
    EXPECT_EQ(face->setStream(static_cast<CmObject*>(notAStream.get())), kResultOk);
    const char8* names[] = { "n" };
    const char8* values[] = { "<1>" };
    EXPECT_EQ(face->startElement("a", 1, names, values, true), kResultFalse);

    EXPECT_EQ(face->setStream(static_cast<CmObject*>(stream.get())), kResultOk);
    EXPECT_EQ(face->startElement("a", 1, names, values, false), kResultOk);
    EXPECT_EQ(face->endElement("a"), kResultOk);
    // Drops the only reference, the one from createObject.
    face->release();
    EXPECT_EQ(written(), "<a n=\"&lt;1&gt;\">\r\n</a>\r\n");
}

// The host settings file, with characters in its values that older writers broke it with.
TEST_F(XmlWriterFixture, SettingsFilePassesXmllint)
{
    OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(stream, FXmlWriter::kEscapeAttributes));
    writer->writeLine("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0);
    writer->writeLine("<!DOCTYPE DAW_EXTENSION>", 0);
    const char8* names[] = { "path", "label" };
    // Mixes quotes, markup characters, a line break and the 8-bit character \xE9, which would not
    // be valid as a single raw byte in a file declared as UTF-8.
    const char8* values[] = { "C:\\Users\\$me\\^`", "two\r\nlines caf\xE9 \"q\" <&>" };
    // With a count of 0 the arrays may be null.
    writer->startElement("DAW_EXTENSION", 0, nullptr, nullptr, false);
    writer->startElement("Folder", 2, names, values, true);
    writer->endElement("DAW_EXTENSION");
    std::string messages;
    EXPECT_TRUE(passesXmllint(written(), messages)) << messages << written();
}
