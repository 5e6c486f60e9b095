/*
 * Checks the byte layout and the edge cases of FStreamer through an IBStreamer that sits on a
 * vector in memory. One table drives the round trip of the plain forms: each row is written,
 * compared byte for byte, then read back from the start. The tests after it feed hand-made bytes
 * to the readers to pin down short data, refused lengths, truncation and where the position ends
 * up. The last ones check that FStreamSizeMarker puts a size in front of a block and leads the
 * reader to the block's end. Reading and writing share one position, so a test seeks before it
 * reads what it wrote.
 */
#include "base/core/streams/FStreamSizeMarker.h"
#include "base/core/streams/IBStreamer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

using Bytes = std::vector<uint8>;

// A byte stream over a vector, living on the stack of a test.
class MemoryByteStream : public IByteStream {
public:
    explicit MemoryByteStream(Bytes bytes = {})
        : m_bytes(std::move(bytes))
    {
    }

    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // Constant counts, because the object belongs to the stack frame of the test and no release
    // may delete it.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Bytes left, limited to what was asked for. A position past the end gives a negative
        // rest, which becomes 0: size 10 and position 12 give -2, so 0 bytes are read.
        int32 count = int32(std::clamp<int64>(int64(m_bytes.size()) - m_position, 0, numBytes));
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        if (numBytesRead)
            *numBytesRead = count;
        // A short read still counts as a success and reports its length in numBytesRead;
        // kResultFalse means that not one byte was left.
        return count > 0 ? kResultOk : kResultFalse;
    }

    tresult write(const void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        // Grows only when the write passes the end. Writing inside the data keeps the size, as
        // when a size field is filled in later, and a gap left by a seek past the end is filled
        // with zeros.
        if (m_bytes.size() < size_t(m_position + numBytes))
            m_bytes.resize(m_position + numBytes);
        std::memcpy(m_bytes.data() + m_position, buffer, numBytes);
        m_position += numBytes;
        if (numBytesWritten)
            *numBytesWritten = numBytes;
        return kResultOk;
    }

    tresult seek(int64 position, int32 mode, int64* result) override
    {
        // A mode other than kSeekSet and kSeekCur counts from the end.
        int64 base = mode == kSeekSet ? 0 : mode == kSeekCur ? m_position
                                                             : int64(m_bytes.size());
        // A target before the start is refused and leaves the position as it was, while one past
        // the end is accepted.
        if (base + position < 0)
            return kResultFalse;
        m_position = base + position;
        if (result)
            *result = m_position;
        return kResultOk;
    }

    tresult tell(int64* position) override
    {
        if (!position)
            return kInvalidArgument;
        *position = m_position;
        return kResultOk;
    }

    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
    // May lie past the end of m_bytes after a seek: reads then give nothing and a write extends
    // the vector.
    int64 m_position = 0;
};

// One row of the round trip: a write, the bytes it must give in either byte order, and a read that
// checks the value. readBack has to consume exactly what write produced, since the test also
// compares the final position with the size of the stream.
struct Encoding {
    const char* name;
    std::function<bool(FStreamer&)> write;
    Bytes little;
    Bytes big;
    // Reads the value back and checks it.
    std::function<bool(FStreamer&)> readBack;
};

// T is deduced from both the member function and the expected value, and the two must agree. That
// is why the table spells out int16(-2): a bare -2 would deduce int and not compile.
template<class T>
std::function<bool(FStreamer&)> expectRead(bool (FStreamer::*read)(T&), T expected)
{
    return [=](FStreamer& s) {
        T value {};
        return (s.*read)(value) && value == expected;
    };
}

std::function<bool(FStreamer&)> expectUtf8(std::u16string expected)
{
    return [=](FStreamer& s) {
        char16 buffer[16];
        int32 length = s.readStringUtf8(buffer, 16);
        // The returned length leaves out the terminator, and the text is compared up to the
        // terminator, so both have to be right.
        return length == int32(expected.size()) && std::u16string(buffer) == expected;
    };
}

