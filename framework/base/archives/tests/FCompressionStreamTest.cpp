/*
 * Checks zlib compression through streams, from finding the engine in the component registry to
 * whole-stream helpers. The tests share a repeatable byte pattern, pack it with compressed and
 * unpack it with decompressed, in pieces of chosen size. Python's zlib serves as an independent
 * reader, so an error made alike on both sides would still be noticed.
 */
#include "base/modules/components/FComponentRegistry.h"
#include "base/core/object/OPtr.h"
#include "base/archives/compression/FCompressionStream.h"
#include "base/archives/compression/FExpandedStream.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/archives/compression/ZLibEngine.h"
#include "base/core/runtime/UProgressContext.h"
#include "base/objects/tests/MemoryStreamContent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

using namespace Quillmark;
using ZLib::ZLibEngine;

namespace {

// Bytes that compress somewhat: the pattern (i * 7) % 251.
std::string sampleData(size_t size)
{
    std::string data(size, '\0');
    // The pattern repeats every 251 bytes, which gives the compressor matches to find. Byte 35 is
    // 245 and byte 36 is 252 % 251 = 1.
    for (size_t i = 0; i < size; ++i)
        data[i] = char((i * 7) % 251);
    return data;
}

// data compressed at level, written in pieces of piece bytes.
std::string compressed(const std::string& data, size_t piece, float level = 0.5f)
{
    OPtr<FMemoryStream> target = adoptRef(new FMemoryStream);
    {
        // The inner block destroys the stream before target is read. No call here finishes the
        // compression, so the final block and the checksum depend on that destruction.
        OPtr<FCompressionStream> stream = adoptRef(new FCompressionStream(target, ZLibEngine::cid));
        EXPECT_TRUE(stream->beginCompression(level));
        for (size_t at = 0; at < data.size(); at += piece) {
            // The last piece may be short: 200000 bytes in pieces of 4093 are 48 full ones and one
            // of 3536. Empty data skips the loop, so the stream is begun and ended without a
            // write.
            size_t count = std::min(piece, data.size() - at);
            EXPECT_EQ(stream->writeRaw(data.data() + at, int64(count)), int64(count));
        }
    }
    return contentOf(*target);
}

std::string decompressed(const std::string& bytes, size_t piece)
{
    OPtr<FMemoryStream> source = streamOf(bytes);
    OPtr<FCompressionStream> stream = adoptRef(new FCompressionStream(source, ZLibEngine::cid));
    // Passes -1 where other tests give the unpacked size, so the end must be found from the data
    // itself.
    EXPECT_TRUE(stream->beginDecompression(-1));
    std::string data;
    std::string buffer(piece, '\0');
    while (int64 read = stream->readRaw(buffer.data(), int64(piece)))
        data.append(buffer.data(), size_t(read));
    return data;
}

// Whether Python's zlib inflates bytes to sampleData(size).
bool pythonInflatesToSample(const std::string& bytes, size_t size)
{
    // sys.exit(False) ends with status 0 and sys.exit(True) with 1, so 0 means the bytes are
    // equal. An exception from decompress also gives a status other than 0.
    std::string command = "python3 -c 'import sys, zlib; "
                          "data = zlib.decompress(sys.stdin.buffer.read()); "
                          "sys.exit(data != bytes((i * 7) % 251 for i in range("
        + std::to_string(size) + ")))'";
    std::FILE* pipe = popen(command.c_str(), "w");
    if (!pipe)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), pipe);
    // pclose closes the pipe, which gives Python the end of its input, and then waits for the exit
    // status.
    int status = pclose(pipe);
    // The exit status has a meaning only if the process ended by itself and not by a signal.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(ZLibEngine, IsFoundByCategoryNameAndClassId)
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    ASSERT_EQ(registry.countComponents("Compression Engine"), 1);
    // The name is spelled in lower case on purpose: the search must still find Zlib Compressor.
    FComponentDescription* byName
        = registry.findComponentByName("Compression Engine", "zlib compressor");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, registry.findComponentByCID(ZLibEngine::cid));
    EXPECT_EQ(byName, registry.findComponent("Compression Engine", 0));
    EXPECT_STREQ(byName->name().narrowText(), "Zlib Compressor");
    EXPECT_EQ(byName->getCardinality(), 0x7FFFFFFF);

    OPtr<FCompressionEngine> engine = adoptRef(FCompressionEngine::createEngine(ZLibEngine::cid, nullptr));
    ASSERT_NE(engine.get(), nullptr);
    EXPECT_TRUE(engine->hasClassID(ZLibEngine::cid));
    EXPECT_EQ(engine->getFlags(), 1);
    // The default engine comes with a reference for the caller, which adoptRef takes over.
    OPtr<FCompressionEngine> fallback = adoptRef(FCompressionEngine::getDefaultEngine());
    ASSERT_NE(fallback.get(), nullptr);
    EXPECT_TRUE(fallback->hasClassID(ZLibEngine::cid));
    // An id that no component has gives null.
    EXPECT_EQ(FCompressionEngine::createEngine(FUID(1, 2, 3, 4), nullptr), nullptr);
}

