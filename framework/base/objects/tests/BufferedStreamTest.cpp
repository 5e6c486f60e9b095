/*
 * Tests FBufferedStream and FBlockStreamReader, which put a block of memory between the caller and
 * a slower source. RecordingStream serves as that source and notes the size of the transfers asked
 * of it, so the tests can check not only the bytes but also how often the source was reached. Its
 * data follows position % 251, which patternByte recomputes for comparison. Many tests put the
 * stream in an inner block, because its end writes back what is still in memory, and only then
 * look at the source.
 */
#include "base/objects/containers/CmBufferPool.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/FBlockStreamReader.h"
#include "base/objects/streams/FBufferedStream.h"
#include "base/objects/streams/FFileStream.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// A memory stream that records the transfers asked of it and can refuse writes.
class RecordingStream : public FMemoryStream {
public:
    // Calls the base class's writeRaw so that filling the stream is not recorded. As 251 does not
    // divide the block size, equal offsets in neighbouring blocks differ: position 0 holds 0 and
    // position 4096 holds 80.
    explicit RecordingStream(int64 size = 0)
    {
        for (int64 i = 0; i < size; ++i) {
            uint8 byte = static_cast<uint8>(i % 251);
            FMemoryStream::writeRaw(&byte, 1);
        }
        rewind();
    }

    int64 readRaw(void* buffer, int64 size) override
    {
        // Notes the size asked for, which may be more than is delivered.
        reads.push_back(size);
        return FMemoryStream::readRaw(buffer, size);
    }
    int64 writeRaw(const void* buffer, int64 size) override
    {
        // Recorded before the refusal, so a failed attempt is listed too.
        writes.push_back(size);
        if (failWrites)
            return 0;
        return FMemoryStream::writeRaw(buffer, size);
    }

    std::vector<int64> reads;
    std::vector<int64> writes;
    bool failWrites = false;
};

uint8 patternByte(int64 position)
{
    return static_cast<uint8>(position % 251);
}

TEST(BufferedStream, ReadsUpToTheEndOfTheData)
{
    auto* source = new RecordingStream(5000);
    {
        FBufferedStream stream(source, 4096, false);
        EXPECT_EQ(stream.getBlockSize(), 4096u);
        std::vector<uint8> bytes(6000);
        EXPECT_EQ(stream.readRaw(bytes.data(), 6000), 5000);
        EXPECT_EQ(stream.tell(), 5000);
        EXPECT_EQ(bytes[4999], patternByte(4999));
        // The second request is cut to what is left, 5000 - 4096 = 904, although the caller asked
        // for 6000 bytes.
        EXPECT_EQ(source->reads, (std::vector<int64> { 4096, 904 }));

        // A read-only stream stays within its data and never writes.
        EXPECT_EQ(stream.seek(100, FStreamer::kSeekEnd), 5000);
        EXPECT_EQ(stream.seek(-5, FStreamer::kSeekSet), 0);
        EXPECT_EQ(stream.writeRaw("x", 1), -1);
        // Reads within the block in memory do not reach the source again.
        uint8 byte = 0;
        stream.seek(10, FStreamer::kSeekSet);
        EXPECT_EQ(stream.readRaw(&byte, 1), 1);
        EXPECT_EQ(byte, patternByte(10));
        // Two reads from the start of the test and one to bring the first block back.
        EXPECT_EQ(source->reads.size(), 3u);
    }
    EXPECT_TRUE(source->writes.empty());
    EXPECT_EQ(source->getSize(), 5000);
    source->release();
}

// A block taken from the pool, whose last user had filled it, is loaded from this
// stream's own data before anything is read.
TEST(BufferedStream, APooledBlockStartsEmpty)
{
    Buffer used;
    used.grow(4096);
    // Gives the recycled block contents that differ from the pattern, and its full fill size, so
    // that leftovers taken for data would show up below.
    used.fill(0xEE);
    ASSERT_TRUE(used.setFillSize(4096));
    CmBufferPool::recycle(used);
    auto* source = new RecordingStream(100);
    {
        FBufferedStream stream(source, 4096, false, true);
        std::vector<uint8> bytes(100);
        EXPECT_EQ(stream.readRaw(bytes.data(), 100), 100);
        EXPECT_EQ(bytes[0], patternByte(0));
        EXPECT_EQ(bytes[99], patternByte(99));
        EXPECT_EQ(source->reads, (std::vector<int64> { 100 }));
    }
    source->release();
}

