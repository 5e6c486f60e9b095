#include "base/core/templates/Buffer.h"

#include "base/core/string/CharClasses.h"
#include "base/core/string/String.h"
#include "platform/locale/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace Quillmark {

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
    if (m_size == 0)
        return;
    std::memcpy(m_data.get(), bytes, n);
    m_fillSize = n;
}

Buffer::Buffer(const Buffer& other)
    : Buffer(other.m_size)
{
    if (m_size != other.m_size)
        return;
    if (m_size)
        std::memcpy(m_data.get(), other.m_data.get(), m_size);
    m_fillSize = other.m_fillSize;
    m_growthStep = other.m_growthStep;
}

Buffer& Buffer::operator=(const Buffer& other)
{
    if (this == &other || !setSize(other.m_size))
        return *this;
    if (m_size)
        std::memcpy(m_data.get(), other.m_data.get(), m_size);
    m_fillSize = other.m_fillSize;
    m_growthStep = other.m_growthStep;
    return *this;
}

void Buffer::take(Buffer& other)
{
    if (this == &other)
        return;
    m_data = std::move(other.m_data);
    m_size = std::exchange(other.m_size, 0);
    m_fillSize = std::exchange(other.m_fillSize, 0);
}

void* Buffer::pass()
{
    m_size = 0;
    m_fillSize = 0;
    return m_data.release();
}

bool Buffer::setSize(uint32 n)
{
    if (n != m_size) {
        if (n == 0) {
            m_data.reset();
        } else {
            // On failure realloc leaves the old block as it was, and so is the buffer.
            void* grown = std::realloc(m_data.get(), n);
            if (!grown)
                return false;
            (void)m_data.release();
            m_data.reset(static_cast<uint8*>(grown));
        }
        m_size = n;
        m_fillSize = std::min(m_fillSize, m_size);
    }
    return (m_data != nullptr) == (n != 0);
}

bool Buffer::grow(uint32 n)
{
    if (m_size >= n)
        return true;
    if (m_growthStep == 0)
        m_growthStep = kDefaultGrowthStep;
    uint64 rounded = (uint64(n) + m_growthStep - 1) / m_growthStep * m_growthStep;
    if (rounded > UINT32_MAX)
        return false;
    return setSize(uint32(rounded));
}

bool Buffer::setFillSize(uint32 n)
{
    if (n > m_size)
        return false;
    m_fillSize = n;
    return true;
}

bool Buffer::shrinkToFill()
{
    if (m_fillSize < m_size)
        setSize(m_fillSize);
    return true;
}

void Buffer::fillup(uint8 value)
{
    if (m_fillSize < m_size)
        std::memset(m_data.get() + m_fillSize, value, m_size - m_fillSize);
}

void Buffer::fill(uint8 value)
{
    if (m_size)
        std::memset(m_data.get(), value, m_size);
}

bool Buffer::openGap(uint32 position, uint32 n)
{
    if (uint64(m_fillSize) + n > UINT32_MAX || !grow(m_fillSize + n))
        return false;
    if (position < m_fillSize)
        std::memmove(m_data.get() + position + n, m_data.get() + position, m_fillSize - position);
    m_fillSize += n;
    return true;
}

bool Buffer::insert(uint32 position, const void* bytes, uint32 n)
{
    if (!bytes)
        return false;
    // Bytes of this very buffer are copied out first: growing and the gap move them.
    auto address = reinterpret_cast<std::uintptr_t>(bytes);
    auto begin = reinterpret_cast<std::uintptr_t>(m_data.get());
    if (n && m_size && address >= begin && address < begin + m_size) {
        Buffer source(bytes, n);
        return source.getSize() == n && insert(position, source.getData(), n);
    }
    if (!openGap(position, n))
        return false;
    if (n)
        std::memcpy(m_data.get() + position, bytes, n);
    return true;
}

bool Buffer::put(uint8 byte)
{
    return insert(m_fillSize, &byte, 1);
}

bool Buffer::put(char8 c)
{
    return insert(m_fillSize, &c, 1);
}

bool Buffer::put(char16 unit)
{
    return insert(m_fillSize, &unit, sizeof unit);
}

bool Buffer::put(const void* bytes, uint32 n)
{
    return insert(m_fillSize, bytes, n);
}

bool Buffer::put(const char8* text)
{
    return text && put(text, uint32(std::char_traits<char8>::length(text)));
}

bool Buffer::put(const char16* text)
{
    return text && put(text, uint32(std::char_traits<char16>::length(text) * sizeof(char16)));
}

bool Buffer::put(const String& text)
{
    const char16* units = text.wideText();
    // A string that cannot be had in UTF-16 has no text to give.
    if (!text.isWideString())
        return false;
    return put(units, (uint32(text.length()) + 1) * sizeof(char16));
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
    if (removed == 0 || removed >= m_fillSize || uint64(position) + removed > m_fillSize)
        return;
    std::memmove(m_data.get() + position, m_data.get() + position + removed, m_fillSize - position - removed);
    m_fillSize -= removed;
}

void Buffer::shiftContent(int32 amount, uint8 value)
{
    if (m_size == 0 || amount == 0)
        return;
    uint64 distance = amount < 0 ? uint64(-int64(amount)) : uint64(amount);
    if (distance >= m_size) {
        fill(value);
        return;
    }
    uint32 kept = m_size - uint32(distance);
    if (amount < 0) {
        std::memmove(m_data.get(), m_data.get() + distance, kept);
        std::memset(m_data.get() + kept, value, distance);
    } else {
        std::memmove(m_data.get() + distance, m_data.get(), kept);
        std::memset(m_data.get(), value, distance);
    }
}

