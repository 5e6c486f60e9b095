/*
 * Builds, edits and converts text held in one C-heap buffer, with its length and width flag packed
 * into one word. The public calls first settle the width, converting the string or the argument,
 * and then hand over to a template step that works on one unit type. Those steps size the buffer
 * through reallocate, move units, write the terminator and set the length, in that order, because
 * reallocate judges the present buffer by the length and width still recorded. When memory or a
 * conversion fails, an edit returns early and keeps the old characters. Pointers got from the
 * string may die with an edit or a change of width.
 */
#include "base/core/string/String.h"

#include "base/core/string/TextUnits.h"
#include "platform/locale/TextCodec.h"
#include "platform/locale/UnicodeData.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Quillmark {
namespace {

// Set while a module loads, read by conversions on any thread.
std::atomic<bool> lenientConversion { false };

// Ties a unit type to the width flag, so the templates below can pass it to reallocate and
// setWide.
template<typename Unit>
constexpr bool isWideUnit = sizeof(Unit) == sizeof(char16);

template<typename Unit>
void copyUnits(Unit* to, const Unit* from, int32 count)
{
    // memmove, because insert, replace and remove shift units within one buffer and the ranges can
    // overlap. A count of zero or less copies nothing, which also keeps a null source out of the
    // call.
    if (count > 0)
        std::memmove(to, from, static_cast<size_t>(count) * sizeof(Unit));
}

template<typename Unit>
void fillUnits(Unit* to, Unit unit, int32 count)
{
    std::fill(to, to + std::max(count, 0), unit);
}

// Whether a buffer of capacity units, used units of it, is worth cutting to size: more than
// an eighth of it is unused.
bool hasLargeSlack(size_t used, size_t capacity)
{
    // used may not exceed capacity, or the unsigned difference wraps. Of 113 units, 100 used leave
    // 13 against a limit of 14, so the buffer stays; of 120, the 20 left exceed 15 and it is cut.
    return capacity - used > capacity / 8;
}

// The UTF-16 form of 8-bit text in the ANSI code page, as a temporary.
String widened(const char8* text)
{
    // Text that does not convert stays 8-bit, so callers test isWideString on the result before
    // they use its units.
    String wide(text);
    wide.toWideString(kCodePageAnsi);
    return wide;
}

} // namespace

String::String(const char16* text, int32 count, bool isTerminated)
{
    // The width is set before the text, so a null text still yields an empty UTF-16 string.
    setWide(true);
    if (text)
        assign(text, count, isTerminated);
}

String::String(const ConstString& other, int32 count)
{
    // Takes the other string's width up front, so this string has it even when assign runs out of
    // memory.
    setWide(other.isWideString());
    assign(other, count);
}

// The cast picks the ConstString overload; without it the constructor would delegate to itself.
String::String(const String& other, int32 count)
    : String(static_cast<const ConstString&>(other), count)
{
}

String::String(const VariantValue& value)
{
    setWide(true);
    assignVariant(value);
}

String::String(String&& other) noexcept
{
    take(other);
}

String& String::operator=(String&& other) noexcept
{
    take(other);
    return *this;
}

const char8* String::narrowText() const
{
    // Converting replaces the buffer, so a pointer got earlier from wideText must not be used
    // after this call, even though the string is const.
    if (isWideString())
        const_cast<String*>(this)->toMultiByte(kCodePageAnsi);
    return ConstString::narrowText();
}

const char16* String::wideText() const
{
    if (!isWideString())
        const_cast<String*>(this)->toWideString(kCodePageAnsi);
    return ConstString::wideText();
}

char8 String::getChar8(uint32 index) const
{
    if (isWideString())
        const_cast<String*>(this)->toMultiByte(kCodePageAnsi);
    // index counts bytes of the converted text, which differ from UTF-16 positions in a code page
    // with two-byte characters.
    return ConstString::getChar8(index);
}

char16 String::getChar16(uint32 index) const
{
    if (!isWideString())
        const_cast<String*>(this)->toWideString(kCodePageAnsi);
    return ConstString::getChar16(index);
}

// Leaves the width flag alone, so callers that want a certain width set it afterwards.
void String::freeBuffer()
{
    std::free(m_buffer);
    m_buffer = nullptr;
    setLength(0);
}

