#include "ui/graphics/cairo/codecs/BmpRle.h"

#include "platform/system/Assert.h"

namespace Quillmark::Graphics::BmpRle {

namespace {

constexpr uint8 kEscape = 0;
constexpr uint8 kEndOfLine = 0;
constexpr uint8 kEndOfBitmap = 1;
constexpr uint8 kDelta = 2;
constexpr uint32 kBufferSize = 4096;

// The compressed bytes, read from the input a buffer at a time.
class RleBytes {
public:
    explicit RleBytes(IStreamWrapper& input)
        : m_input(input)
    {
    }

    bool next(uint8& byte)
    {
        if (m_at == m_end && !refill())
            return false;
        byte = m_buffer[m_at++];
        return true;
    }

private:
    bool refill()
    {
        uint32 done = 0;
        if (m_input.read(m_buffer, kBufferSize, &done) != kResultOk || done == 0)
            return false;
        m_at = 0;
        m_end = done;
        return true;
    }

    IStreamWrapper& m_input;
    uint8 m_buffer[kBufferSize];
    uint32 m_at = 0;
    uint32 m_end = 0;
};

// Where the next pixel goes; writes past a row's end or the last row are dropped.
struct RleCursor {
    int32 width;
    int32 height;
    std::vector<uint8>& indices;
    int32 x = 0;
    int32 y = 0;

    void put(uint8 index)
    {
        if (x < width && y < height)
            indices[size_t(y) * size_t(width) + size_t(x)] = index;
        ++x;
    }
};

// count pixels of a run: one index, or for 4 bits the two nibbles in turn.
void putRun(RleCursor& cursor, uint32 bits, uint8 count, uint8 value)
{
    for (uint32 i = 0; i < count; ++i)
        cursor.put(bits == 8 ? value : uint8(i % 2 == 0 ? value >> 4 : value & 0x0F));
}

// count pixels given one by one, padded to an even number of bytes.
bool putAbsolute(RleBytes& bytes, RleCursor& cursor, uint32 bits, uint8 count)
{
    uint32 size = bits == 8 ? count : (uint32(count) + 1) / 2;
    uint8 byte = 0;
    for (uint32 i = 0; i < size; ++i) {
        if (!bytes.next(byte))
            return false;
        if (bits == 8) {
            cursor.put(byte);
            continue;
        }
        cursor.put(uint8(byte >> 4));
        if (2 * i + 1 < count)
            cursor.put(uint8(byte & 0x0F));
    }
    return size % 2 == 0 || bytes.next(byte);
}

} // namespace

bool expand(IStreamWrapper& input, uint32 bits, int32 width, int32 height, std::vector<uint8>& indices)
{
    QM_ASSERT(bits == 8 || bits == 4, "run-length data of 8 or 4 bits");
    QM_ASSERT(width > 0 && height > 0, "an image of pixels");
    indices.assign(size_t(width) * size_t(height), 0);
    RleBytes bytes(input);
    RleCursor cursor { width, height, indices };
    for (;;) {
        uint8 count = 0;
        uint8 value = 0;
        if (!bytes.next(count) || !bytes.next(value))
            return cursor.y >= height; // no end-of-bitmap after the last row's end is no harm
        if (count != kEscape) {
            putRun(cursor, bits, count, value);
            continue;
        }
        switch (value) {
        case kEndOfLine:
            cursor.x = 0;
            ++cursor.y;
            break;
        case kEndOfBitmap:
            return true;
        case kDelta: {
            uint8 right = 0;
            uint8 up = 0;
            if (!bytes.next(right) || !bytes.next(up))
                return false;
            cursor.x += right;
            cursor.y += up;
            if (cursor.x > width || cursor.y >= height)
                return false;
            break;
        }
        default:
            if (!putAbsolute(bytes, cursor, bits, value))
                return false;
            break;
        }
    }
}

} // namespace Quillmark::Graphics::BmpRle
