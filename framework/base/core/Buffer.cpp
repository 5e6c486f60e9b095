#include "base/core/Buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace Quillmark {

namespace {

int hexDigit(char8 c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

Buffer::Buffer(uint32 n)
{
    setSize(n);
}

Buffer::Buffer(uint32 n, uint8 value)
    : Buffer(n)
{
    fill(value);
}

Buffer::Buffer(const void* bytes, uint32 n)
    : Buffer(bytes ? n : 0)
{
    if (size == 0)
        return;
    std::memcpy(data.get(), bytes, n);
    fillSize = n;
}

Buffer::Buffer(const Buffer& other)
    : Buffer(other.size)
{
    if (size != other.size)
        return;
    if (size)
        std::memcpy(data.get(), other.data.get(), size);
    fillSize = other.fillSize;
    growthStep = other.growthStep;
}

Buffer& Buffer::operator=(const Buffer& other)
{
    if (this == &other || !setSize(other.size))
        return *this;
    if (size)
        std::memcpy(data.get(), other.data.get(), size);
    fillSize = other.fillSize;
    growthStep = other.growthStep;
    return *this;
}

void Buffer::take(Buffer& other)
{
    if (this == &other)
        return;
    data = std::move(other.data);
    size = std::exchange(other.size, 0);
    fillSize = std::exchange(other.fillSize, 0);
}

void* Buffer::pass()
{
    size = 0;
    fillSize = 0;
    return data.release();
}

bool Buffer::setSize(uint32 n)
{
    if (n != size) {
        if (n == 0) {
            data.reset();
        } else {
            // On failure realloc leaves the old block as it was, and so is the buffer.
            void* grown = std::realloc(data.get(), n);
            if (!grown)
                return false;
            (void)data.release();
            data.reset(static_cast<uint8*>(grown));
        }
        size = n;
        fillSize = std::min(fillSize, size);
    }
    return (data != nullptr) == (n != 0);
}

bool Buffer::grow(uint32 n)
{
    if (size >= n)
        return true;
    if (growthStep == 0)
        growthStep = kDefaultGrowthStep;
    uint64 rounded = (uint64(n) + growthStep - 1) / growthStep * growthStep;
    if (rounded > UINT32_MAX)
        return false;
    return setSize(uint32(rounded));
}

bool Buffer::setFillSize(uint32 n)
{
    if (n > size)
        return false;
    fillSize = n;
    return true;
}

bool Buffer::shrinkToFill()
{
    if (fillSize < size)
        setSize(fillSize);
    return true;
}

void Buffer::fillup(uint8 value)
{
    if (fillSize < size)
        std::memset(data.get() + fillSize, value, size - fillSize);
}

void Buffer::fill(uint8 value)
{
    if (size)
        std::memset(data.get(), value, size);
}

bool Buffer::openGap(uint32 position, uint32 n)
{
    if (uint64(fillSize) + n > UINT32_MAX || !grow(fillSize + n))
        return false;
    if (position < fillSize)
        std::memmove(data.get() + position + n, data.get() + position, fillSize - position);
    fillSize += n;
    return true;
}

bool Buffer::insert(uint32 position, const void* bytes, uint32 n)
{
    if (!bytes)
        return false;
    // Bytes of this very buffer are copied out first: growing and the gap move them.
    auto address = reinterpret_cast<std::uintptr_t>(bytes);
    auto begin = reinterpret_cast<std::uintptr_t>(data.get());
    if (n && size && address >= begin && address < begin + size) {
        Buffer source(bytes, n);
        return source.getSize() == n && insert(position, source.getData(), n);
    }
    if (!openGap(position, n))
        return false;
    if (n)
        std::memcpy(data.get() + position, bytes, n);
    return true;
}

bool Buffer::put(uint8 byte)
{
    return insert(fillSize, &byte, 1);
}

bool Buffer::put(char8 c)
{
    return insert(fillSize, &c, 1);
}

bool Buffer::put(char16 unit)
{
    return insert(fillSize, &unit, sizeof unit);
}

bool Buffer::put(const void* bytes, uint32 n)
{
    return insert(fillSize, bytes, n);
}

bool Buffer::put(const char8* text)
{
    return text && put(text, uint32(std::char_traits<char8>::length(text)));
}

bool Buffer::put(const char16* text)
{
    return text && put(text, uint32(std::char_traits<char16>::length(text) * sizeof(char16)));
}

bool Buffer::prepend(const char8* text)
{
    return text && *text && insert(0, text, uint32(std::char_traits<char8>::length(text)));
}

bool Buffer::prepend(const char16* text)
{
    return text && *text && insert(0, text, uint32(std::char_traits<char16>::length(text) * sizeof(char16)));
}

bool Buffer::prepend(uint8 byte)
{
    return insert(0, &byte, 1);
}

bool Buffer::prepend(char16 unit)
{
    return insert(0, &unit, sizeof unit);
}

void Buffer::shiftAt(uint32 position, int32 amount)
{
    if (amount > 0) {
        openGap(position, uint32(amount));
        return;
    }
    uint32 removed = uint32(-int64(amount));
    if (removed == 0 || removed >= fillSize || uint64(position) + removed > fillSize)
        return;
    std::memmove(data.get() + position, data.get() + position + removed, fillSize - position - removed);
    fillSize -= removed;
}

void Buffer::shiftContent(int32 amount, uint8 value)
{
    if (size == 0 || amount == 0)
        return;
    uint64 distance = amount < 0 ? uint64(-int64(amount)) : uint64(amount);
    if (distance >= size) {
        fill(value);
        return;
    }
    uint32 kept = size - uint32(distance);
    if (amount < 0) {
        std::memmove(data.get(), data.get() + distance, kept);
        std::memset(data.get() + kept, value, distance);
    } else {
        std::memmove(data.get() + distance, data.get(), kept);
        std::memset(data.get(), value, distance);
    }
}

bool Buffer::copy(uint32 from, uint32 to, uint32 n)
{
    if (n == 0 || uint64(from) + n > size)
        return false;
    uint64 end = uint64(to) + n;
    if (end > UINT32_MAX || (end > size && !setSize(uint32(end))))
        return false;
    std::memmove(data.get() + to, data.get() + from, n);
    return true;
}

uint32 Buffer::get(void* out, uint32 n)
{
    if (!out)
        return 0;
    uint32 count = std::min(n, size - fillSize);
    if (count)
        std::memcpy(out, data.get() + fillSize, count);
    fillSize += count;
    return count;
}

uint8* Buffer::operator[](uint32 index)
{
    if (index < size)
        return data.get() + index;
    thread_local uint8 spare;
    spare = 0;
    return &spare;
}

bool Buffer::operator==(const Buffer& other) const
{
    if (this == &other)
        return true;
    return size == other.size && (size == 0 || std::memcmp(data.get(), other.data.get(), size) == 0);
}

bool Buffer::fromHexString(const char8* text)
{
    fillSize = 0;
    if (!text)
        return false;
    size_t length = std::char_traits<char8>::length(text);
    if (length == 0 || length % 2 || length / 2 > UINT32_MAX || !setSize(uint32(length / 2)))
        return false;
    for (uint32 i = 0; i < size; ++i) {
        int high = hexDigit(text[2 * i]);
        int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        data.get()[i] = uint8(high << 4 | low);
    }
    fillSize = size;
    return true;
}

} // namespace Quillmark