bool String::reallocate(uint32 length, bool wide)
{
    // A longer length would spill into the bits that share the word with it.
    if (length > kLengthMask)
        return false;
    size_t size = (length + 1) * (wide ? sizeof(char16) : sizeof(char8));
    // The recorded length and width stand for the present buffer, so they must still be the old
    // ones here; set too early, they would make a buffer that has to grow look big enough.
    size_t expected = (lengthBits() + 1) * unitSize();
    // Sizes are compared in bytes: 8-bit text of length 7 and UTF-16 text of length 3 both take 8,
    // so that change of width keeps the block.
    if (m_buffer && size == expected)
        return true;
    void* buffer = std::realloc(m_buffer, size);
    // A failed realloc leaves the old block valid, so the string keeps its text.
    if (!buffer)
        return false;
    m_buffer = buffer;
    return true;
}

bool String::overlapsBuffer(const void* text) const
{
    if (!m_buffer || !text)
        return false;
    // Compared as integers, because the order of pointers into different blocks is unspecified.
    // The range takes in the terminator.
    auto begin = reinterpret_cast<std::uintptr_t>(m_buffer);
    auto end = begin + (lengthBits() + 1) * unitSize();
    auto at = reinterpret_cast<std::uintptr_t>(text);
    return at >= begin && at < end;
}

template<typename Unit>
String& String::assignUnits(const Unit* text, int32 count, bool isTerminated)
{
    // Text that starts at the string's own buffer changes nothing, whatever count says. The null
    // test matters for a string without a buffer, where null text would match and return before
    // the width is set.
    if (text && text == m_buffer)
        return *this;
    int32 n;
    if (isTerminated) {
        n = terminatedLength(text, count);
    } else {
        // Unterminated text needs a real count; a negative one leaves the string as it was.
        if (count < 0)
            return *this;
        n = count;
    }
    if (n == 0) {
        // Empty text needs no buffer, but the width still follows the type of the text.
        freeBuffer();
        setWide(isWideUnit<Unit>);
        return *this;
    }
    // Text from further inside this buffer could be moved or freed by realloc, so it is copied out
    // first and the copy's buffer adopted.
    if (overlapsBuffer(text)) {
        String copy(text, n, false);
        take(copy);
        return *this;
    }
    if (!reallocate(static_cast<uint32>(n), isWideUnit<Unit>))
        return *this;
    setWide(isWideUnit<Unit>);
    Unit* units = this->units<Unit>();
    copyUnits(units, text, n);
    units[n] = 0;
    setLength(static_cast<uint32>(n));
    return *this;
}

String& String::assign(const char8* text, int32 count, bool isTerminated)
{
    return assignUnits(text, count, isTerminated);
}

String& String::assign(const char16* text, int32 count, bool isTerminated)
{
    return assignUnits(text, count, isTerminated);
}

String& String::assign(const ConstString& other, int32 count)
{
    if (count < 0)
        count = other.length();
    if (other.isWideString())
        return assignUnits(other.wideText(), count, true);
    return assignUnits(other.narrowText(), count, true);
}

template<typename Unit>
String& String::assignRepeated(Unit c, int32 count)
{
    // A negative count changes nothing, while zero empties the string.
    if (count < 0)
        return *this;
    if (count == 0) {
        freeBuffer();
        setWide(isWideUnit<Unit>);
        return *this;
    }
    if (!reallocate(static_cast<uint32>(count), isWideUnit<Unit>))
        return *this;
    setWide(isWideUnit<Unit>);
    Unit* units = this->units<Unit>();
    fillUnits(units, c, count);
    units[count] = 0;
    setLength(static_cast<uint32>(count));
    return *this;
}

String& String::assign(char8 c, int32 count)
{
    return assignRepeated(c, count);
}

String& String::assign(char16 c, int32 count)
{
    return assignRepeated(c, count);
}

void String::assignUtf8(const char8* text)
{
    // Text that converts goes straight from the caller's bytes into the UTF-16 buffer.
    size_t length = text ? std::strlen(text) : 0;
    // The old buffer is freed only after the conversion, so text may point into this very string.
    if (length > 0 && length <= kLengthMask
        && takeWideOf(text, static_cast<uint32>(length), platform::kCodePageUtf8))
        return;
    assign(text);
    // An empty string only gets its width flag changed here; the code page plays no part.
    if (length == 0)
        toWideString(platform::kCodePageUtf8);
}

