/*
 * Builds views over foreign text and reads, tests and copies their characters. The length and the
 * wide flag share one word, so a view is just a pointer and that word, and methods check both
 * before they touch the buffer. Copies in the view's own width read the buffer directly; for the
 * other width a temporary String is converted and copied from, which leaves the view as it is.
 */
#include "base/core/string/ConstString.h"

#include "base/core/string/String.h"
#include "base/core/string/TextUnits.h"
#include "base/core/object/VariantValue.h"
#include "platform/locale/UnicodeData.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {
namespace {

const char16 kEmptyText16[1] = { 0 };

// Copies up to count units from index of a same-width text into a caller buffer.
template<typename Unit>
int32 copyUnits(const Unit* text, int32 length, Unit* buffer, int32 bufferSize, uint32 index, int32 count)
{
    // The callers have made sure that buffer has room for at least one unit, so the terminator can
    // be written even when there is nothing to copy.
    if (!text || index >= static_cast<uint32>(length)) {
        buffer[0] = 0;
        return 0;
    }
    int32 n = length - static_cast<int32>(index);
    if (count >= 0 && count < n)
        n = count;
    // One unit is kept for the terminator. With "hello", index 2, count 10 and a buffer of 3, n
    // goes from 3 to 2 and the result is "ll".
    n = std::min(n, bufferSize - 1);
    std::memcpy(buffer, text + index, static_cast<size_t>(n) * sizeof(Unit));
    buffer[n] = 0;
    return n;
}

} // namespace

ConstString::ConstString(const char8* text)
    : m_buffer(const_cast<char8*>(text))
    , m_lengthWord(static_cast<uint32>(terminatedLength(text)) & kLengthMask)
{
}

ConstString::ConstString(const char16* text)
    : m_buffer(const_cast<char16*>(text))
    , m_lengthWord((static_cast<uint32>(terminatedLength(text)) & kLengthMask) | kWideFlag)
{
}

ConstString::ConstString(const ConstString& other, uint32 offset)
    : m_buffer(other.m_buffer)
    , m_lengthWord(other.m_lengthWord)
{
    if (!m_buffer)
        return;
    // An offset past the end is cut to the length and gives an empty view at the terminator.
    uint32 shift = std::min(offset, lengthBits());
    // The pointer steps in bytes, so an offset of 3 moves a UTF-16 view by 6.
    m_buffer = static_cast<char8*>(m_buffer) + shift * (isWideString() ? 2 : 1);
    // Only the length bits are replaced; the wide flag and the spare bit carry over.
    m_lengthWord = (m_lengthWord & ~kLengthMask) | (lengthBits() - shift);
}

ConstString::ConstString(const VariantValue& value)
{
    // The owner bit is masked out, so owned and borrowed text are viewed alike, and ownership
    // stays with the value. Other types keep the field defaults, a null buffer with length 0.
    switch (value.type & ~VariantValue::kOwner) {
    case VariantValue::kString8:
        m_buffer = const_cast<char8*>(value.string8);
        m_lengthWord = static_cast<uint32>(terminatedLength(value.string8)) & kLengthMask;
        return;
    case VariantValue::kString16:
        m_buffer = const_cast<char16*>(value.string16);
        m_lengthWord = (static_cast<uint32>(terminatedLength(value.string16)) & kLengthMask) | kWideFlag;
        return;
    default:
        return;
    }
}

const char16* ConstString::wideText() const
{
    if (!m_buffer || !isWideString())
        return kEmptyText16;
    return buffer16();
}

const char16* ConstString::text() const
{
    return wideText();
}

void* ConstString::ptr() const
{
    return m_buffer;
}

char8 ConstString::getChar8(uint32 index) const
{
    // The other width answers 0 as well, with no conversion, so 0 does not prove that the index is
    // past the end.
    if (!m_buffer || isWideString() || index >= lengthBits())
        return 0;
    return buffer8()[index];
}

char16 ConstString::getChar16(uint32 index) const
{
    if (!m_buffer || !isWideString() || index >= lengthBits())
        return 0;
    return buffer16()[index];
}

bool ConstString::isAsciiString() const
{
    if (!m_buffer)
        return true;
    uint32 n = lengthBits();
    if (isWideString())
        return std::all_of(buffer16(), buffer16() + n, [](char16 u) { return u <= 127; });
    return std::all_of(buffer8(), buffer8() + n, [](char8 c) { return static_cast<uint8>(c) <= 127; });
}

bool ConstString::isNormalized(int32 form) const
{
    // Only form 0 is known, and 8-bit text is never reported as normalized, not even when empty.
    if (!isWideString() || form != 0)
        return false;
    if (!m_buffer)
        return true;
    // Compares lengths only: the text passes when composing it would leave its number of units the
    // same.
    return platform::precompose(buffer16(), lengthBits(), nullptr, 0) == lengthBits();
}

bool ConstString::extract(String& target, uint32 index, int32 count) const
{
    if (isEmpty() || index >= lengthBits())
        return false;
    int32 n = length() - static_cast<int32>(index);
    if (count >= 0 && count < n)
        n = count;
    if (isWideString())
        target.assign(buffer16() + index, n, false);
    else
        target.assign(buffer8() + index, n, false);
    return true;
}

int32 ConstString::copyTo8(char8* buffer, int32 bufferSize, uint32 index, int32 count) const
{
    if (!buffer || bufferSize < 1)
        return 0;
    // An empty wide view is passed on as null, so that copyUnits still terminates the caller's
    // buffer.
    if (!isWideString() || isEmpty())
        return copyUnits(isWideString() ? nullptr : buffer8(), length(), buffer, bufferSize, index, count);
    String converted(*this);
    if (!converted.toMultiByte(kCodePageAnsi))
        return 0;
    // Here index and count refer to the converted text, whose positions can differ from those of
    // the original where a character takes another number of units.
    return copyUnits(converted.narrowText(), converted.length(), buffer, bufferSize, index, count);
}

int32 ConstString::copyTo16(char16* buffer, int32 bufferSize, uint32 index, int32 count) const
{
    if (!buffer || bufferSize < 1)
        return 0;
    if (isWideString() || isEmpty())
        return copyUnits(isWideString() ? buffer16() : nullptr, length(), buffer, bufferSize, index, count);
    String converted(*this);
    if (!converted.toWideString(kCodePageAnsi))
        return 0;
    return copyUnits(converted.wideText(), converted.length(), buffer, bufferSize, index, count);
}

int32 ConstString::copyTo(char16* buffer, int32 bufferSize, uint32 index, int32 count) const
{
    return copyTo16(buffer, bufferSize, index, count);
}

} // namespace Quillmark