const std::vector<Encoding>& encodings()
{
    // Integers, floats and char16 swap with the byte order: int16 -2 is 0xFFFE, stored as FE FF or
    // FF FE, and 1.0f is 0x3F800000. A bool takes two bytes. A str8 has an int32 length that
    // counts the terminator, so "abc" gives 4, and null is a bare length of 0. UTF-8 text has no
    // length and is the same in both orders; the mark EF BB BF precedes it only in the row with a
    // character outside ASCII, where U+00E4 becomes C3 A4.
    static const std::vector<Encoding> table = {
        { "int32", [](FStreamer& s) { return s.writeInt32(0x11223344); }, { 0x44, 0x33, 0x22, 0x11 },
            { 0x11, 0x22, 0x33, 0x44 }, expectRead(&FStreamer::readInt32, int32(0x11223344)) },
        { "int32u", [](FStreamer& s) { return s.writeInt32u(0xFFEEDDCCu); }, { 0xCC, 0xDD, 0xEE, 0xFF },
            { 0xFF, 0xEE, 0xDD, 0xCC }, expectRead(&FStreamer::readInt32u, uint32(0xFFEEDDCCu)) },
        { "bool", [](FStreamer& s) { return s.writeBool(true); }, { 0x01, 0x00 }, { 0x00, 0x01 },
            expectRead(&FStreamer::readBool, true) },
        { "int16", [](FStreamer& s) { return s.writeInt16(-2); }, { 0xFE, 0xFF }, { 0xFF, 0xFE },
            expectRead(&FStreamer::readInt16, int16(-2)) },
        { "int16u", [](FStreamer& s) { return s.writeInt16u(0x1234); }, { 0x34, 0x12 }, { 0x12, 0x34 },
            expectRead(&FStreamer::readInt16u, uint16(0x1234)) },
        { "int64", [](FStreamer& s) { return s.writeInt64(0x0102030405060708); },
            { 8, 7, 6, 5, 4, 3, 2, 1 }, { 1, 2, 3, 4, 5, 6, 7, 8 },
            expectRead(&FStreamer::readInt64, int64(0x0102030405060708)) },
        { "int64u", [](FStreamer& s) { return s.writeInt64u(0xF0000000000000A0u); },
            { 0xA0, 0, 0, 0, 0, 0, 0, 0xF0 }, { 0xF0, 0, 0, 0, 0, 0, 0, 0xA0 },
            expectRead(&FStreamer::readInt64u, uint64(0xF0000000000000A0u)) },
        { "char16", [](FStreamer& s) { return s.writeChar16(u'\u00e4'); }, { 0xE4, 0x00 }, { 0x00, 0xE4 },
            expectRead(&FStreamer::readChar16, char16(u'\u00e4')) },
        { "char8", [](FStreamer& s) { return s.writeChar8('a'); }, { 0x61 }, { 0x61 },
            expectRead(&FStreamer::readChar8, char8('a')) },
        { "uchar8", [](FStreamer& s) { return s.writeUChar8(0xFF); }, { 0xFF }, { 0xFF },
            expectRead(&FStreamer::readUChar8, uint8(0xFF)) },
        { "float", [](FStreamer& s) { return s.writeFloat(1.0f); }, { 0x00, 0x00, 0x80, 0x3F },
            { 0x3F, 0x80, 0x00, 0x00 }, expectRead(&FStreamer::readFloat, 1.0f) },
        { "double", [](FStreamer& s) { return s.writeDouble(-2.0); }, { 0, 0, 0, 0, 0, 0, 0x00, 0xC0 },
            { 0xC0, 0x00, 0, 0, 0, 0, 0, 0 }, expectRead(&FStreamer::readDouble, -2.0) },
        { "int32 array",
            [](FStreamer& s) {
                // Arrays are stored without a count: two int32 values make 8 bytes, and the reader
                // has to know how many to ask for.
                const int32 values[] = { 1, -1 };
                return s.writeInt32Array(values, 2);
            },
            { 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF }, { 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF },
            [](FStreamer& s) {
                int32 values[2] = {};
                return s.readInt32Array(values, 2) && values[0] == 1 && values[1] == -1;
            } },
        { "int16u array",
            [](FStreamer& s) {
                // The swap happens within each element, not over the whole array: 0x0102, 0x0304
                // is 2 1 4 3 in little-endian order.
                const uint16 values[] = { 0x0102, 0x0304 };
                return s.writeInt16uArray(values, 2);
            },
            { 2, 1, 4, 3 }, { 1, 2, 3, 4 },
            [](FStreamer& s) {
                uint16 values[2] = {};
                return s.readInt16uArray(values, 2) && values[0] == 0x0102 && values[1] == 0x0304;
            } },
        { "double array",
            [](FStreamer& s) {
                const double values[] = { 1.0 };
                return s.writeDoubleArray(values, 1);
            },
            { 0, 0, 0, 0, 0, 0, 0xF0, 0x3F }, { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 },
            [](FStreamer& s) {
                double value = 0;
                return s.readDoubleArray(&value, 1) && value == 1.0;
            } },
        { "str8", [](FStreamer& s) { return s.writeStr8("abc"); }, { 4, 0, 0, 0, 'a', 'b', 'c', 0 },
            { 0, 0, 0, 4, 'a', 'b', 'c', 0 },
            [](FStreamer& s) {
                auto text = s.readStr8();
                return text && std::string(text.get()) == "abc";
            } },
        { "str8 of null", [](FStreamer& s) { return s.writeStr8(nullptr); }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 },
            [](FStreamer& s) { return s.readStr8() == nullptr; } },
        { "utf8 string of ASCII", [](FStreamer& s) { return s.writeStringUtf8(u"abc"); }, { 'a', 'b', 'c', 0 },
            { 'a', 'b', 'c', 0 }, expectUtf8(u"abc") },
        { "utf8 string with an a-umlaut", [](FStreamer& s) { return s.writeStringUtf8(u"\u00e4b"); },
            { 0xEF, 0xBB, 0xBF, 0xC3, 0xA4, 'b', 0 }, { 0xEF, 0xBB, 0xBF, 0xC3, 0xA4, 'b', 0 },
            expectUtf8(u"\u00e4b") },
        { "utf8 string of null", [](FStreamer& s) { return s.writeStringUtf8(nullptr); }, { 0 }, { 0 },
            expectUtf8(u"") },
        { "string8 terminated", [](FStreamer& s) { return s.writeString8("ab", true) == 3; }, { 'a', 'b', 0 },
            { 'a', 'b', 0 }, [](FStreamer& s) { return s.skip(3); } },
        { "string8 bare", [](FStreamer& s) { return s.writeString8("ab", false) == 2; }, { 'a', 'b' },
            { 'a', 'b' }, [](FStreamer& s) { return s.skip(2); } },
    };
    return table;
}

} // namespace