void String::take(void* buffer, bool wide)
{
    // The string's own buffer is freed first, so the caller must not pass that same buffer in.
    std::free(m_buffer);
    m_buffer = buffer;
    // The width goes in before updateLength, which reads it to choose the unit it searches by.
    setWide(wide);
    updateLength();
}

void String::take(String& other)
{
    if (&other == this)
        return;
    std::free(m_buffer);
    m_buffer = other.m_buffer;
    // The length is copied, not searched for, so zero bytes inside the text survive the move.
    setLength(other.lengthBits());
    setWide(other.isWideString());
    // The other string ends up empty and without a buffer, but keeps its width flag.
    other.m_buffer = nullptr;
    other.setLength(0);
}

void* String::pass()
{
    // The width flag stays, so the caller can still ask isWideString about the buffer it received.
    // The result is null when the string holds no buffer.
    void* buffer = m_buffer;
    m_buffer = nullptr;
    setLength(0);
    return buffer;
}

void String::swapContent(String& other)
{
    // Bits of the length word outside these two fields belong to the object and do not change
    // sides.
    constexpr uint32 kContentBits = kLengthMask | kWideFlag;
    std::swap(m_buffer, other.m_buffer);
    uint32 mine = m_lengthWord & kContentBits;
    m_lengthWord = (m_lengthWord & ~kContentBits) | (other.m_lengthWord & kContentBits);
    other.m_lengthWord = (other.m_lengthWord & ~kContentBits) | mine;
}

template<typename Unit>
String& String::appendUnits(const Unit* text, int32 count)
{
    int32 k = terminatedLength(text, count);
    if (k <= 0)
        return *this;
    // The temporary lives until the inner call returns and has a buffer of its own, so this
    // recursion goes one level deep.
    if (overlapsBuffer(text))
        return appendUnits(String(text, k, false).template units<Unit>(), k);
    uint32 oldLength = lengthBits();
    if (!reallocate(oldLength + static_cast<uint32>(k), isWideUnit<Unit>))
        return *this;
    // Fetched after reallocate, which may have moved the buffer.
    Unit* units = this->units<Unit>();
    copyUnits(units + oldLength, text, k);
    units[oldLength + k] = 0;
    setLength(oldLength + static_cast<uint32>(k));
    return *this;
}

String& String::append(const char16* text, int32 count)
{
    // Appending the string's own start does nothing, so s.append(s) leaves s as it is. Null text
    // on a string without a buffer ends here too.
    if (text == m_buffer)
        return *this;
    // An empty string takes on the width of the text, so nothing has to be converted.
    if (lengthBits() == 0)
        return assign(text, count, true);
    if (!toWideString(kCodePageAnsi))
        return *this;
    return appendUnits(text, count);
}

String& String::append(const char8* text, int32 count)
{
    if (text == m_buffer)
        return *this;
    if (lengthBits() == 0)
        return assign(text, count, true);
    if (!isWideString())
        return appendUnits(text, count);
    // The whole text is widened first, so in this branch count limits UTF-16 units, not bytes. The
    // temporary also keeps the text apart from this string's buffer.
    String wide = widened(text);
    if (!wide.isWideString())
        return *this;
    return appendUnits(wide.units<char16>(), count);
}

String& String::append(const ConstString& other, int32 count)
{
    if (other.isWideString())
        return append(other.wideText(), count);
    return append(other.narrowText(), count);
}

template<typename Unit>
String& String::appendRepeated(Unit c, int32 count)
{
    // Both callers have ruled out a count of zero or less, which the unsigned sum relies on.
    uint32 oldLength = lengthBits();
    if (!reallocate(oldLength + static_cast<uint32>(count), isWideUnit<Unit>))
        return *this;
    Unit* units = this->units<Unit>();
    fillUnits(units + oldLength, c, count);
    units[oldLength + count] = 0;
    setLength(oldLength + static_cast<uint32>(count));
    return *this;
}

String& String::append(char8 c, int32 count)
{
    // A single character takes the text route, so an empty string adopts its width. Several
    // characters keep the width the string already has.
    if (count == 1) {
        const char8 text[2] = { c, 0 };
        return append(text, 1);
    }
    if (count <= 0)
        return *this;
    if (!isWideString())
        return appendRepeated(c, count);
    char16 unit;
    if (!widenChar(c, unit))
        return *this;
    return appendRepeated(unit, count);
}