TEST(BufferedStream, WritesAcrossABlockBoundaryAndCutsTheFileToTheLength)
{
    // Declared before the stream, so the file is released before the folder goes away.
    TestSupport::TemporaryFolder folder("qm-buffered");
    std::string path = folder.at("out.bin");
    auto* file = new FFileStream(FFileStream::kRead | FFileStream::kWrite);
    ASSERT_TRUE(file->open(path.c_str(), true));
    {
        FBufferedStream stream(file, 4096, true);
        // Six of the ten bytes fall into the first block and four into the second, up to 4100. The
        // file must end there and not at the block boundary of 8192.
        stream.seek(4090, FStreamer::kSeekSet);
        EXPECT_EQ(stream.writeRaw("0123456789", 10), 10);
        EXPECT_EQ(stream.getLength(), 4100);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 4100u);
    char bytes[11] = {};
    file->seek(4090, FStreamer::kSeekSet);
    EXPECT_EQ(file->readRaw(bytes, 10), 10);
    EXPECT_STREQ(bytes, "0123456789");
    file->release();
}

TEST(BufferedStream, BytesWrittenPastTheLoadedDataReadBack)
{
    auto* source = new RecordingStream(4100);
    {
        FBufferedStream stream(source, 4096, true);
        // The second block holds only four loaded bytes, 4096 to 4099. Writing ten from 4098
        // overwrites two and extends the data to 4108, so asking for 20 bytes gives 10.
        stream.seek(4098, FStreamer::kSeekSet);
        EXPECT_EQ(stream.writeRaw("abcdefghij", 10), 10);
        stream.seek(4098, FStreamer::kSeekSet);
        char bytes[11] = {};
        EXPECT_EQ(stream.readRaw(bytes, 20), 10);
        EXPECT_STREQ(bytes, "abcdefghij");
        EXPECT_EQ(stream.getLength(), 4108);
    }
    // The whole block went out, then the stream was cut back to its length.
    EXPECT_EQ(source->getSize(), 4108);
    // This byte lies in the written block but was not touched, so the block must have been loaded
    // before it was changed.
    EXPECT_EQ(source->getData()[4097], patternByte(4097));
    EXPECT_EQ(source->getData()[4107], 'j');
    source->release();
}

TEST(BufferedStream, PassesAlignedBlocksStraightOn)
{
    auto* source = new RecordingStream;
    {
        FBufferedStream stream(source, 4096, true);
        std::vector<uint8> blocks(8192, 7);
        stream.seek(4096, FStreamer::kSeekSet);
        // Starts on a block boundary and covers two whole blocks, so it goes out as one write of
        // 8192 without passing through the buffer.
        EXPECT_EQ(stream.writeRaw(blocks.data(), 8192), 8192);
        EXPECT_EQ(stream.tell(), 12288);
        EXPECT_EQ(source->writes, (std::vector<int64> { 8192 }));
    }
    EXPECT_EQ(source->getSize(), 12288);
    source->release();
}

TEST(BufferedStream, AFailedBlockWriteEndsWriting)
{
    auto* source = new RecordingStream(10000);
    source->failWrites = true;
    {
        FBufferedStream stream(source, 4096, true);
        // Succeeds because the bytes only reach the block in memory; the source has not been asked
        // yet.
        EXPECT_EQ(stream.writeRaw("abc", 3), 3);
        // Moving to the next block writes the modified one back, which fails.
        stream.seek(5000, FStreamer::kSeekSet);
        EXPECT_TRUE(stream.hasWriteError());
        EXPECT_EQ(stream.writeRaw("d", 1), -1);
        stream.seek(0, FStreamer::kSeekSet);
        // The error stays, so even returning to the first block does not allow writing again.
        // Reading still works and finds the source's own byte, not the lost "a".
        EXPECT_EQ(stream.writeRaw("e", 1), -1);
        uint8 byte = 0;
        EXPECT_EQ(stream.readRaw(&byte, 1), 1);
        EXPECT_EQ(byte, patternByte(0));
    }
    source->release();
}