TEST(FStreamer, WritesAndReadsEveryFormInBothByteOrders)
{
    // order itself serves as the condition below, which relies on kLittleEndian being 0 and
    // kBigEndian being something else.
    for (int16 order : { FStreamer::kLittleEndian, FStreamer::kBigEndian }) {
        for (const Encoding& e : encodings()) {
            SCOPED_TRACE(std::string(e.name) + (order ? " big-endian" : " little-endian"));
            MemoryByteStream stream;
            IBStreamer streamer(&stream, order);
            ASSERT_TRUE(e.write(streamer));
            // Compares the whole stream, so a surplus byte fails as well as a wrong one.
            EXPECT_EQ(stream.bytes(), order ? e.big : e.little);

            streamer.seek(0, FStreamer::kSeekSet);
            EXPECT_TRUE(e.readBack(streamer));
            EXPECT_EQ(streamer.tell(), int64(stream.bytes().size()));
        }
    }
}

TEST(FStreamer, ShortReadsGiveZero)
{
    // Three bytes are too few for an int64. The failed read sets the value to 0 and also uses the
    // bytes up, so the reads after it find the stream at its end.
    MemoryByteStream stream({ 1, 2, 3 });
    IBStreamer streamer(&stream);
    int64 value = 99;
    EXPECT_FALSE(streamer.readInt64(value));
    EXPECT_EQ(value, 0);

    char8 c = 'x';
    EXPECT_FALSE(streamer.readChar8(c));
    // readChar8 differs from the wider reads: on failure it leaves the variable alone. Later tests
    // build on this when they preset next to 0.
    EXPECT_EQ(c, 'x');
    bool b = true;
    EXPECT_FALSE(streamer.readBool(b));
    EXPECT_FALSE(b);

    // One whole int32 and half of another. The first element is read as 1, the second fails and
    // becomes 0 instead of keeping the stray 2, and the third stays 7 because the array read stops
    // at the first failure.
    MemoryByteStream six({ 1, 0, 0, 0, 2, 0 });
    IBStreamer arrays(&six);
    int32 values[3] = { 7, 7, 7 };
    EXPECT_FALSE(arrays.readInt32Array(values, 3));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 7);
}

