/*
 * Follows a file URL from its percent-coded text to the bytes of a real file. The fixture writes
 * that file into a temporary folder, and the tests reach it through FUrl::getStream, which also
 * gives the URL its handler, or call the handler's factory directly. They then check the handler's
 * stream, size and close results in the open, closed, missing and cloned states.
 */
#include "base/core/streams/IByteStream.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/urls/FUrlFileHandler.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;

namespace {

class UrlFileHandlerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The scheme is registered at start-up by the handler's one-time procedure.
        OneTimeProcedure::runInit(50);
        m_folder = m_temporary.path();
        std::filesystem::create_directory(m_folder / "My Files");
        // The name is given as the two UTF-8 bytes C3 A4, which a URL writes as %c3%a4. The
        // temporary stream closes at the end of the statement, so the five bytes are in the file
        // before a test opens it.
        std::ofstream(m_folder / "My Files" / "\xc3\xa4.txt") << "hello";
    }

    // The file URL of a name in the test folder, as UTF-8 text.
    std::u16string urlOf(const std::string& coded) const
    {
        std::string text = "file://" + m_folder.string() + "/" + coded;
        // Each byte becomes one UTF-16 unit without any decoding, so callers pass names beyond
        // ASCII percent-coded.
        return std::u16string(text.begin(), text.end());
    }

    TestSupport::TemporaryFolder m_temporary { "qm-urlfile" };
    std::filesystem::path m_folder;
};

// Does a single read of at most 64 bytes from the current position, which is enough for the short
// test file, and moves that position.
std::string readAll(IByteStream* stream)
{
    char buffer[64] = {};
    int32 count = 0;
    stream->read(buffer, sizeof buffer, &count);
    return std::string(buffer, static_cast<size_t>(count));
}

} // namespace

TEST_F(UrlFileHandlerTest, FileUrlOpensThroughItsHandler)
{
    FUrl url(urlOf("My%20Files/%c3%a4.txt").c_str());
    IByteStream* stream = nullptr;
    ASSERT_EQ(url.getStream(&stream), kResultOk);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readAll(stream), "hello");

    FUrlHandler* handler = url.getHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->isTypeOf("FUrlFileHandler", false));
    EXPECT_EQ(handler->getSize(), 5);

    // The first read used up the content, so getting "hello" again shows that a repeated getStream
    // delivers from the start.
    ASSERT_EQ(url.getStream(&stream), kResultOk);
    EXPECT_EQ(readAll(stream), "hello");

    // The first close drops the stream; the second finds nothing open and reports false.
    EXPECT_TRUE(handler->close());
    EXPECT_EQ(handler->getStream(), nullptr);
    EXPECT_FALSE(handler->close());
}

TEST_F(UrlFileHandlerTest, FactoryMakesClosedHandlersOfTheUrl)
{
    FUrl url(urlOf("x").c_str());
    // No file "x" was written, yet a handler comes back: making one does not need the file. It
    // refers to the caller's url itself, which is declared first and so outlives it.
    OPtr<FUrlHandler> handler(adoptRef(FUrlFileHandler::create(url)));
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->getUrl(), &url);
    EXPECT_EQ(handler->getStream(), nullptr);
    EXPECT_EQ(handler->getSize(), 0);
}

TEST_F(UrlFileHandlerTest, MissingFileLeavesTheHandlerClosed)
{
    FUrl url(urlOf("My%20Files/missing.txt").c_str());
    IByteStream* stream = nullptr;
    // The handler stays attached to the URL after the failed open, but has no stream, so closing
    // it reports false.
    EXPECT_EQ(url.getStream(&stream), kResultFalse);
    ASSERT_NE(url.getHandler(), nullptr);
    EXPECT_EQ(url.getHandler()->getStream(), nullptr);
    EXPECT_FALSE(url.getHandler()->close());
}

TEST_F(UrlFileHandlerTest, ClonedHandlerHoldsItsOwnReference)
{
    FUrl url(urlOf("My%20Files/%c3%a4.txt").c_str());
    IByteStream* stream = nullptr;
    ASSERT_EQ(url.getStream(&stream), kResultOk);
    OPtr<CmObject> clone(adoptRef(url.getHandler()->clone()));
    auto* copy = static_cast<FUrlHandler*>(clone.get());
    // Both handlers share one stream object, and with it one read position. Nothing is read before
    // the original closes, so the copy still reads from the first byte.
    EXPECT_EQ(copy->getStream(), url.getHandler()->getStream());
    EXPECT_EQ(copy->getSize(), 5);
    EXPECT_TRUE(url.getHandler()->close());
    EXPECT_EQ(readAll(copy->getStream()), "hello");
    EXPECT_TRUE(copy->close());
}
