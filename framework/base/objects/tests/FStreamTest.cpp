/*
 * Exercises the shared stream operations (line reading, indented writing, copying and comparing)
 * through memory streams, and the growth and seek rules of a stream laid over a Buffer. Most cases
 * write some text, rewind, then check both the result and the position left behind, since the
 * position shows how much was consumed. ShortStream stands at either end of a copy to force a
 * transfer that stops early.
 */
#include "base/core/templates/Buffer.h"
#include "base/objects/streams/FBufferStream.h"
#include "base/objects/streams/FMemoryStream.h"
#include "MemoryStreamContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace Quillmark;

namespace {

// Leaves the stream positioned behind the text, so callers rewind before they read it back.
void writeText(FStream& stream, const std::string& text)
{
    ASSERT_EQ(stream.writeRaw(text.data(), int64(text.size())), int64(text.size()));
}

std::string lineText(const Buffer& line)
{
    // The length comes from the fill size, not from a terminator, so the zero byte that
    // readTextLine puts behind the text is not included.
    return std::string(reinterpret_cast<const char*>(line.getData()), line.getFillSize());
}

// A stream that delivers `available` bytes and takes at most `limit` bytes in all.
class ShortStream : public FStream {
public:
    ShortStream(int64 available, int64 limit)
        : m_available(available)
        , m_limit(limit)
    {
    }

    int64 readRaw(void* buffer, int64 size) override
    {
        // At or past the end the difference is zero or negative, and the check below turns that
        // into a plain 0 instead of a huge memset length.
        int64 count = std::min(size, m_available - m_position);
        if (count <= 0)
            return 0;
        std::memset(buffer, 'x', size_t(count));
        m_position += count;
        return count;
    }
    int64 writeRaw(const void*, int64 size) override
    {
        // Once the limit is reached, the count drops to 0. With a limit of 1500, a first write of
        // 2048 takes 1500 and reports the shortfall through its return value.
        int64 count = std::min(size, m_limit - m_taken);
        m_taken += count;
        return count;
    }
    // The mode is ignored, so any seek on this stream counts from the start.
    int64 seek(int64 position, int32) override { return m_position = position; }
    int64 tell() override { return m_position; }
    void rewind() override { m_position = 0; }
    // The copy gets the same limits but starts again at position 0 with nothing taken.
    CmObject* clone() const override { return new ShortStream(m_available, m_limit); }