TEST(FStreamer, ReadStr8RefusesLengthsTheStreamDoesNotBack)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* text; // null when refused
    };
    // The lengths are little-endian int32 values, which is the order a streamer has when none is
    // given. Length 100 with three bytes behind it is refused, not cut short. With length 3 and
    // 'a', 'b', 'c' the last counted byte gives way to the terminator, so the text is "ab".
    const Case cases[] = {
        { "zero length", { 0, 0, 0, 0 }, nullptr },
        { "negative length", { 0xFF, 0xFF, 0xFF, 0xFF }, nullptr },
        { "length beyond the cap", { 0xFF, 0xFF, 0xFF, 0x7F, 'a' }, nullptr },
        { "length beyond the data", { 100, 0, 0, 0, 'a', 'b', 0 }, nullptr },
        { "missing length", { 4, 0 }, nullptr },
        { "no terminator stored", { 3, 0, 0, 0, 'a', 'b', 'c' }, "ab" },
        { "text", { 2, 0, 0, 0, 'a', 0 }, "a" },
    };
    for (const Case& c : cases) {
        MemoryByteStream stream(c.bytes);
        IBStreamer streamer(&stream);
        auto text = streamer.readStr8();
        if (c.text) {
            ASSERT_NE(text, nullptr) << c.name;
            EXPECT_STREQ(text.get(), c.text) << c.name;
        } else {
            EXPECT_EQ(text, nullptr) << c.name;
        }
    }

    // Long enough to show that the cap does not hit ordinary long text. The stored size is 4 +
    // 100000 + 1 = 100005 bytes, and for null just the 4 bytes of the length.
    std::string longText(100000, 'q');
    MemoryByteStream stream;
    IBStreamer streamer(&stream, FStreamer::kBigEndian);
    ASSERT_TRUE(streamer.writeStr8(longText.c_str()));
    EXPECT_EQ(FStreamer::getStr8Size(longText.c_str()), int32(stream.bytes().size()));
    EXPECT_EQ(FStreamer::getStr8Size(nullptr), 4);
    streamer.seek(0, FStreamer::kSeekSet);
    auto text = streamer.readStr8();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text.get()), longText);
}

