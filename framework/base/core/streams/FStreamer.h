#pragma once

#include "base/core/object/Types.h"

#include <memory>

namespace Quillmark {

// Reads and writes typed values as bytes over four raw operations that a concrete stream
// supplies. Values wider than a byte are stored little-endian when the byte order is 0
// and big-endian otherwise.
//
// Writers answer true when every byte was written. Readers answer true when every byte
// arrived; on a short read they set the value to 0 (false for a bool) and answer false.
class FStreamer {
public:
    static constexpr int16 kLittleEndian = 0;
    static constexpr int16 kBigEndian = 1;

    // Seek modes of the raw seek.
    enum SeekMode : int32 {
        kSeekSet = 0,
        kSeekCur = 1,
        kSeekEnd = 2,
    };

    // The longest text readStr8 accepts, terminator included.
    static constexpr int32 kMaxStr8Size = 16 * 1024 * 1024;

    explicit FStreamer(int16 byteOrder = kLittleEndian)
        : m_byteOrder(byteOrder)
    {
    }
    virtual ~FStreamer() = default;

    // Up to size bytes; the count read, 0 or less at the end or on failure.
    virtual int64 readRaw(void* buffer, int64 size) = 0;
    // Exactly size bytes, reading again after short reads; false at the end or on failure.
    bool readFully(void* buffer, int64 size);
    // The count written.
    virtual int64 writeRaw(const void* buffer, int64 size) = 0;
    // The new position, -1 on failure.
    virtual int64 seek(int64 position, int32 mode) = 0;
    virtual int64 tell() = 0;
    // The count of bytes between the position and the end, the position unchanged; -1
    // when the stream cannot seek.
    int64 bytesLeft();

    int16 getByteOrder() const { return m_byteOrder; }
    void setByteOrder(int16 byteOrder) { m_byteOrder = byteOrder; }

    bool writeChar8(char8 c);
    // Leaves c as it was on a short read.
    bool readChar8(char8& c);
    bool writeUChar8(uint8 c);
    bool readUChar8(uint8& c);
    bool writeChar16(char16 c);
    bool readChar16(char16& c);
    bool writeInt16(int16 i);
    bool readInt16(int16& i);
    bool writeInt16u(uint16 i);
    bool readInt16u(uint16& i);
    bool writeInt32(int32 i);
    bool readInt32(int32& i);
    bool writeInt32u(uint32 i);
    bool readInt32u(uint32& i);
    bool writeInt64(int64 i);
    bool readInt64(int64& i);
    bool writeInt64u(uint64 i);
    bool readInt64u(uint64& i);
    bool writeFloat(float f);
    bool readFloat(float& f);
    bool writeDouble(double d);
    bool readDouble(double& d);
    // A 16-bit 0 or 1; any non-zero value reads as true.
    bool writeBool(bool b);
    bool readBool(bool& b);

    // count values, each in its single form, without a count in the data. They stop at
    // the first value that fails; a failed read sets that value to 0.
    bool writeInt16Array(const int16* array, int32 count);
    bool readInt16Array(int16* array, int32 count);
    bool writeInt16uArray(const uint16* array, int32 count);
    bool readInt16uArray(uint16* array, int32 count);
    bool writeInt32Array(const int32* array, int32 count);
    bool readInt32Array(int32* array, int32 count);
    bool writeInt32uArray(const uint32* array, int32 count);
    bool readInt32uArray(uint32* array, int32 count);
    bool writeInt64Array(const int64* array, int32 count);
    bool readInt64Array(int64* array, int32 count);
    bool writeInt64uArray(const uint64* array, int32 count);
    bool readInt64uArray(uint64* array, int32 count);
    bool writeFloatArray(const float* array, int32 count);
    bool readFloatArray(float* array, int32 count);
    bool writeDoubleArray(const double* array, int32 count);
    bool readDoubleArray(double* array, int32 count);

    // The text's bytes, with its terminating zero when terminate is true; no length.
    // Answers the count written.
    int64 writeString8(const char8* text, bool terminate);
    // Reads bytes into buffer up to and including a line feed or a zero byte, or until
    // size - 1 bytes are stored or a read fails, and terminates the text. A CR LF ending
    // is cut at the CR. Answers the length of the text.
    int32 readLine(char8* buffer, int32 size);
    // An int32 length (text length plus its terminator, 0 for null), then the text and
    // its terminator.
    bool writeStr8(const char8* text);
    // The count of bytes that writeStr8 writes for text.
    static int32 getStr8Size(const char8* text);
    // Reads what writeStr8 wrote. Null for a length of 0 or less, above kMaxStr8Size, or
    // more than the stream delivers. The text is always zero-terminated.
    std::unique_ptr<char8[]> readStr8();

    // UTF-16 text as 8-bit text with its terminator: in the ANSI code page when every
    // character is ASCII, else the mark EF BB BF and UTF-8. Null is written as empty text.
    bool writeStringUtf8(const char16* text);
    // Reads what writeStringUtf8 wrote, up to and including a zero byte or the end of the
    // stream, into buffer of units UTF-16 units: truncated to fit, always terminated in
    // the last unit. Answers the length of the text in buffer.
    int32 readStringUtf8(char16* buffer, int32 units);

    // Reads and drops count bytes; false at the first short read.
    bool skip(int64 count);
    // Writes count zero bytes; false at the first short write.
    bool pad(int64 count);

private:
    bool swapped() const;
    template<class T>
    bool writeValue(T value);
    template<class T>
    bool readValue(T& value);
    template<class T>
    bool writeArray(const T* array, int32 count);
    template<class T>
    bool readArray(T* array, int32 count);

    int16 m_byteOrder;
};

} // namespace Quillmark