String& String::append(char16 c, int32 count)
{
    if (count == 1) {
        const char16 text[2] = { c, 0 };
        return append(text, 1);
    }
    if (count <= 0 || !toWideString(kCodePageAnsi))
        return *this;
    return appendRepeated(c, count);
}

template<typename Unit>
String& String::insertUnits(uint32 index, const Unit* text, int32 count)
{
    int32 k = terminatedLength(text, count);
    if (k <= 0)
        return *this;
    if (overlapsBuffer(text))
        return insertUnits(index, String(text, k, false).template units<Unit>(), k);
    uint32 oldLength = lengthBits();
    if (!reallocate(oldLength + static_cast<uint32>(k), isWideUnit<Unit>))
        return *this;
    Unit* units = this->units<Unit>();
    // The tail moves up before the text fills the gap. Inserting "cd" at 2 into "abef" moves "ef"
    // from 2 to 4, writes "cd" at 2 and puts the terminator at 6.
    copyUnits(units + index + k, units + index, static_cast<int32>(oldLength - index));
    copyUnits(units + index, text, k);
    units[oldLength + k] = 0;
    setLength(oldLength + static_cast<uint32>(k));
    return *this;
}

String& String::insertAt(uint32 index, const char16* text, int32 count)
{
    // An index equal to the length is allowed and appends.
    if (index > lengthBits() || !toWideString(kCodePageAnsi))
        return *this;
    return insertUnits(index, text, count);
}

String& String::insertAt(uint32 index, const char8* text, int32 count)
{
    if (index > lengthBits())
        return *this;
    if (!isWideString())
        return insertUnits(index, text, count);
    String wide = widened(text);
    if (!wide.isWideString())
        return *this;
    return insertUnits(index, wide.units<char16>(), count);
}

String& String::insertAt(uint32 index, const ConstString& other, int32 count)
{
    if (other.isWideString())
        return insertAt(index, other.wideText(), count);
    return insertAt(index, other.narrowText(), count);
}

template<typename Unit>
String& String::replaceUnits(uint32 index, int32 span, const Unit* text, int32 count)
{
    uint32 oldLength = lengthBits();
    // A negative span, or one that runs past the end, is cut to what is left from index on.
    if (span < 0 || index + static_cast<uint32>(span) > oldLength)
        span = static_cast<int32>(oldLength - index);
    if (span == 0)
        return *this;
    int32 k = terminatedLength(text, count);
    if (overlapsBuffer(text))
        return replaceUnits(index, span, String(text, k, false).template units<Unit>(), k);
    uint32 newLength = oldLength - static_cast<uint32>(span) + static_cast<uint32>(k);
    // Only growth reallocates. A shorter result leaves spare room behind the terminator, which
    // does no harm: a later reallocate either finds enough room or sizes the block anew.
    if (newLength > oldLength && !reallocate(newLength, isWideUnit<Unit>))
        return *this;
    Unit* units = this->units<Unit>();
    uint32 tail = index + static_cast<uint32>(span);
    // Replacing 3 units at 1 of "abcdef" by "XY" gives newLength 5 and tail 4: "ef" moves from 4
    // to 3, then "XY" lands at 1, for "aXYef".
    copyUnits(units + index + k, units + tail, static_cast<int32>(oldLength - tail));
    copyUnits(units + index, text, k);
    units[newLength] = 0;
    setLength(newLength);
    return *this;
}

String& String::replace(uint32 index, int32 span, const char16* text, int32 count)
{
    // Null text is refused, whereas empty text is accepted and cuts the span out.
    if (index > lengthBits() || !text || !toWideString(kCodePageAnsi))
        return *this;
    return replaceUnits(index, span, text, count);
}

String& String::replace(uint32 index, int32 span, const char8* text, int32 count)
{
    if (index > lengthBits() || !text)
        return *this;
    if (!isWideString())
        return replaceUnits(index, span, text, count);
    String wide = widened(text);
    if (!wide.isWideString())
        return *this;
    return replaceUnits(index, span, wide.wideText(), count);
}