TEST(FStreamer, ReadStringUtf8)
{
    struct Case {
        const char* name;
        Bytes bytes;
        // The size of the buffer in char16 units, terminator included.
        int32 units;
        std::u16string text;
        char8 next; // the byte read after the text, 0 at the end
    };
    // With the full mark EF BB BF the bytes are decoded as UTF-8, so E2 82 AC becomes the single
    // unit U+20AC. Without it each byte becomes one character, and two bytes of a mark are plain
    // text. In the truncated row 4 units hold "abc" and the terminator, yet the reader still runs
    // on past the stored terminator, so the next byte is 'n' and not 'd'.
    const Case cases[] = {
        { "ANSI", { 0xE4, 'x', 0, 'n' }, 16, u"\u00e4x", 'n' },
        { "UTF-8", { 0xEF, 0xBB, 0xBF, 0xE2, 0x82, 0xAC, 0, 'n' }, 16, u"\u20ac", 'n' },
        { "mark alone", { 0xEF, 0xBB, 0xBF, 0 }, 16, u"", 0 },
        { "short of a mark", { 0xEF, 0xBB, 0 }, 16, u"\u00ef\u00bb", 0 },
        { "truncated", { 'a', 'b', 'c', 'd', 'e', 'f', 0, 'n' }, 4, u"abc", 'n' },
        { "no terminator", { 'a', 'b' }, 16, u"ab", 0 },
        { "long text into one unit", Bytes(5000, 'z'), 1, u"", 0 },
    };
    for (const Case& c : cases) {
        MemoryByteStream stream(c.bytes);
        IBStreamer streamer(&stream);
        std::vector<char16> buffer(c.units, u'#');
        EXPECT_EQ(streamer.readStringUtf8(buffer.data(), c.units), int32(c.text.size())) << c.name;
        EXPECT_EQ(std::u16string(buffer.data()), c.text) << c.name;
        // The buffer started out full of '#', so a zero in its last unit shows that the rest is
        // cleared too: two units of text in a buffer of 16 still leave unit 15 at 0.
        EXPECT_EQ(buffer.back(), 0) << c.name;
        // Stays 0 when the stream is at its end, because a failed readChar8 does not touch it.
        char8 next = 0;
        streamer.readChar8(next);
        EXPECT_EQ(next, c.next) << c.name;
    }
}

TEST(FStreamer, ReadLine)
{
    struct Case {
        std::string bytes;
        // Counts the terminator: 4 leaves room for three characters.
        int32 bufferSize;
        int32 length;
        std::string text;
        char8 next; // the byte read after the line, 0 at the end
    };
    // A "\r\n" is consumed but not stored, so "Header" has length 6, while a lone "\n" is kept and
    // counted, which makes "ab\n" 3. A zero byte also ends the line and is consumed; that row
    // gives its length of 5 because the literal would otherwise stop at the zero. When the buffer
    // is full the rest stays in the stream: after "abc" the next byte is 'd', unlike
    // readStringUtf8, which skips the remainder.
    const Case cases[] = {
        { "Header\r\nrest", 100, 6, "Header", 'r' },
        { "ab\ncd", 100, 3, "ab\n", 'c' },
        { std::string("ab\0cd", 5), 100, 2, "ab", 'c' },
        { "abcdefg", 4, 3, "abc", 'd' },
        { "xy", 100, 2, "xy", 0 },
        { "\r\n", 100, 0, "", 0 },
    };
    for (const Case& c : cases) {
        MemoryByteStream stream(Bytes(c.bytes.begin(), c.bytes.end()));
        IBStreamer streamer(&stream);
        std::vector<char8> buffer(c.bufferSize, '#');
        EXPECT_EQ(streamer.readLine(buffer.data(), c.bufferSize), c.length);
        EXPECT_EQ(std::string(buffer.data()), c.text);
        char8 next = 0;
        streamer.readChar8(next);
        EXPECT_EQ(next, c.next);
    }
}

TEST(FStreamer, SkipAndPad)
{
    MemoryByteStream stream;
    IBStreamer streamer(&stream);
    EXPECT_TRUE(streamer.pad(300));
    EXPECT_EQ(stream.bytes(), Bytes(300, 0));
    streamer.seek(0, FStreamer::kSeekSet);
    EXPECT_TRUE(streamer.skip(299));
    // Only one byte is left. The skip fails but still moves over it, so the position ends at 300
    // and not at 299.
    EXPECT_FALSE(streamer.skip(2));
    EXPECT_EQ(streamer.tell(), 300);
}