TEST(FCompressionStream, PiecesAndOneCallGiveTheSameZlibStream)
{
    const std::string data = sampleData(200000);
    std::string whole = compressed(data, data.size());
    // How the input is cut up must not show in the output, even with one byte per write.
    EXPECT_EQ(compressed(data, 1), whole);
    EXPECT_EQ(compressed(data, 4093), whole);
    ASSERT_GE(whole.size(), 2u);
    // The two-byte zlib header: 0x78 names deflate with a 32 KB window, and the pair read as
    // 0x785E = 30814 is a multiple of 31, as the format demands.
    EXPECT_EQ(uint8(whole[0]), 0x78);
    EXPECT_EQ(uint8(whole[1]), 0x5E);
    EXPECT_TRUE(pythonInflatesToSample(whole, data.size()));

    // The buffer exceeds the data here; the next check needs many reads, with 777 bytes at most in
    // each.
    EXPECT_EQ(decompressed(whole, 1 << 20), data);
    EXPECT_EQ(decompressed(whole, 777), data);

    // The empty input: header, the empty final block and the checksum.
    std::string empty = compressed("", 1);
    // 2 bytes of header, 2 of block and 4 of checksum.
    EXPECT_EQ(empty.size(), 8u);
    EXPECT_TRUE(pythonInflatesToSample(empty, 0));
    EXPECT_EQ(decompressed(empty, 16), "");
}

TEST(FCompressionStream, ATruncatedStreamGivesWhatInflatedThenNothing)
{
    const std::string data = sampleData(100000);
    std::string whole = compressed(data, data.size());
    // The cut removes the checksum and part of the data; what was inflated before it must still
    // arrive, and in the right order.
    std::string read = decompressed(whole.substr(0, whole.size() / 2), 4096);
    EXPECT_FALSE(read.empty());
    EXPECT_LT(read.size(), data.size());
    EXPECT_EQ(read, data.substr(0, read.size()));

    std::string garbage = whole;
    // The low four bits of the first byte must be 8 for deflate, so 0 makes inflating fail before
    // any output.
    garbage[0] = 0;
    EXPECT_EQ(decompressed(garbage, 4096), "");
}

TEST(FCompressionStream, SeeksForwardAndRewinds)
{
    const std::string data = sampleData(5000);
    OPtr<FMemoryStream> source = streamOf(compressed(data, data.size()));
    // No engine id is given, which leaves the choice to the stream.
    OPtr<FCompressionStream> stream = adoptRef(new FCompressionStream(source, nullptr));
    ASSERT_TRUE(stream->beginDecompression(int64(data.size())));
    // Moving forward in compressed data means inflating and dropping the bytes between, here 0 to
    // 99.
    EXPECT_EQ(stream->seek(100, FStreamer::kSeekCur), 100);
    char byte = 0;
    EXPECT_EQ(stream->readRaw(&byte, 1), 1);
    EXPECT_EQ(byte, data[100]);
    // The position is 101, so 10 lies behind it. A backward seek goes to the start and stops
    // there, returning 0 and not 10; a caller must look at the result.
    EXPECT_EQ(stream->seek(10, FStreamer::kSeekSet), 0);
    EXPECT_EQ(stream->readRaw(&byte, 1), 1);
    EXPECT_EQ(byte, data[0]);
    // Forward again, from 1 to 4000.
    EXPECT_EQ(stream->seek(4000, FStreamer::kSeekSet), 4000);
    EXPECT_EQ(stream->getDeclaredSize(), 5000);
}