String& String::replace(uint32 index, int32 span, const ConstString& other, int32 count)
{
    if (other.isWideString())
        return replace(index, span, other.wideText(), count);
    return replace(index, span, other.narrowText(), count);
}

String& String::remove(uint32 index, int32 count)
{
    uint32 oldLength = lengthBits();
    if (!m_buffer || oldLength == 0 || index >= oldLength || count == 0)
        return *this;
    uint32 newLength = index;
    // A negative count, or one that reaches the end, just cuts at index. Removing 2 units at 1
    // from "abcdef" gives newLength 4 and moves the 3 units "def" down to 1, for "adef".
    if (count > 0 && index + static_cast<uint32>(count) < oldLength) {
        newLength = oldLength - static_cast<uint32>(count);
        if (isWideString())
            copyUnits(units<char16>() + index, units<char16>() + index + count, static_cast<int32>(newLength - index));
        else
            copyUnits(units<char8>() + index, units<char8>() + index + count, static_cast<int32>(newLength - index));
    }
    if (isWideString())
        units<char16>()[newLength] = 0;
    else
        units<char8>()[newLength] = 0;
    // The shorter text is already terminated, so a failed shrink only wastes room and the result
    // can be ignored.
    reallocate(newLength, isWideString());
    updateLength();
    return *this;
}

template<typename Unit>
bool String::setUnit(uint32 index, Unit c, bool convertible)
{
    uint32 oldLength = lengthBits();
    // The terminator already stands there, so nothing has to be written.
    if (index == oldLength && c == 0)
        return true;
    if (index >= oldLength) {
        // Writing past the end fills the gap with blanks: 'x' at 5 of "abc" gives length 6 and
        // "abc  x". A zero there only pads, giving length 5.
        uint32 newLength = c == 0 ? index : index + 1;
        if (!resize(newLength, isWideString(), true))
            return false;
        // resize leaves the length at the old text's end, so the new one is set here.
        setLength(newLength);
        if (c == 0)
            return true;
    }
    if (convertible)
        units<Unit>()[index] = c;
    // A zero inside the text ends it there: at index 1 of "abc" it leaves "a".
    if (c == 0)
        updateLength();
    return true;
}

bool String::setChar8(uint32 index, char8 c)
{
    if (!isWideString())
        return setUnit(index, c, true);
    char16 unit = 0;
    bool convertible = widenChar(c, unit);
    return setUnit(index, unit, convertible);
}

bool String::setChar16(uint32 index, char16 c)
{
    if (isWideString())
        return setUnit(index, c, true);
    // A character without an 8-bit form is refused before the string changes.
    char8 byte;
    if (!narrowChar(c, byte))
        return false;
    return setUnit(index, byte, true);
}

bool String::resize(uint32 newLength, bool wide, bool fill)
{
    if (newLength == 0) {
        freeBuffer();
        setWide(wide);
        return true;
    }
    if (!reallocate(newLength, wide))
        return false;
    // Units already in the buffer keep their bytes; a change of width does not convert them.
    setWide(wide);
    // The length may not reach past the new buffer.
    uint32 length = std::min(lengthBits(), newLength);
    setLength(length);
    if (wide) {
        if (fill)
            fillUnits(units<char16>() + length, u' ', static_cast<int32>(newLength - length));
        units<char16>()[newLength] = 0;
    } else {
        if (fill)
            fillUnits(units<char8>() + length, ' ', static_cast<int32>(newLength - length));
        units<char8>()[newLength] = 0;
    }
    return true;
}

void String::updateLength()
{
    if (!m_buffer) {
        setLength(0);
        return;
    }
    int32 length = isWideString() ? terminatedLength(units<char16>()) : terminatedLength(units<char8>());
    setLength(static_cast<uint32>(std::min(length, kMaxLength)));
}

void String::setLenientConversion(bool lenient)
{
    // Relaxed order is enough, as the flag announces no other data.
    lenientConversion.store(lenient, std::memory_order_relaxed);
}

bool String::isLenientConversion()
{
    return lenientConversion.load(std::memory_order_relaxed);
}

bool String::toWideString(uint32 codePage)
{
    if (isWideString())
        return true;
    if (isEmpty()) {
        // An empty string may still hold a one-unit buffer of the old width.
        freeBuffer();
        setWide(true);
        return true;
    }
    return takeWideOf(buffer8(), lengthBits(), codePage);
}