    int64 taken() const { return m_taken; }

private:
    int64 m_available;
    int64 m_limit;
    int64 m_position = 0;
    int64 m_taken = 0;
};

TEST(FStreamTest, ByteStreamFaceReportsCountsAndArguments)
{
    FMemoryStream stream;
    IByteStream* face = &stream;
    int32 count = -1;
    EXPECT_EQ(face->write("abc", 3, &count), kResultOk);
    EXPECT_EQ(count, 3);

    int64 position = -1;
    EXPECT_EQ(face->seek(1, 7, &position), kResultOk) << "an unknown mode seeks from the start";
    EXPECT_EQ(position, 1);
    char bytes[4] = {};
    EXPECT_EQ(face->read(bytes, 4, &count), kResultOk);
    EXPECT_EQ(count, 2);
    // The sentinel shows that a read with nothing left does not touch the count.
    count = -1;
    EXPECT_EQ(face->read(bytes, 4, &count), kResultFalse) << "nothing left";
    EXPECT_EQ(count, -1);

    EXPECT_EQ(face->tell(nullptr), kInvalidArgument);
    EXPECT_EQ(face->tell(&position), kResultOk);
    EXPECT_EQ(position, 3);
    // From 3, moving by -5 gives -2. The position is still handed back although the result is
    // kResultFalse, so callers must check the result before using it.
    EXPECT_EQ(face->seek(-5, FStreamer::kSeekCur, &position), kResultFalse);
    EXPECT_EQ(position, -2);
}

TEST(FStreamTest, QueryInterfaceAnswersTheByteStream)
{
    FMemoryStream stream;
    void* obj = nullptr;
    ASSERT_EQ(stream.queryInterface(IByteStream::iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IByteStream*>(&stream));
    // queryInterface returned a counted reference, which is given back here.
    static_cast<IByteStream*>(obj)->release();
}

TEST(FStreamTest, ReadTextLineTrimsAndConsumesTheLineBreakRun)
{
    FMemoryStream stream;
    writeText(stream, "  abc\t\r\ndef\n\n\rxyz");
    stream.rewind();
    Buffer line;
    ASSERT_TRUE(stream.readTextLine(line, 1));
    EXPECT_EQ(lineText(line), "abc");
    EXPECT_EQ(line.getData()[3], 0) << "terminated behind the fill size";
    // Two spaces, three letters and the run of tab, CR and LF make 2 + 3 + 3 = 8 consumed bytes,
    // though the line holds just three.
    EXPECT_EQ(stream.tell(), 8) << "at the d";

    ASSERT_TRUE(stream.readTextLine(line, 0));
    EXPECT_EQ(lineText(line), "def");
    // Three letters and three line break characters move the position from 8 to 14, so empty lines
    // within a run are not reported as lines.
    EXPECT_EQ(stream.tell(), 14) << "the whole run of line breaks was consumed";

    ASSERT_TRUE(stream.readTextLine(line, 0));
    EXPECT_EQ(lineText(line), "xyz");
    EXPECT_FALSE(stream.readTextLine(line, 0)) << "nothing left";
    EXPECT_EQ(line.getFillSize(), 0u);
}

TEST(FStreamTest, ReadTextLineModes)
{
    struct Case {
        const char* bytes;
        int32 mode;
        const char* line;
    };
    // Mode 0 keeps surrounding blanks and mode 1 trims them at both ends but not inside. Mode 2
    // yields an empty line here, yet still consumes the text. An empty line counts as success;
    // false is kept for a stream with nothing left.
    const Case cases[] = {
        { " \t a b \t\n", 0, " \t a b \t" },
        { " \t a b \t\n", 1, "a b" },
        { " \t \r\n", 1, "" },
        { "abc\n", 2, "" },
        { "\n", 0, "" },
    };
    for (const Case& c : cases) {
        FMemoryStream stream;
        writeText(stream, c.bytes);
        stream.rewind();
        Buffer line;
        EXPECT_TRUE(stream.readTextLine(line, c.mode)) << c.bytes;
        EXPECT_EQ(lineText(line), c.line) << c.bytes << " mode " << c.mode;
        EXPECT_EQ(stream.tell(), stream.getSize());
    }
}

TEST(FStreamTest, WriteIndentedLine)
{
    Buffer line;
    line.put("abc");
    FMemoryStream stream;
    stream.writeIndentedLine(line, 2);
    // Each indent level is three spaces, so level 2 puts six in front, and the line ends with CR
    // LF.
    EXPECT_EQ(contentOf(stream), "      abc\r\n");
    stream.writeIndentedLine(line, 0);
    EXPECT_EQ(contentOf(stream), "      abc\r\nabc\r\n");

    Buffer empty;
    EXPECT_TRUE(stream.writeIndentedLine(empty, 3));
    // The earlier lines take 6 + 3 + 2 = 11 and 3 + 2 = 5 bytes.
    EXPECT_EQ(stream.getSize(), 16) << "an empty line writes nothing";

    // A stream that cannot take the whole line says so.
    char8 memory[8] = {};
    FMemoryStream small(memory, sizeof memory);
    // The line needs 11 bytes and the fixed memory has 8.
    EXPECT_FALSE(small.writeIndentedLine(line, 2));
    EXPECT_TRUE(stream.writeIndentedLine(line, 1));
}

TEST(FStreamTest, WriteString16WritesRawUnits)
{
    FMemoryStream stream;
    // Two characters and the terminator are three units of two bytes each. The expected bytes
    // below have the low byte first.
    EXPECT_EQ(stream.writeString16(u"ab", true), 6);
    const uint8 expected[] = { 'a', 0, 'b', 0, 0, 0 };
    ASSERT_EQ(stream.getSize(), 6);
    EXPECT_EQ(std::memcmp(stream.getData(), expected, 6), 0);
    EXPECT_EQ(stream.writeString16(u"c", false), 2);
}

TEST(FStreamTest, CopiesStopAtTheFirstShortTransfer)
{
    // A source that delivers only 2500 of the 3000 bytes asked for.
    ShortStream shortSource(2500, 1 << 20);
    FMemoryStream target;
    EXPECT_FALSE(target.copyFrom(shortSource, 3000));
    EXPECT_EQ(target.getSize(), 2500) << "what arrived is kept";

    // A target that takes only 1500 of them.
    FMemoryStream source;
    std::string bytes(3000, 'y');
    writeText(source, bytes);
    source.rewind();
    ShortStream shortTarget(0, 1500);
    // The copy runs in chunks: 2048 bytes are read, 1500 are accepted, and the loop ends there.
    // The source therefore stands past the bytes that were really transferred.
    EXPECT_FALSE(source.copyRangeTo(shortTarget, 3000));
    EXPECT_EQ(shortTarget.taken(), 1500);
    EXPECT_EQ(source.tell(), 2048) << "no chunk is read after the short write";

    source.rewind();
    ShortStream wideTarget(0, 1 << 20);
    EXPECT_TRUE(source.copyRangeTo(wideTarget, 3000));
    EXPECT_EQ(wideTarget.taken(), 3000);
}

TEST(FStreamTest, CopyAllAndEqualContentStartFromTheBeginning)
{
    FMemoryStream source;
    std::string bytes(2500, 'q');
    bytes[2000] = 'r';
    writeText(source, bytes);

    FMemoryStream target;
    // The source still stands at its end after writeText, so the copy has to go back to the start
    // by itself to find anything.
    EXPECT_TRUE(target.copyAllFrom(source));
    EXPECT_EQ(contentOf(target), bytes);
    EXPECT_TRUE(source.isEqualContent(target));

    // Same length, but one differing byte at offset 2000.
    target.seek(2000, FStreamer::kSeekSet);
    target.writeRaw("s", 1);
    EXPECT_FALSE(source.isEqualContent(target));
    // Appending a byte and then restoring offset 2000 leaves the length, 2501 against 2500, as the
    // one difference.
    target.seek(0, FStreamer::kSeekEnd);
    target.writeRaw("s", 1);
    target.seek(2000, FStreamer::kSeekSet);
    target.writeRaw("r", 1);
    EXPECT_FALSE(source.isEqualContent(target)) << "one byte longer";

    ShortStream shortTarget(0, 100);
    EXPECT_FALSE(shortTarget.copyAllFrom(source));
}

TEST(FBufferStreamTest, ReadsUpToTheAllocatedSizeThenWrapsToTheStart)
{
    Buffer buffer(8u, uint8('z'));
    FBufferStream stream(&buffer);
    char bytes[10] = {};
    EXPECT_EQ(stream.readRaw(bytes, 10), 8);
    EXPECT_EQ(stream.tell(), 8);
    // A read at the end returns 0 and also moves the position back to 0, so a further read would
    // deliver the buffer again.
    EXPECT_EQ(stream.readRaw(bytes, 10), 0);
    EXPECT_EQ(stream.tell(), 0);
}

TEST(FBufferStreamTest, WritesAppendAndSeeksGrowTheBuffer)
{
    Buffer buffer;
    FBufferStream stream(&buffer);
    EXPECT_EQ(stream.writeRaw("abc", 3), 3);
    EXPECT_EQ(stream.tell(), 3);
    // Writing 3 bytes allocates a whole growth step. End seeks below count from this allocated
    // size, not from the bytes written.
    EXPECT_EQ(buffer.getSize(), Buffer::kDefaultGrowthStep);

    EXPECT_EQ(stream.seek(5000, FStreamer::kSeekSet), 5000);
    EXPECT_GE(buffer.getSize(), 5000u);
    EXPECT_EQ(stream.seek(-4000, FStreamer::kSeekCur), 1000);
    int64 size = buffer.getSize();
    EXPECT_EQ(stream.seek(10, FStreamer::kSeekEnd), size - 10);
    // Unlike the counter, which clamps, this stream keeps its position when the target lies
    // outside the buffer.
    EXPECT_EQ(stream.seek(-1, FStreamer::kSeekEnd), size - 10) << "beyond the end is refused";
    EXPECT_EQ(stream.seek(-1, FStreamer::kSeekSet), size - 10) << "before the start is refused";

    stream.rewind();
    char bytes[3] = {};
    EXPECT_EQ(stream.readRaw(bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, 3), "abc");

    // clone hands out a reference that the caller must release. The copy takes over the current
    // position, 3.
    CmObject* clone = stream.clone();
    EXPECT_TRUE(clone->isTypeOf("FBufferStream", false));
    EXPECT_EQ(static_cast<FBufferStream*>(clone)->tell(), 3) << "over the same buffer";
    clone->release();
}

} // namespace