TEST(FCompressionStream, EstimatesTheRatioOfTheFirstBytes)
{
    OPtr<FMemoryStream> zeros = streamOf(std::string(8192, '\0'));
    // Under 0.1 means that 8192 zeros shrink to less than 820 bytes.
    EXPECT_LT(estimateCompressionRatio(*zeros, nullptr, 0.5f), 0.1f);
    std::string noise(8192, '\0');
    // A fixed seed makes the noise the same in every run.
    uint32 state = 12345;
    for (char& c : noise) {
        state = state * 1103515245 + 12345;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        c = char(state >> 24);
    }
    OPtr<FMemoryStream> random = streamOf(noise);
    EXPECT_GE(estimateCompressionRatio(*random, nullptr, 0.5f), 1.0f);
}

TEST(FCompressionStream, StreamHelpersCopyInPiecesAndStopWhenCancelled)
{
    const std::string data = sampleData(300000);
    OPtr<FMemoryStream> source = streamOf(data);
    OPtr<FMemoryStream> packed = adoptRef(new FMemoryStream);
    UProgressContext progress;
    ASSERT_TRUE(compressStream(*source, packed, nullptr, 0.5f, &progress));
    // The helper's own piece size must not change the result either.
    EXPECT_EQ(contentOf(*packed), compressed(data, data.size()));

    // Writing left the position at the end, and decompressing reads from the current one.
    packed->rewind();
    OPtr<FMemoryStream> unpacked = adoptRef(new FMemoryStream);
    ASSERT_TRUE(decompressStream(packed, *unpacked, nullptr, nullptr, 1000));
    EXPECT_EQ(contentOf(*unpacked), data);

    bool cancelled = true;
    progress.setCancelFlag(&cancelled);
    source->rewind();
    OPtr<FMemoryStream> stopped = adoptRef(new FMemoryStream);
    EXPECT_FALSE(compressStream(*source, stopped, nullptr, 0.5f, &progress));
    // The flag was set before the start, yet one piece of 65536 bytes is read before the copy
    // stops.
    EXPECT_EQ(source->tell(), 65536);

    // A decompressing stream becomes a memory stream of its declared size.
    packed->rewind();
    OPtr<FCompressionStream> reading = adoptRef(new FCompressionStream(packed, ZLibEngine::cid));
    // Declares 1000 of the 300000 bytes, and the memory stream must end there.
    ASSERT_TRUE(reading->beginDecompression(1000));
    OPtr<IByteStream> seekable = adoptRef(makeSeekable(reading));
    auto* memory = dynamic_cast<FMemoryStream*>(seekable.get());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(contentOf(*memory), data.substr(0, 1000));
    // A stream that can already seek comes back itself, with a reference of its own for adoptRef
    // to take.
    OPtr<IByteStream> same = adoptRef(makeSeekable(packed));
    EXPECT_EQ(same.get(), static_cast<IByteStream*>(packed.get()));

    // A declared size beyond the data holds only the bytes that arrived.
    packed->rewind();
    OPtr<FCompressionStream> lying = adoptRef(new FCompressionStream(packed, ZLibEngine::cid));
    // Declares 1 TiB for 300000 bytes, so memory has to follow the bytes that arrive and not the
    // declared size.
    ASSERT_TRUE(lying->beginDecompression(int64(1) << 40));
    FExpandedStream expanded(lying);
    auto* held = dynamic_cast<FMemoryStream*>(expanded.stream());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(contentOf(*held), data);
    FExpandedStream plain(packed);
    // No expansion is needed for a plain memory stream, which is passed through.
    EXPECT_EQ(plain.stream(), packed.get());
}
