/*
 * Turns typed values, arrays and texts into bytes and back over the raw operations of a derived
 * stream. Numbers go through writeValue and readValue, which reverse the bytes when swapped says
 * so; the array calls repeat them, and the length before a text takes the same path. The bytes of
 * 8-bit text go straight to the raw calls, whatever the byte order. That order is the one state
 * kept here, so data must be read with the order it was written in.
 */
#include "base/core/streams/FStreamer.h"

#include "base/core/templates/Buffer.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "platform/locale/TextCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string>

namespace Quillmark {

namespace {

// Going through memcpy lets float and double take the same path as the integers.
template<class T>
T reversed(T value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// The most bytes that skip and pad hand to one raw call.
constexpr int64 kChunkSize = 256;

} // namespace

// Each raw call asks just for what is still missing, so 100 bytes that arrive as 60 and 40 take
// two calls. A size of 0 or less answers true without a call; after a failure, the bytes that came
// before it stay in buffer.
bool FStreamer::readFully(void* buffer, int64 size)
{
    auto* bytes = static_cast<uint8*>(buffer);
    while (size > 0) {
        int64 read = readRaw(bytes, size);
        if (read <= 0)
            return false;
        bytes += read;
        size -= read;
    }
    return true;
}

// Compares the order wanted with the machine's own: on a little-endian machine order 0 gives false
// and order 1 gives true, on a big-endian one the reverse.
bool FStreamer::swapped() const
{
    bool bigEndian = m_byteOrder != kLittleEndian;
    return bigEndian != (std::endian::native == std::endian::big);
}

template<class T>
bool FStreamer::writeValue(T value)
{
    if (sizeof(T) > 1 && swapped())
        value = reversed(value);
    return writeRaw(&value, sizeof(T)) == sizeof(T);
}

// Asks for the whole value in one raw call, unlike readFully, so a partial delivery is a failure.
// The local keeps half-filled bytes out of value.
template<class T>
bool FStreamer::readValue(T& value)
{
    T read;
    if (readRaw(&read, sizeof(T)) != sizeof(T)) {
        value = T();
        return false;
    }
    value = sizeof(T) > 1 && swapped() ? reversed(read) : read;
    return true;
}

// A count of 0 or less writes nothing and answers true.
template<class T>
bool FStreamer::writeArray(const T* array, int32 count)
{
    for (int32 i = 0; i < count; ++i) {
        if (!writeValue(array[i]))
            return false;
    }
    return true;
}

// Values before the failing one keep what was read, and those after it are not touched.
template<class T>
bool FStreamer::readArray(T* array, int32 count)
{
    for (int32 i = 0; i < count; ++i) {
        if (!readValue(array[i]))
            return false;
    }
    return true;
}

bool FStreamer::writeChar8(char8 c) { return writeValue(c); }
bool FStreamer::writeUChar8(uint8 c) { return writeValue(c); }
bool FStreamer::readUChar8(uint8& c) { return readValue(c); }
bool FStreamer::writeChar16(char16 c) { return writeValue(c); }
bool FStreamer::readChar16(char16& c) { return readValue(c); }
bool FStreamer::writeInt16(int16 i) { return writeValue(i); }
bool FStreamer::readInt16(int16& i) { return readValue(i); }
bool FStreamer::writeInt16u(uint16 i) { return writeValue(i); }
bool FStreamer::readInt16u(uint16& i) { return readValue(i); }
bool FStreamer::writeInt32(int32 i) { return writeValue(i); }
bool FStreamer::readInt32(int32& i) { return readValue(i); }
bool FStreamer::writeInt32u(uint32 i) { return writeValue(i); }
bool FStreamer::readInt32u(uint32& i) { return readValue(i); }
bool FStreamer::writeInt64(int64 i) { return writeValue(i); }
bool FStreamer::readInt64(int64& i) { return readValue(i); }
bool FStreamer::writeInt64u(uint64 i) { return writeValue(i); }
bool FStreamer::readInt64u(uint64& i) { return readValue(i); }
bool FStreamer::writeFloat(float f) { return writeValue(f); }
bool FStreamer::readFloat(float& f) { return readValue(f); }
bool FStreamer::writeDouble(double d) { return writeValue(d); }
bool FStreamer::readDouble(double& d) { return readValue(d); }

// Does not use readValue, which would zero c on failure; the local is copied out once the byte has
// come.
bool FStreamer::readChar8(char8& c)
{
    char8 read;
    if (readRaw(&read, 1) != 1)
        return false;
    c = read;
    return true;
}

bool FStreamer::writeBool(bool b)
{
    return writeInt16(b ? 1 : 0);
}

// A failed read leaves value at 0, so b becomes false without a branch of its own.
bool FStreamer::readBool(bool& b)
{
    int16 value = 0;
    bool ok = readInt16(value);
    b = value != 0;
    return ok;
}

bool FStreamer::writeInt16Array(const int16* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readInt16Array(int16* array, int32 count) { return readArray(array, count); }
bool FStreamer::writeInt16uArray(const uint16* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readInt16uArray(uint16* array, int32 count) { return readArray(array, count); }
bool FStreamer::writeInt32Array(const int32* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readInt32Array(int32* array, int32 count) { return readArray(array, count); }
bool FStreamer::writeInt32uArray(const uint32* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readInt32uArray(uint32* array, int32 count) { return readArray(array, count); }
bool FStreamer::writeInt64Array(const int64* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readInt64Array(int64* array, int32 count) { return readArray(array, count); }
bool FStreamer::writeInt64uArray(const uint64* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readInt64uArray(uint64* array, int32 count) { return readArray(array, count); }
bool FStreamer::writeFloatArray(const float* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readFloatArray(float* array, int32 count) { return readArray(array, count); }
bool FStreamer::writeDoubleArray(const double* array, int32 count) { return writeArray(array, count); }
bool FStreamer::readDoubleArray(double* array, int32 count) { return readArray(array, count); }

int64 FStreamer::writeString8(const char8* text, bool terminate)
{
    if (!text)
        return 0;
    // The extra byte is the text's own zero, so one raw call covers both.
    int64 length = int64(std::char_traits<char8>::length(text)) + (terminate ? 1 : 0);
    return writeRaw(text, length);
}

int32 FStreamer::readLine(char8* buffer, int32 size)
{
    if (!buffer || size <= 0)
        return 0;
    int32 stored = 0;
    // Bytes are taken singly so that nothing after the line's end is consumed; the bound keeps one
    // byte for the terminator.
    while (stored < size - 1 && readRaw(buffer + stored, 1) == 1) {
        char8 c = buffer[stored++];
        if (c == '\n' || c == '\0')
            break;
    }
    buffer[stored] = 0;
    // "ab" with CR LF stores 4 bytes and is cut to length 2, whereas a lone LF stays in the text:
    // "ab" with LF answers 3. An empty CR LF line answers 0, as the end of the stream does.
    if (stored >= 2 && buffer[stored - 1] == '\n' && buffer[stored - 2] == '\r')
        buffer[stored - 2] = 0;
    return int32(std::char_traits<char8>::length(buffer));
}

bool FStreamer::writeStr8(const char8* text)
{
    // For "abc" getStr8Size gives 8, so the size written is 4: three characters and the
    // terminator. Empty text has size 1, which keeps it apart from null with its 0.
    int32 size = text ? getStr8Size(text) - 4 : 0;
    if (!writeInt32(size))
        return false;
    return size == 0 || writeRaw(text, size) == size;
}

int32 FStreamer::getStr8Size(const char8* text)
{
    if (!text)
        return 4;
    return int32(std::char_traits<char8>::length(text)) + 5;
}

std::unique_ptr<char8[]> FStreamer::readStr8()
{
    int32 size = 0;
    if (!readInt32(size) || size <= 0 || size > kMaxStr8Size)
        return nullptr;
    // The memory grows with the bytes that arrive, so a length that the stream does not
    // back costs no more than what the stream delivers.
    std::unique_ptr<char8[]> text;
    int32 received = 0;
    while (received < size) {
        // Doubles from 4096 up to size: 10000 bytes arrive in steps to 4096, 8192 and 10000. The
        // check against kMaxStr8Size keeps received * 2 well within int32.
        int32 capacity = std::min(size, std::max<int32>(4096, received * 2));
        std::unique_ptr<char8[]> grown(new (std::nothrow) char8[capacity]);
        if (!grown)
            return nullptr;
        if (received)
            std::memcpy(grown.get(), text.get(), received);
        text = std::move(grown);
        if (readRaw(text.get() + received, capacity - received) != capacity - received)
            return nullptr;
        received = capacity;
    }
    // Overwrites the last byte read, so the text ends within its memory even when the stream had
    // no zero there.
    text[size - 1] = 0;
    return text;
}

bool FStreamer::writeStringUtf8(const char16* text)
{
    String converted(text);
    // Decides both the mark and the code page, which must agree: readStringUtf8 decodes as UTF-8
    // only when it finds the mark.
    bool ascii = converted.isAsciiString();
    if (!ascii && writeRaw(kUtf8Mark, sizeof kUtf8Mark) != sizeof kUtf8Mark)
        return false;
    converted.toMultiByte(ascii ? platform::kCodePageAnsi : platform::kCodePageUtf8);
    // Text that did not convert is written as empty text.
    int64 size = converted.isWideString() ? 1 : converted.length() + 1;
    return writeRaw(converted.narrowText(), size) == size;
}

int32 FStreamer::readStringUtf8(char16* buffer, int32 units)
{
    // Bytes past what can fill the caller's buffer are read but not kept: no code page
    // makes fewer than one UTF-16 unit of four bytes.
    uint64 kept = sizeof kUtf8Mark + 4 * uint64(std::max(units, 0));
    Buffer bytes;
    bytes.setGrowthStep(1024);
    char8 c = 0;
    // Reading goes on to the zero byte even when nothing more is kept, or when there is no buffer
    // to fill, so that the next read starts after this text. For 10 units, the mark's size plus 40
    // bytes are kept.
    while (readRaw(&c, 1) == 1 && c != 0) {
        if (bytes.getFillSize() < kept)
            bytes.put(c);
    }
    if (!buffer || units <= 0)
        return 0;

    const auto* text = reinterpret_cast<const char8*>(bytes.getData());
    size_t length = bytes.getFillSize();
    uint32 codePage = platform::kCodePageAnsi;
    if (length >= sizeof kUtf8Mark && std::memcmp(text, kUtf8Mark, sizeof kUtf8Mark) == 0) {
        text += sizeof kUtf8Mark;
        length -= sizeof kUtf8Mark;
        codePage = platform::kCodePageUtf8;
    }
    size_t needed = platform::multiByteToWide(codePage, false, text, length, nullptr, 0);
    // The extra unit keeps the array from being empty when needed is 0. If the memory is refused,
    // converted is 0 and the caller gets empty text.
    std::unique_ptr<char16[]> wide(new (std::nothrow) char16[needed + 1]);
    size_t converted = wide ? platform::multiByteToWide(codePage, false, text, length, wide.get(), needed) : 0;
    int32 copied = int32(std::min<size_t>(converted, size_t(units) - 1));
    if (copied)
        std::memcpy(buffer, wide.get(), copied * sizeof(char16));
    buffer[copied] = 0;
    buffer[units - 1] = 0;
    return copied;
}

int64 FStreamer::bytesLeft()
{
    const int64 position = tell();
    if (position < 0)
        return -1;
    // Finding the end moves the stream, so the seek back must land exactly on the old position;
    // otherwise the answer is -1.
    const int64 end = seek(0, kSeekEnd);
    if (end < 0 || seek(position, kSeekSet) != position)
        return -1;
    // A position past the end counts as nothing left: 120 in a stream of 100 bytes gives 0, not
    // -20, so a negative answer still means failure.
    return std::max<int64>(end - position, 0);
}

bool FStreamer::skip(int64 count)
{
    char8 dropped[kChunkSize];
    while (count > 0) {
        // Reads instead of seeking, so it needs nothing but readRaw. A partial read just lowers
        // count: 600 bytes take 256, 256 and 88 when each call delivers in full.
        int64 read = readRaw(dropped, std::min(count, kChunkSize));
        if (read <= 0)
            return false;
        count -= read;
    }
    return true;
}

bool FStreamer::pad(int64 count)
{
    const char8 zeros[kChunkSize] = {};
    while (count > 0) {
        // Advances by what was really written, so a partial write is continued, and only a call
        // that writes nothing or fails ends the loop early.
        int64 written = writeRaw(zeros, std::min(count, kChunkSize));
        if (written <= 0)
            return false;
        count -= written;
    }
    return true;
}

} // namespace Quillmark
