/*
 * Drives the tag reader as a client of its interface would: initialize with a stream and a
 * handler, parse, then check result codes and the handler's log. LoggingHandler writes the
 * callbacks into one string and can abort the reader from within a start tag. The tests cover
 * calls in the wrong order, creation through the class factory with its reference counts, and the
 * two ways a parse is stopped early.
 */
#include "base/objects/tests/XmlTestSupport.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/string/String.h"
#include "base/objects/text/CmString.h"
#include "base/xml/parser/FXmlTagReader.h"
#include "base/xml/parser/IXmlTagHandler.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

class LoggingHandler : public IXmlTagHandler {
public:
    // Names and values come as two parallel arrays of count entries.
    bool startElement(const char8* name, int32 count, const char8** names, const char8** values, bool isEmpty,
        void*) override
    {
        log += std::string("<") + name;
        for (int32 i = 0; i < count; ++i)
            log += std::string(" ") + names[i] + "=" + values[i];
        log += isEmpty ? "/>" : ">";
        // An empty abortOn matches no element, so reader has to be set only when a name is given.
        // The callback still returns true after the abort, which shows that abort alone ends the
        // parse.
        if (abortOn == name)
            reader->abort(1);
        return true;
    }
    bool endElement(const char8* name, void*) override
    {
        log += std::string("</") + name + ">";
        return true;
    }
    void text(const char8* text, int32 length, void*) override { log += "[" + std::string(text, size_t(length)) + "]"; }

    std::string log;
    std::string abortOn;
    // Not owned; the test keeps the reader alive while the handler uses it.
    IXmlTagReader* reader = nullptr;
};

} // namespace

TEST(FXmlTagReader, ReadsThroughItsInterface)
{
    OPtr<FXmlTagReader> reader = adoptRef(new FXmlTagReader);
    LoggingHandler handler;
    // Parsing before initialize is refused with a result code of its own.
    EXPECT_EQ(reader->parse(nullptr), kResultUnexpected);

    OPtr<CmString> notAStream = adoptRef(new CmString("x"));
    // An object that is no stream and a null pointer are both turned down, and neither attempt
    // uses up the one initialize that succeeds below.
    EXPECT_EQ(reader->initialize(static_cast<CmObject*>(notAStream.get()), &handler), kInvalidArgument);
    EXPECT_EQ(reader->initialize(nullptr, &handler), kInvalidArgument);

    const std::string xml = "<a x=\"1\"> <b>t</b> </a>rest";
    OPtr<FMemoryStream> stream = streamOf(xml);
    ASSERT_EQ(reader->initialize(static_cast<CmObject*>(stream.get()), &handler), kResultOk);
    // A second initialize answers kResultFalse, and the parse after it still works with the first
    // setup.
    EXPECT_EQ(reader->initialize(static_cast<CmObject*>(stream.get()), &handler), kResultFalse);
    reader->setStopAtRootEnd();
    EXPECT_EQ(reader->parse(nullptr), kResultOk);
    EXPECT_EQ(handler.log, "<a x=1><b>[t][]</b></a>");
    reader->syncStream();
    // The stream ends up right behind </a>, at offset 23, so a caller can go on reading "rest"
    // from it.
    EXPECT_EQ(stream->tell(), int64(xml.find("rest")));
}

TEST(FXmlTagReader, CreatedByEitherClassId)
{
    // Both ids must create an object that works as an IXmlTagReader; the second also serves as the
    // id to query for.
    for (const FUID& cid : { FXmlTagReader::cid, FXmlTagReader::cid2 }) {
        auto* reader = static_cast<IXmlTagReader*>(ClassFactory::instance()->createObject(cid));
        ASSERT_NE(reader, nullptr);
        IXmlTagReader* other = nullptr;
        ASSERT_EQ(reader->queryInterface(FXmlTagReader::cid2, reinterpret_cast<void**>(&other)), kResultOk);
        EXPECT_EQ(other, reader);
        // Gives back the reference that queryInterface added. Without it the release at the end of
        // the loop would not reach 0.
        other->release();
        LoggingHandler handler;
        OPtr<FMemoryStream> stream = streamOf("<a/>");
        ASSERT_EQ(reader->initialize(static_cast<CmObject*>(stream.get()), &handler), kResultOk);
        EXPECT_EQ(reader->parse(nullptr), kResultOk);
        EXPECT_EQ(handler.log, "<a/>");
        EXPECT_EQ(reader->release(), 0u);
    }
}

TEST(FXmlTagReader, AbortAndTooManyAttributes)
{
    OPtr<FXmlTagReader> reader = adoptRef(new FXmlTagReader);
    LoggingHandler handler;
    handler.reader = reader;
    handler.abortOn = "b";
    OPtr<FMemoryStream> stream = streamOf("<a><b/><c/></a>");
    ASSERT_EQ(reader->initialize(static_cast<CmObject*>(stream.get()), &handler), kResultOk);
    EXPECT_EQ(reader->parse(nullptr), kResultFalse);
    // Neither <c/> nor the end of a is reported once the handler has aborted at b.
    EXPECT_EQ(handler.log, "<a><b/>");
    String text;
    reader->getErrorText(text);
    EXPECT_STREQ(text.narrowText(), "Unexpected tag or invalid attributes!");

    std::string tag = "<a";
    // The <= makes one attribute more than the maximum.
    for (int i = 0; i <= FXmlTagReader::kMaxAttributes; ++i)
        tag += " a" + std::to_string(i) + "='1'";
    OPtr<FXmlTagReader> second = adoptRef(new FXmlTagReader);
    OPtr<FMemoryStream> wide = streamOf(tag + "/>");
    second->initialize(static_cast<CmObject*>(wide.get()), &handler);
    // The handler still aborts only on b, and this tag is a, so the failure comes from the number
    // of attributes alone.
    EXPECT_EQ(second->parse(nullptr), kResultFalse);
    EXPECT_EQ(second->getError(), FXmlTagParser::kUnexpectedTag);
}