TEST(FStreamer, BytesLeftKeepsThePosition)
{
    MemoryByteStream stream(Bytes(10, 1));
    IBStreamer streamer(&stream);
    EXPECT_EQ(streamer.bytesLeft(), 10);
    streamer.seek(4, FStreamer::kSeekSet);
    EXPECT_EQ(streamer.bytesLeft(), 6);
    // Asking for the bytes left must not disturb a caller who is in the middle of reading.
    EXPECT_EQ(streamer.tell(), 4);
    // Two bytes past the end of ten: the answer is 0, not -2. A negative answer is the sign of a
    // missing stream, as the line with nullptr shows.
    streamer.seek(12, FStreamer::kSeekSet);
    EXPECT_EQ(streamer.bytesLeft(), 0);
    EXPECT_EQ(IBStreamer(nullptr).bytesLeft(), -1);
}

TEST(FStreamer, WithoutAStreamNothingMoves)
{
    IBStreamer streamer(nullptr);
    int32 value = 5;
    EXPECT_FALSE(streamer.readInt32(value));
    // Set to 0 like any failed integer read, so the old 5 does not survive.
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(streamer.writeInt32(1));
    EXPECT_EQ(streamer.seek(0, FStreamer::kSeekEnd), -1);
    EXPECT_EQ(streamer.tell(), 0);
}

TEST(FStreamSizeMarker, FramesABlockInBothByteOrders)
{
    for (int16 order : { FStreamer::kLittleEndian, FStreamer::kBigEndian }) {
        MemoryByteStream stream;
        IBStreamer streamer(&stream, order);
        // Puts the block at offset 1, so a marker that wrote its size to the start of the stream
        // would be noticed.
        streamer.writeChar8('x');
        {
            FStreamSizeMarker marker(streamer);
            // Reserves four bytes for the size at offsets 1 to 4. The ten padded bytes take 5 to
            // 14, and endWrite goes back to fill in the 10, which does not count the size field
            // itself.
            marker.beginWrite();
            streamer.pad(10);
            EXPECT_EQ(marker.endWrite(), 10);
            // The block is already closed, so a second call has nothing to measure.
            EXPECT_EQ(marker.endWrite(), 0);
        }
        // Lands at offset 15 only if endWrite returned to the end of the block after filling in
        // the size; otherwise it would overwrite the block and the total would not be 16.
        streamer.writeChar8('y');
        Bytes placeholder(stream.bytes().begin() + 1, stream.bytes().begin() + 5);
        EXPECT_EQ(placeholder, order ? Bytes({ 0, 0, 0, 10 }) : Bytes({ 10, 0, 0, 0 }));
        ASSERT_EQ(stream.bytes().size(), 16u);
        EXPECT_EQ(stream.bytes().back(), 'y');

        streamer.seek(1, FStreamer::kSeekSet);
        {
            FStreamSizeMarker marker(streamer);
            EXPECT_EQ(marker.beginRead(), 10);
            // Reads just 3 of the 10 bytes. When the marker goes out of scope it moves the stream
            // to the end of the block, 1 + 4 + 10 = 15, so a reader may leave data it does not
            // know.
            streamer.skip(3);
        }
        EXPECT_EQ(streamer.tell(), 15);
    }
}

TEST(FStreamSizeMarker, NegativeSizeReadsAsEmpty)
{
    // The size bytes are -2 in little-endian order. Taken literally the block would end at 4 - 2 =
    // 2, before its own start; read as empty it ends at 4, right behind the size.
    MemoryByteStream stream({ 0xFE, 0xFF, 0xFF, 0xFF, 'a' });
    IBStreamer streamer(&stream);
    {
        FStreamSizeMarker marker(streamer);
        EXPECT_EQ(marker.beginRead(), 0);
    }
    EXPECT_EQ(streamer.tell(), 4);
}