bool String::takeWideOf(const char8* bytes, uint32 length, uint32 codePage)
{
    // Neither code page makes more UTF-16 units than it has bytes, so one pass converts
    // into a buffer of that bound. It is cut to the exact size only when a large part of it
    // is unused: cutting a large buffer by a little gives its tail back to the system, and
    // the next conversion of that size then faults fresh pages in again.
    size_t size = size_t(length) + 1;
    // One unit more than the converter is told of, so the zero at wide[converted] fits even when
    // all size units are filled.
    auto* wide = static_cast<char16*>(std::malloc((size + 1) * sizeof(char16)));
    if (!wide)
        return false;
    // Text without a NUL before its end converts up to the terminator, so the length is known
    // without a search through the units; other text ends at its first NUL. The converter
    // finds the first NUL byte as it goes.
    size_t firstNul = 0;
    size_t converted = platform::multiByteToWide(codePage, failOnInvalidText(), bytes, size, wide, size, &firstNul);
    if (converted < 1) {
        std::free(wide);
        return false;
    }
    wide[converted] = 0;
    // Ten two-byte UTF-8 letters are 20 bytes, so 22 units are allocated; 11 are converted and 12
    // used. The 10 spare ones exceed 22 / 8 = 2, and the buffer is cut. If that fails, the larger
    // one serves as well.
    if (hasLargeSlack(converted + 1, size + 1)) {
        if (void* exact = std::realloc(wide, (converted + 1) * sizeof(char16)))
            wide = static_cast<char16*>(exact);
    }
    bool endsAtTerminator = firstNul == length;
    // Freed only now, because bytes may have pointed into it until the conversion was done.
    std::free(m_buffer);
    m_buffer = wide;
    setWide(true);
    // The converted count includes the terminator: "abc" gives 4 and length 3.
    if (endsAtTerminator)
        setLength(static_cast<uint32>(converted - 1));
    else
        updateLength();
    return true;
}

bool String::toMultiByte(uint32 codePage)
{
    if (!isWideString()) {
        if (codePage == platform::kCodePageAnsi)
            return true;
        // ASCII is the same bytes in ANSI, Windows-1252 and UTF-8: such text stays as it is
        // (a value's number shown while it moves is converted many times a second).
        if (codePage == platform::kCodePageUtf8 || codePage == platform::kCodePageWindows1252) {
            const char8* bytes = buffer8();
            const uint32 length = lengthBits();
            if (!bytes || std::all_of(bytes, bytes + length, [](char8 c) { return (uint8(c) & 0x80) == 0; }))
                return true;
        }
        // One 8-bit code page reaches another by way of UTF-16. If a later step fails, the call
        // returns false but the string stays UTF-16.
        if (!toWideString(kCodePageAnsi))
            return false;
    }
    if (isEmpty()) {
        freeBuffer();
        setWide(false);
        return true;
    }
    // The size includes the terminator, so needed counts it as well and needed - 1 is the length
    // held against the limit.
    size_t size = lengthBits() + 1;
    size_t needed = platform::wideToMultiByte(codePage, buffer16(), size, nullptr, 0);
    if (needed == 0 || needed - 1 > kLengthMask)
        return false;
    auto* narrow = static_cast<char8*>(std::malloc(needed + 1));
    if (!narrow)
        return false;
    if (platform::wideToMultiByte(codePage, buffer16(), size, narrow, needed + 1) < 1) {
        std::free(narrow);
        return false;
    }
    narrow[needed] = 0;
    take(narrow, false);
    return true;
}

bool String::normalize(int32 form)
{
    if (!isWideString())
        return false;
    if (!m_buffer)
        return true;
    if (form != 0)
        return false;
    size_t length = lengthBits();
    size_t folded = platform::precompose(buffer16(), length, nullptr, 0);
    // An unchanged length is taken to mean that nothing was composed. An e followed by U+0301 has
    // length 2 and folds to 1, so it goes on to the second pass.
    if (folded == length)
        return true;
    auto* composed = static_cast<char16*>(std::malloc((folded + 1) * sizeof(char16)));
    if (!composed)
        return false;
    platform::precompose(buffer16(), length, composed, folded);
    composed[folded] = 0;
    take(composed, true);
    return true;
}

} // namespace Quillmark