bool Buffer::copy(uint32 from, uint32 to, uint32 n)
{
    if (n == 0 || uint64(from) + n > m_size)
        return false;
    uint64 end = uint64(to) + n;
    if (end > UINT32_MAX || (end > m_size && !setSize(uint32(end))))
        return false;
    std::memmove(m_data.get() + to, m_data.get() + from, n);
    return true;
}

uint32 Buffer::get(void* out, uint32 n)
{
    if (!out)
        return 0;
    uint32 count = std::min(n, m_size - m_fillSize);
    if (count)
        std::memcpy(out, m_data.get() + m_fillSize, count);
    m_fillSize += count;
    return count;
}

uint8* Buffer::operator[](uint32 index)
{
    if (index < m_size)
        return m_data.get() + index;
    thread_local uint8 spare;
    spare = 0;
    return &spare;
}

bool Buffer::operator==(const Buffer& other) const
{
    if (this == &other)
        return true;
    return m_size == other.m_size && (m_size == 0 || std::memcmp(m_data.get(), other.m_data.get(), m_size) == 0);
}

bool Buffer::toHexString(String& out) const
{
    if (!m_data || uint64(m_size) * 2 > uint64(ConstString::kMaxLength))
        return false;
    static constexpr char8 kDigits[] = "0123456789ABCDEF";
    std::unique_ptr<char8[]> text(new (std::nothrow) char8[size_t(m_size) * 2]);
    if (!text)
        return false;
    for (uint32 i = 0; i < m_size; ++i) {
        text[2 * i] = kDigits[m_data.get()[i] >> 4];
        text[2 * i + 1] = kDigits[m_data.get()[i] & 0xF];
    }
    out.assign(text.get(), int32(m_size * 2), false);
    return true;
}

bool Buffer::toWideString(uint32 codePage)
{
    if (m_fillSize == 0)
        return true;
    if (m_data.get()[m_fillSize - 1] != 0)
        put(uint8(0));
    const char8* text = reinterpret_cast<const char8*>(m_data.get());
    const void* zero = std::memchr(text, 0, m_fillSize);
    size_t length = zero ? static_cast<const char8*>(zero) - text : m_fillSize;
    // No code page makes more UTF-16 units than it has bytes.
    size_t room = std::max<size_t>(m_fillSize, length + 1);
    if (room * sizeof(char16) > UINT32_MAX)
        return false;
    Memory wide(static_cast<uint8*>(std::malloc(room * sizeof(char16))));
    if (!wide)
        return false;
    auto* units = reinterpret_cast<char16*>(wide.get());
    size_t converted = platform::multiByteToWide(codePage, true, text, length, units, room);
    if (converted == 0 && length > 0)
        return false;
    units[converted] = 0;
    m_data = std::move(wide);
    m_size = uint32(room * sizeof(char16));
    m_fillSize = uint32(converted * sizeof(char16));
    return true;
}

bool Buffer::toMultibyteString(uint32 codePage)
{
    if (m_fillSize == 0)
        return true;
    size_t count = m_fillSize / sizeof(char16);
    if (count == 0 || reinterpret_cast<const char16*>(m_data.get())[count - 1] != 0) {
        put(char16(0));
        count = m_fillSize / sizeof(char16);
    }
    const auto* units = reinterpret_cast<const char16*>(m_data.get());
    size_t length = std::find(units, units + count, char16(0)) - units;
    // One pass into the most room the code page may need (untouched pages cost nothing),
    // then the block is cut to what text that grows in the code page, such as most of it
    // in UTF-8, needs.
    size_t room = std::min<size_t>(std::max<size_t>(m_fillSize, length * platform::kMaxBytesPerUnit + 1), UINT32_MAX);
    Memory narrow(static_cast<uint8*>(std::malloc(room)));
    if (!narrow)
        return false;
    auto* bytes = reinterpret_cast<char8*>(narrow.get());
    size_t converted = length ? platform::wideToMultiByte(codePage, units, length, bytes, room - 1) : 0;
    if (converted == 0 && length > 0)
        return false;
    bytes[converted] = 0;
    size_t kept = std::max<size_t>(m_fillSize, converted + 1);
    if (kept < room) {
        if (void* cut = std::realloc(narrow.get(), kept)) {
            (void)narrow.release();
            narrow.reset(static_cast<uint8*>(cut));
            room = kept;
        }
    }
    m_data = std::move(narrow);
    m_size = uint32(room);
    m_fillSize = uint32(converted);
    return true;
}

bool Buffer::fromHexString(const char8* text)
{
    m_fillSize = 0;
    if (!text)
        return false;
    size_t length = std::char_traits<char8>::length(text);
    if (length == 0 || length % 2 || length / 2 > UINT32_MAX || !setSize(uint32(length / 2)))
        return false;
    for (uint32 i = 0; i < m_size; ++i) {
        int high = hexDigitValue(text[2 * i]);
        int low = hexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        m_data.get()[i] = uint8(high << 4 | low);
    }
    m_fillSize = m_size;
    return true;
}

} // namespace Quillmark
