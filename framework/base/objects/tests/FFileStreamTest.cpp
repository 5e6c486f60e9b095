/*
 * Drives FFileStream against real files, through a fixture that gives each test its own
 * TemporaryFolder. Where a test needs an existing file it lays it down with a standard file
 * stream, and several tests read the result back the same way, so FFileStream's reading code does
 * not have to vouch for its writing. Other tests attach an observer, or use the stream as an
 * object reached through its interfaces. The order of calls matters in the error tests, because a
 * recorded error stays until it is cleared.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/string/String.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/streams/IStreamObserver.h"
#include "platform/system/SystemError.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Quillmark;

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = m_temporary.path();
    }

    std::string path(const char* name) const { return m_folder + "/" + name; }

    void writeFile(const char* name, const std::string& bytes) const
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test opens it with FFileStream.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string fileContents(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        // The empty braces build the end-of-stream iterator. A file that cannot be opened gives an
        // empty string, not a failure.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TestSupport::TemporaryFolder m_temporary { "qm-filestream" };
    std::string m_folder;
};

// Counts the observer calls and can stop every transfer.
class TestObserver : public IStreamObserver {
public:
    // Only the flag decides; the buffer and the count are ignored.
    bool shouldTransfer(const void*, int64) override { return !stop; }
    int32 getPosition() const override { return position; }
    void setPosition(int32 value) override { position = value; }

    bool stop = false;
    int32 position = 0;
};

class CountedObject : public FObject {
public:
    explicit CountedObject(bool& destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~CountedObject() override { m_destroyed = true; }

private:
    // A reference, so the flag must be declared outside the scope in which the object dies.
    bool& m_destroyed;
};

TEST_F(FileStreamTest, WritesReadsAndSeeks)
{
    FFileStream stream(FFileStream::kRead | FFileStream::kWrite);
    ASSERT_TRUE(stream.open(path("data.bin").c_str(), true));
    EXPECT_EQ(stream.writeRaw("hello world", 11), 11);
    EXPECT_EQ(stream.tell(), 11);
    EXPECT_EQ(stream.getSize(), 11);
    EXPECT_TRUE(stream.isEndOfFile());

    // Offsets from the end are added to the size: 11 - 5 = 6, the start of "world".
    EXPECT_EQ(stream.seek(-5, FStreamer::kSeekEnd), 6);
    // Five bytes are read into six zeroed ones, so the last stays as the terminator that the
    // string comparison needs.
    char word[6] = {};
    EXPECT_EQ(stream.readRaw(word, 5), 5);
    EXPECT_STREQ(word, "world");
    EXPECT_EQ(stream.seek(-11, FStreamer::kSeekCur), 0);
    EXPECT_FALSE(stream.isEndOfFile());

    // A read at the end transfers nothing and is no error.
    stream.seek(0, FStreamer::kSeekEnd);
    EXPECT_EQ(stream.readRaw(word, 5), 0);
    EXPECT_FALSE(stream.hasError());

    stream.rewind();
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_TRUE(stream.close());
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(fileContents("data.bin"), "hello world");
}

TEST_F(FileStreamTest, CreateEmptiesAnExistingFileAndOpenNeedsOne)
{
    writeFile("old.txt", "previous contents");
    FFileStream created(FFileStream::kWrite);
    ASSERT_TRUE(created.open(path("old.txt").c_str(), true));
    // The 17 old bytes are gone as soon as the file is opened with the create flag, before
    // anything is written.
    EXPECT_EQ(created.getSize(), 0);

    FFileStream missing(FFileStream::kRead);
    EXPECT_FALSE(missing.open(path("missing.txt").c_str(), false));
    // getError() gives the system's code, which differs between platforms, so its kind is
    // compared; getResult() gives the stream's own constant for the same failure.
    EXPECT_EQ(platform::SystemError::fromCode(missing.getError()).kind(), platform::ErrorKind::NotFound);
    EXPECT_EQ(missing.getResult(), FFileStream::kErrorNotFound);
    String text;
    missing.getErrorText(text);
    EXPECT_EQ(std::string(text.narrowText()), "No such file or directory");
    // On a stream that never opened, a read reports 0 bytes while a seek reports -1.
    EXPECT_EQ(missing.readRaw(nullptr, 0), 0);
    EXPECT_EQ(missing.seek(0, FStreamer::kSeekSet), -1);
}

TEST_F(FileStreamTest, SeeksBeyondFourGigabytesInASparseFile)
{
    // 2^32 + 5 = 4294967301, so the high half of the position is 1 and the low half is 5.
    constexpr int64 kFar = (int64(1) << 32) + 5;
    FFileStream stream(FFileStream::kRead | FFileStream::kWrite);
    ASSERT_TRUE(stream.open(path("sparse.bin").c_str(), true));
    // Grows the file without writing data, so on a file system with sparse files the gap takes up
    // hardly any disk space.
    ASSERT_TRUE(stream.setSize(kFar + 100));
    EXPECT_EQ(stream.getSize(), kFar + 100);

    EXPECT_EQ(stream.seek(kFar, FStreamer::kSeekSet), kFar);
    EXPECT_EQ(stream.writeRaw("far", 3), 3);
    EXPECT_EQ(stream.tell(), kFar + 3);

    // Both halves of the position count: the low half alone would be byte 5.
    stream.rewind();
    EXPECT_EQ(stream.seek(kFar - 1, FStreamer::kSeekCur), kFar - 1);
    char bytes[5] = {};
    EXPECT_EQ(stream.readRaw(bytes, 4), 4);
    // The read starts one byte before the written text, inside the gap, which reads as zero. The
    // explicit length 4 is needed because a string built from the bare literal would end at that
    // leading zero.
    EXPECT_EQ(std::string(bytes, 4), std::string("\0far", 4));
    // The three bytes written at kFar lie inside the size set before, so the end is still kFar +
    // 100 and going back 100 lands on kFar.
    EXPECT_EQ(stream.seek(-100, FStreamer::kSeekEnd), kFar);
    EXPECT_FALSE(stream.hasError());
}

TEST_F(FileStreamTest, CuttingBelowThePositionKeepsThePosition)
{
    FFileStream stream(FFileStream::kRead | FFileStream::kWrite);
    ASSERT_TRUE(stream.open(path("cut.bin").c_str(), true));
    stream.writeRaw("0123456789", 10);
    EXPECT_TRUE(stream.setSize(4));
    EXPECT_EQ(stream.tell(), 10);
    EXPECT_EQ(stream.getSize(), 4);
    // A second handle reads the file while the stream is still open, so the written bytes must
    // have reached the file without a close.
    EXPECT_EQ(fileContents("cut.bin"), "0123");

    // The sized-stream face resizes too.
    auto* sized = queryInterfaceOf<IStreamSize>(static_cast<FObject*>(&stream));
    // The pointer from the query is given back with release() below, even though the stream itself
    // is a local object.
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->setStreamSize(7), kResultOk);
    EXPECT_EQ(sized->getStreamSize(), 7);
    sized->release();
}

TEST_F(FileStreamTest, FailedResizeIsReported)
{
    writeFile("fixed.bin", "0123456789");
    FFileStream stream(FFileStream::kRead);
    ASSERT_TRUE(stream.open(path("fixed.bin").c_str(), false));
    // The stream was opened for reading only, so the resize is refused, the error is recorded and
    // the file keeps its 10 bytes.
    EXPECT_FALSE(stream.setSize(2));
    EXPECT_NE(stream.getError(), 0);
    EXPECT_EQ(stream.setStreamSize(2), kResultFailed);
    EXPECT_EQ(stream.getSize(), 10);
}

TEST_F(FileStreamTest, KeepsTheFirstError)
{
    writeFile("read-only.bin", "abc");
    FFileStream stream(FFileStream::kRead);
    ASSERT_TRUE(stream.open(path("read-only.bin").c_str(), false));
    EXPECT_EQ(stream.writeRaw("x", 1), 0);
    int32 first = stream.getError();
    EXPECT_NE(first, 0);

    // The seek fails with an error of its own, but the code from the refused write stays in place.
    EXPECT_EQ(stream.seek(-10, FStreamer::kSeekSet), -1);
    EXPECT_EQ(stream.getError(), first);

    // Without this the seek error could not be seen, since the older one would still hold the
    // slot.
    stream.clearError();
    EXPECT_EQ(stream.seek(-10, FStreamer::kSeekSet), -1);
    int32 seekError = stream.getError();
    EXPECT_NE(seekError, 0);
    EXPECT_NE(seekError, first);
    // setError() hands back the code it was given even when it does not store it; the next line
    // shows that the seek error is still recorded.
    EXPECT_EQ(stream.setError(first), first);
    EXPECT_EQ(stream.getError(), seekError);
    EXPECT_EQ(stream.getSize(), 3);
}

TEST(FileStreamErrors, SystemErrorsBecomeFileResultsByKind)
{
    using platform::ErrorKind;
    struct Case {
        ErrorKind kind;
        int32 result;
    };
    // Exists, OtherFileSystem and Transient have no result of their own and share the general one
    // with Other.
    const Case cases[] = {
        { ErrorKind::None, 0 },
        { ErrorKind::NotFound, FFileStream::kErrorNotFound },
        { ErrorKind::Exists, FFileStream::kErrorGeneral },
        { ErrorKind::AccessDenied, FFileStream::kErrorAccessDenied },
        { ErrorKind::ReadOnly, FFileStream::kErrorReadOnly },
        { ErrorKind::DiskFull, FFileStream::kErrorDiskFull },
        { ErrorKind::Device, FFileStream::kErrorDevice },
        { ErrorKind::InvalidName, FFileStream::kErrorInvalidName },
        { ErrorKind::OtherFileSystem, FFileStream::kErrorGeneral },
        { ErrorKind::Transient, FFileStream::kErrorGeneral },
        { ErrorKind::Other, FFileStream::kErrorGeneral },
    };
    // Every system code below 256 gets the result of its kind.
    for (int32 code = 0; code < 256; ++code) {
        ErrorKind kind = platform::SystemError::fromCode(code).kind();
        const Case* found = std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) { return c.kind == kind; });
        // Stops the test before the end pointer is dereferenced when a kind is not in the table.
        ASSERT_NE(found, std::end(cases));
        EXPECT_EQ(FFileStream::resultFromError(code), found->result) << "code " << code;
    }

    String text;
    FFileStream::errorText(0, text);
    EXPECT_EQ(std::u16string(text.wideText()), u"No error occurred.");
}

TEST_F(FileStreamTest, ObserverFollowsAndCanStopTransfers)
{
    // Declared before the stream and so destroyed after it; the stream is handed only a pointer.
    TestObserver observer;
    FFileStream stream(FFileStream::kRead | FFileStream::kWrite);
    ASSERT_TRUE(stream.open(path("observed.bin").c_str(), true));
    stream.setObserver(&observer);

    EXPECT_EQ(stream.writeRaw("abcdef", 6), 6);
    EXPECT_EQ(observer.position, 6);
    stream.seek(2, FStreamer::kSeekSet);
    EXPECT_EQ(observer.position, 2);
    stream.seek(1, FStreamer::kSeekCur);
    EXPECT_EQ(observer.position, 3);
    // A seek from the end leaves the observer where it was: the stream is now at 6 while the
    // observer still says 3.
    stream.seek(0, FStreamer::kSeekEnd);
    EXPECT_EQ(observer.position, 3);
    // The observer counts what was asked for, not what arrived.
    char bytes[16];
    EXPECT_EQ(stream.readRaw(bytes, 16), 0);
    // The old 3 plus the 16 bytes asked for, though none arrived.
    EXPECT_EQ(observer.position, 19);
    stream.rewind();
    EXPECT_EQ(observer.position, 0);

    observer.stop = true;
    // A transfer stopped by the observer returns -1, unlike a read at the end of the file, which
    // returns 0. It moves neither the observer's position nor any data.
    EXPECT_EQ(stream.writeRaw("zz", 2), -1);
    EXPECT_EQ(stream.readRaw(bytes, 2), -1);
    EXPECT_EQ(observer.position, 0);
    EXPECT_EQ(fileContents("observed.bin"), "abcdef");
}

TEST_F(FileStreamTest, DirectWritingRecordsTheBlockSize)
{
    FFileStream direct(FFileStream::kWrite | FFileStream::kDirect);
    ASSERT_TRUE(direct.open(path("direct.bin").c_str(), true));
    EXPECT_GT(direct.getSectorSize(), 0u);
    // An odd length and the odd offset below are accepted in direct mode as well, and the size is
    // exactly the 5 bytes written.
    direct.writeRaw("12345", 5);
    direct.seek(1, FStreamer::kSeekSet);
    EXPECT_EQ(direct.getSize(), 5);
    EXPECT_EQ(direct.tell(), 1);

    FFileStream plain(FFileStream::kRead);
    ASSERT_TRUE(plain.open(path("direct.bin").c_str(), false));
    EXPECT_EQ(plain.getSectorSize(), 0u);
}

TEST_F(FileStreamTest, IsAnObjectOfTheFramework)
{
    bool destroyed = false;
    {
        FFileStream stream(FFileStream::kRead);
        // The stream takes over the object: the test never releases it, and it is destroyed when
        // the inner block ends the stream's life.
        stream.setAttachedObject(new CountedObject(destroyed));
        EXPECT_NE(stream.getAttachedObject(), nullptr);
        EXPECT_EQ(stream.clone(), nullptr);
    }
    EXPECT_TRUE(destroyed);

    FUnknown* made = ClassFactory::instance()->createObject("FFileStream");
    ASSERT_NE(made, nullptr);
    // The cast goes through FObject to name the base by which the FUnknown pointer is turned back
    // into the stream.
    auto* stream = static_cast<FFileStream*>(static_cast<FObject*>(made));
    EXPECT_TRUE(stream->isTypeOf("FStream", true));
    EXPECT_EQ(stream->getMode(), 0);
    EXPECT_FALSE(stream->isOpen());
    auto* bytes = queryInterfaceOf<IByteStream>(made);
    ASSERT_NE(bytes, nullptr);
    // Two references are held here, one from the query and one from the factory, and each needs
    // its own release.
    bytes->release();
    made->release();
}

} // namespace