TEST(BufferedStream, TakesTheBlockSizeOfADirectFile)
{
    TestSupport::TemporaryFolder folder("qm-buffered");
    std::string path = folder.at("direct.bin");
    auto* file = new FFileStream(FFileStream::kWrite | FFileStream::kDirect);
    ASSERT_TRUE(file->open(path.c_str(), true));
    uint32 sector = file->getSectorSize();
    ASSERT_GT(sector, 0u);
    // Makes sure that 4096, the size expected below, is a whole number of sectors on this volume.
    ASSERT_EQ(4096 % sector, 0u);
    // The 6000 asked for is not kept for a direct file; the stream uses 4096.
    FBufferedStream* stream = FBufferedStream::create(file, 6000);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getBlockSize(), 4096u);
    stream->release();
    EXPECT_EQ(FBufferedStream::create(nullptr, 4096), nullptr);
    file->release();
}

TEST(BlockStreamReader, SeeksWithinItsBufferWithoutTheSource)
{
    auto* source = new RecordingStream(5000);
    {
        FBlockStreamReader reader(source, 1024);
        uint8 first[10];
        uint8 again[10];
        EXPECT_EQ(reader.readRaw(first, 10), 10);
        // The ten bytes are still in the buffer, so going back only moves the position and the
        // source is read once.
        EXPECT_EQ(reader.seek(-10, FStreamer::kSeekCur), 0);
        EXPECT_EQ(reader.readRaw(again, 10), 10);
        EXPECT_EQ(std::vector<uint8>(first, first + 10), std::vector<uint8>(again, again + 10));
        EXPECT_EQ(source->reads.size(), 1u);

        // 10 + 2000 = 2010 lies beyond the 1024 bytes held, so the source itself is moved, to
        // exactly that position and not to a block boundary.
        EXPECT_EQ(reader.seek(2000, FStreamer::kSeekCur), 2010);
        EXPECT_EQ(source->tell(), 2010);
        uint8 byte = 0;
        EXPECT_EQ(reader.readRaw(&byte, 1), 1);
        EXPECT_EQ(byte, patternByte(2010));
        EXPECT_EQ(source->reads.size(), 2u);

        // The reader supports neither seeking from the end nor writing: the one answers -1, the
        // other 0.
        EXPECT_EQ(reader.seek(0, FStreamer::kSeekEnd), -1);
        EXPECT_EQ(reader.writeRaw("x", 1), 0);
    }
    source->release();
}

TEST(BlockStreamReader, ReadsWholeBlocksStraightIntoTheCaller)
{
    auto* source = new RecordingStream(5000);
    FBlockStreamReader reader(source, 1024);
    std::vector<uint8> bytes(3000);
    EXPECT_EQ(reader.readRaw(bytes.data(), 3000), 3000);
    // Two full blocks cover 2048 bytes. The last 952 come from a third block, which leaves 72 of
    // its bytes for the next read.
    EXPECT_EQ(source->reads, (std::vector<int64> { 1024, 1024, 1024 }));
    EXPECT_EQ(bytes[2999], patternByte(2999));
    // The rest of the third block is served from the buffer.
    uint8 rest[72];
    EXPECT_EQ(reader.readRaw(rest, 72), 72);
    EXPECT_EQ(rest[71], patternByte(3071));
    EXPECT_EQ(source->reads.size(), 3u);
    EXPECT_EQ(reader.tell(), 3072);

    // A flush drops the buffer and follows a source that was moved.
    source->seek(100, FStreamer::kSeekSet);
    reader.flush();
    EXPECT_EQ(reader.tell(), 100);
    source->release();
}

} // namespace
