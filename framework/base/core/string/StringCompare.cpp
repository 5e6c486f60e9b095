/*
 * Compares and searches strings that may be 8-bit or UTF-16, and reads numbers from them. The
 * ConstString methods settle empty strings first where these have a fixed answer; for two strings
 * inCommonWidth then runs a template worker on both texts in one width, widening an 8-bit side
 * into a temporary so that neither string changes. Case folding comes in two kinds: comparing and
 * finding texts folds ASCII letters alone, while finding single characters and firstDifference use
 * the platform's lowering. Numbers are read from 8-bit text, into which UTF-16 input is narrowed
 * first, by a reader function that scanText tries at one or more positions.
 */
#include "base/core/string/CharClasses.h"
#include "base/core/string/ConstString.h"
#include "base/core/string/String.h"
#include "base/core/string/TextUnits.h"
#include "platform/locale/CLocale.h"

#include <type_traits>

namespace Quillmark {
namespace {

// Unsigned value of a unit, folding A to Z to a to z when asked.
template<typename Unit>
uint32 unitValue(Unit unit, bool foldAscii)
{
    // Made unsigned first, so an 8-bit character such as 0xE9 counts as 233 and sorts after ASCII
    // instead of below zero.
    uint32 value = static_cast<std::make_unsigned_t<Unit>>(unit);
    if (foldAscii && value >= 'A' && value <= 'Z')
        value += 32;
    return value;
}

// Compares at most count units (count < 0: no limit), stopping at a difference or where
// both texts end; case folding is ASCII only.
template<typename Unit>
int32 compareUnits(const Unit* left, const Unit* right, int32 count, bool foldAscii)
{
    for (int32 i = 0; count < 0 || i < count; ++i) {
        uint32 l = unitValue(left[i], foldAscii);
        uint32 r = unitValue(right[i], foldAscii);
        // A terminator is smaller than any other unit, so a text sorts before its own extension:
        // "ab" against "abc" compares 0 with 99 and gives -1.
        if (l != r)
            return l < r ? -1 : 1;
        // Both texts end here; going on would read past their terminators.
        if (l == 0)
            break;
    }
    return 0;
}

char8 lowered(char8 c)
{
    // Lowers through the platform's character tables, not just A to Z as unitValue does.
    return charToLower8(c);
}

char16 lowered(char16 c)
{
    return charToLower16(c);
}

// Character equality of the platform-folding family.
template<typename Unit>
bool sameChar(Unit a, Unit b, bool fold)
{
    // The plain comparison comes first, so equal characters skip the folding.
    return a == b || (fold && lowered(a) == lowered(b));
}

// Lets the width-independent code ask for text by unit type. The general form has no body, so a
// type other than the two below does not link.
template<typename Unit>
const Unit* textOf(const ConstString& s);

template<>
const char8* textOf<char8>(const ConstString& s)
{
    return s.narrowText();
}

template<>
const char16* textOf<char16>(const ConstString& s)
{
    return s.wideText();
}

// A UTF-16 view of s: s itself when it is UTF-16, else its text converted with the ANSI
// code page into temp; empty, with converted cleared, when it does not convert.
ConstString wideView(const ConstString& s, String& temp, bool& converted)
{
    if (s.isWideString())
        return s;
    // The text is copied before it is converted, because asking a String for its wideText would
    // convert the caller's string in place.
    temp.assign(s);
    if (!temp.toWideString(kCodePageAnsi)) {
        converted = false;
        return ConstString(u"");
    }
    // The view points into temp, so temp has to outlive it; that is why the caller owns the
    // temporary.
    return ConstString(temp.wideText());
}

// Runs f with both strings in one width: when the widths differ, the 8-bit one is widened
// into a temporary (an empty text, with *converted cleared, when that fails).
template<typename Function>
auto inCommonWidth(const ConstString& left, const ConstString& right, Function f, bool* converted = nullptr)
{
    // Texts of one width are used directly, without a copy. f is called with both pointer types
    // across the branches, so it must accept either and return one type.
    if (left.isWideString() == right.isWideString()) {
        if (left.isWideString())
            return f(textOf<char16>(left), left.length(), textOf<char16>(right), right.length());
        return f(textOf<char8>(left), left.length(), textOf<char8>(right), right.length());
    }
    bool ok = true;
    // Just one side is 8-bit here, so one of the two temporaries stays unused.
    String leftTemp, rightTemp;
    ConstString l = wideView(left, leftTemp, ok);
    ConstString r = wideView(right, rightTemp, ok);
    if (converted)
        *converted = ok;
    // Lengths are taken from the views, since widening can make a text shorter than its byte
    // count.
    return f(textOf<char16>(l), l.length(), textOf<char16>(r), r.length());
}

template<typename Unit>
int32 compareNaturalUnits(const Unit* left, const Unit* right, bool caseSensitive, bool (*isDigit)(Unit))
{
    // A null text sorts before any other, and two null texts are equal.
    if (!left)
        return right ? -1 : 0;
    if (!right)
        return 1;
    auto value = [caseSensitive](Unit unit) -> int32 {
        // 8-bit characters count as signed here, UTF-16 units as unsigned.
        int32 v = static_cast<int32>(unit);
        // Folds to upper case, unlike unitValue, which changes the place of the characters between
        // Z and a: '_' (95) sorts after a folded 'a' (65) here, but before one (97) in
        // compareUnits.
        if (!caseSensitive && v >= 'a' && v <= 'z')
            v -= 32;
        return v;
    };
    while (true) {
        if (*left == 0)
            return *right == 0 ? 0 : -1;
        if (*right == 0)
            return 1;
        // Two digit runs that meet are compared as numbers, without computing their values, so
        // their length cannot overflow anything.
        if (isDigit(*left) && isDigit(*right)) {
            int32 z1 = 0, z2 = 0;
            for (; *left == '0'; ++left)
                ++z1;
            for (; *right == '0'; ++right)
                ++z2;
            int32 d1 = 0, d2 = 0;
            while (isDigit(left[d1]))
                ++d1;
            while (isDigit(right[d2]))
                ++d2;
            // With leading zeros gone, the longer run is the larger number: "a10" against "a9" has
            // 2 digits against 1 and gives 1.
            if (d1 != d2)
                return d1 - d2;
            for (int32 i = 0; i < d1; ++i) {
                if (left[i] != right[i])
                    return static_cast<int32>(left[i]) - static_cast<int32>(right[i]);
            }
            // Equal numbers are ordered by their leading zeros, before the rest of the text is
            // looked at: "a01b" sorts after "a1c" because 1 zero stands against 0.
            if (z1 != z2)
                return z1 - z2;
            left += d1;
            right += d2;
            continue;
        }
        int32 l = value(*left);
        int32 r = value(*right);
        // The result is a difference, not just -1 or 1; callers should rely on its sign alone.
        if (l != r)
            return l - r;
        ++left;
        ++right;
    }
}

template<typename Unit>
int32 findText(const Unit* text, int32 length, const Unit* other, int32 k, int32 start, int32 end, bool fold)
{
    // An empty search text is never found.
    if (k < 1)
        return -1;
    // end is the last position a match may start at, itself included: end 4 in a text of length 10
    // tries 0 to 4, and the match may run beyond 4. A negative end, or one past the text, means no
    // limit.
    int32 limit = end >= 0 && end < length ? end + 1 : length;
    for (int32 pos = start < 0 ? 0 : start; pos < limit; ++pos) {
        // Near the end of text the comparison runs into the terminator and stops at that
        // difference, so no separate length test is needed.
        if (compareUnits(text + pos, other, k, fold) == 0)
            return pos;
    }
    return -1;
}

template<typename Unit>
int32 findTextBackwards(const Unit* text, int32 length, const Unit* other, int32 k, int32 start, bool fold)
{
    if (k <= 0)
        return -1;
    // A start outside the text means its last unit. In an empty text that gives -1, and the loop
    // does not run.
    if (start < 0 || start >= length)
        start = length - 1;
    for (int32 pos = start; pos >= 0; --pos) {
        if (compareUnits(text + pos, other, k, fold) == 0)
            return pos;
    }
    return -1;
}

template<typename Unit>
int32 findUnit(const Unit* text, int32 length, Unit c, int32 start, int32 end, bool fold)
{
    // Same limit as in findText: end itself is still searched, but the terminator is not.
    int32 limit = end >= 0 && end < length ? end + 1 : length;
    for (int32 pos = start < 0 ? 0 : start; pos < limit; ++pos) {
        if (sameChar(text[pos], c, fold))
            return pos;
    }
    return -1;
}

template<typename Unit>
int32 findUnitBackwards(const Unit* text, int32 length, Unit c, int32 start, bool fold)
{
    // The search may begin on the terminator, unlike findUnit, so looking backwards for a zero
    // finds the position length.
    if (start < 0 || start > length)
        start = length;
    for (int32 pos = start; pos >= 0; --pos) {
        if (sameChar(text[pos], c, fold))
            return pos;
    }
    return -1;
}

// Number readers: each reads one value at text as the C runtime's formatted scan would,
// answering false when nothing reads there. No overflow test is made.
const char8* skipSpace(const char8* p)
{
    while (isCharSpace8(*p))
        ++p;
    return p;
}

const char8* skipSign(const char8* p, bool& negative)
{
    // The sign is only recorded here; the readers apply it once the digits are in.
    negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    return p;
}

bool readDecimal(const char8* text, uint64& value)
{
    bool negative;
    const char8* p = skipSign(skipSpace(text), negative);
    if (!isCharDigit8(*p))
        return false;
    uint64 v = 0;
    for (; isCharDigit8(*p); ++p)
        v = v * 10 + static_cast<uint64>(*p - '0');
    // A minus wraps around in unsigned arithmetic: "-5" becomes 2^64 - 5, which the signed callers
    // turn back into -5 by their cast. The output is written on success only.
    value = negative ? 0 - v : v;
    return true;
}

bool readHex(const char8* text, uint32& value)
{
    bool negative;
    const char8* p = skipSign(skipSpace(text), negative);
    // The 0x is skipped only when a hex digit follows. "0x1F" reads as 31, while in "0xg" the
    // leading 0 is itself the number and the result is 0.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && hexDigitValue(p[2]) >= 0)
        p += 2;
    if (hexDigitValue(*p) < 0)
        return false;
    uint32 v = 0;
    for (; hexDigitValue(*p) >= 0; ++p)
        v = v * 16 + static_cast<uint32>(hexDigitValue(*p));
    value = negative ? 0 - v : v;
    return true;
}

// Tries the reader at text and, with scanToEnd, at each following position.
template<typename Value, typename Reader>
bool scanText(const char8* text, Value& value, bool scanToEnd, Reader read)
{
    if (!text)
        return false;
    // In "abc12" the reader fails at a, b and c and gives 12 at the fourth position; without
    // scanToEnd the first failure ends the search. Empty text gives false without a try.
    for (const char8* p = text; *p; ++p) {
        if (read(p, value))
            return true;
        if (!scanToEnd)
            return false;
    }
    return false;
}

// The string's 8-bit text from offset; UTF-16 text is converted into temp first.
const char8* narrowFrom(const ConstString& s, uint32 offset, String& temp)
{
    // The offset counts units of the string's own width, so it is applied before any conversion.
    if (!s.isWideString())
        return s.narrowText() + offset;
    temp.assign(s.wideText() + offset);
    temp.toMultiByte(kCodePageAnsi);
    // The result may point into temp, which the caller must keep as long as it reads. Text that
    // cannot be narrowed becomes empty text, in which no number is found.
    return temp.isWideString() ? "" : temp.narrowText();
}

// The 8-bit form of a UTF-16 text, converted into temp.
const char8* narrowCopy(const char16* text, String& temp)
{
    // As in narrowFrom, the result lives in temp and is empty text when the conversion fails.
    temp.assign(text);
    temp.toMultiByte(kCodePageAnsi);
    return temp.isWideString() ? "" : temp.narrowText();
}

} // namespace

int32 ConstString::compare(const ConstString& other, int32 count, int32 mode) const
{
    // Nothing is to be compared, so the strings count as equal, even if one is empty.
    if (count == 0)
        return 0;
    // Empty strings are settled here, so the comparison below works on real buffers; an empty
    // string sorts before any other.
    if (other.isEmpty())
        return isEmpty() ? 0 : 1;
    if (isEmpty())
        return -1;
    // Mixed widths go through compareAt, which widens the 8-bit side.
    if (isWideString() != other.isWideString())
        return compareAt(0, other, count, mode);
    if (isWideString())
        return compareUnits(buffer16(), other.buffer16(), count, mode != 0);
    return compareUnits(buffer8(), other.buffer8(), count, mode != 0);
}

int32 ConstString::compare(const ConstString& other, int32 mode) const
{
    return compare(other, -1, mode);
}

int32 ConstString::compareAt(uint32 index, const ConstString& other, int32 count, int32 mode) const
{
    if (count == 0)
        return 0;
    if (other.isEmpty())
        return isEmpty() ? 0 : 1;
    // A start at or past the end leaves nothing to compare, which sorts before the other,
    // non-empty text.
    if (isEmpty() || (index != 0 && index >= lengthBits()))
        return -1;
    return inCommonWidth(*this, other, [&](auto text, int32 length, auto otherText, int32) {
        // Checked once more, because the widened text can be shorter than the byte length tested
        // above, and empty if it did not convert.
        if (index > static_cast<uint32>(length))
            return -1;
        return compareUnits(text + index, otherText, count, mode != 0);
    });
}

int32 ConstString::compareNatural(const ConstString& other, int32 mode) const
{
    if (other.isEmpty())
        return isEmpty() ? 0 : 1;
    if (isEmpty())
        return -1;
    return inCommonWidth(*this, other, [mode](auto text, int32, auto otherText, int32) {
        // Chosen while compiling, since each function takes one pointer type. A mode of 0 means
        // case matters, so the flag is turned round.
        if constexpr (sizeof(*text) == sizeof(char16))
            return compareNatural16(text, otherText, mode == 0);
        else
            return compareNatural8(text, otherText, mode == 0);
    });
}

int32 compareNatural8(const char8* left, const char8* right, bool caseSensitive)
{
    // The digit test goes in as a function, so one template serves both widths.
    return compareNaturalUnits(left, right, caseSensitive, isCharDigit8);
}

int32 compareNatural16(const char16* left, const char16* right, bool caseSensitive)
{
    return compareNaturalUnits(left, right, caseSensitive, isCharDigit16);
}

int32 compareText16(const char16* left, const char16* right)
{
    // An exact comparison up to the terminators; neither pointer may be null.
    return compareUnits(left, right, -1, false);
}

bool ConstString::startsWith(const ConstString& other, int32 mode) const
{
    // An empty prefix matches an empty string only, so "abc" does not start with "".
    if (other.isEmpty())
        return isEmpty();
    if (isEmpty())
        return false;
    return inCommonWidth(*this, other, [mode](auto text, int32 length, auto otherText, int32 otherLength) {
        return length >= otherLength && compareUnits(text, otherText, otherLength, mode != 0) == 0;
    });
}

bool ConstString::endsWith(const ConstString& other, int32 mode) const
{
    if (other.isEmpty())
        return isEmpty();
    if (isEmpty())
        return false;
    return inCommonWidth(*this, other, [mode](auto text, int32 length, auto otherText, int32 otherLength) {
        // The length test comes first, as the start of the tail would otherwise lie before the
        // text.
        return length >= otherLength
            && compareUnits(text + length - otherLength, otherText, otherLength, mode != 0) == 0;
    });
}

bool ConstString::contains(const ConstString& other, int32 mode) const
{
    // An empty search text gives false, even on an empty string, because findText rejects it.
    return findNext(0, other, -1, mode, -1) >= 0;
}

int32 ConstString::firstDifference(const ConstString& other, int32 mode) const
{
    bool converted = true;
    int32 difference = inCommonWidth(
        *this, other, [mode](auto text, int32 length, auto otherText, int32 otherLength) {
            int32 shorter = length < otherLength ? length : otherLength;
            // Runs up to and including the shorter text's terminator, so "ab" and "abc" differ at
            // 2. Equal texts pass it without a difference and give -1.
            for (int32 i = 0; i <= shorter; ++i) {
                if (!sameChar(text[i], otherText[i], mode != 0))
                    return i;
            }
            return -1;
        },
        &converted);
    return converted ? difference : -1;
}

int32 ConstString::findNext(int32 start, const ConstString& other, int32 count, int32 mode, int32 end) const
{
    return inCommonWidth(*this, other, [&](auto text, int32 length, auto otherText, int32 otherLength) {
        // count can only shorten the search text: 2 looks for the first two units, and a negative
        // or larger value takes all of it.
        int32 k = count >= 0 && count < otherLength ? count : otherLength;
        return findText(text, length, otherText, k, start, end, mode != 0);
    });
}

int32 ConstString::findPrev(int32 start, const ConstString& other, int32 count, int32 mode) const
{
    return inCommonWidth(*this, other, [&](auto text, int32 length, auto otherText, int32 otherLength) {
        // As in findNext, count limits how much of the other text has to match.
        int32 k = count >= 0 && count < otherLength ? count : otherLength;
        return findTextBackwards(text, length, otherText, k, start, mode != 0);
    });
}

int32 ConstString::findNext(int32 start, char8 c, int32 mode, int32 end) const
{
    if (!isWideString())
        return findUnit(narrowText(), length(), c, start, end, mode != 0);
    // The character is brought to the string's width, which leaves the string alone. One that has
    // no form in that width cannot occur in it.
    char16 unit;
    if (!widenChar(c, unit))
        return -1;
    return findUnit(wideText(), length(), unit, start, end, mode != 0);
}

int32 ConstString::findNext(int32 start, char16 c, int32 mode, int32 end) const
{
    if (isWideString())
        return findUnit(wideText(), length(), c, start, end, mode != 0);
    char8 byte;
    if (!narrowChar(c, byte))
        return -1;
    return findUnit(narrowText(), length(), byte, start, end, mode != 0);
}

int32 ConstString::findPrev(int32 start, char8 c, int32 mode) const
{
    // The backward search reads the unit at position length, so an empty string, which may have no
    // buffer, has to be kept out.
    if (isEmpty())
        return -1;
    if (!isWideString())
        return findUnitBackwards(narrowText(), length(), c, start, mode != 0);
    char16 unit;
    if (!widenChar(c, unit))
        return -1;
    return findUnitBackwards(wideText(), length(), unit, start, mode != 0);
}

int32 ConstString::findPrev(int32 start, char16 c, int32 mode) const
{
    if (isEmpty())
        return -1;
    if (isWideString())
        return findUnitBackwards(wideText(), length(), c, start, mode != 0);
    char8 byte;
    if (!narrowChar(c, byte))
        return -1;
    return findUnitBackwards(narrowText(), length(), byte, start, mode != 0);
}

int32 ConstString::countOccurrences(char8 c, int32 start, int32 mode) const
{
    int32 count = 0;
    // Each search resumes one unit after the last hit, and -1 ends the count.
    for (int32 pos = findNext(start, c, mode); pos >= 0; pos = findNext(pos + 1, c, mode))
        ++count;
    return count;
}

int32 ConstString::countOccurrences(char16 c, int32 start, int32 mode) const
{
    int32 count = 0;
    for (int32 pos = findNext(start, c, mode); pos >= 0; pos = findNext(pos + 1, c, mode))
        ++count;
    return count;
}

bool ConstString::testChar8(uint32 index, char8 c) const
{
    // Past the end the string reads as if zeros followed, so only a test for zero succeeds there.
    if (!m_buffer || index >= lengthBits())
        return c == 0;
    if (!isWideString())
        return buffer8()[index] == c;
    // A character that cannot be converted matches nothing.
    char16 unit;
    return widenChar(c, unit) && buffer16()[index] == unit;
}

bool ConstString::testChar16(uint32 index, char16 c) const
{
    if (!m_buffer || index >= lengthBits())
        return c == 0;
    if (isWideString())
        return buffer16()[index] == c;
    char8 byte;
    return narrowChar(c, byte) && buffer8()[index] == byte;
}

bool ConstString::isDigitAt(uint32 index) const
{
    // A position past the end is no digit, so callers may probe without checking the length.
    if (!m_buffer || index >= lengthBits())
        return false;
    return isWideString() ? isCharDigit16(buffer16()[index]) : isCharDigit8(buffer8()[index]);
}

bool ConstString::scanInt64(int64& value, uint32 offset, bool scanToEnd) const
{
    uint64 read;
    if (!scanUInt64(read, offset, scanToEnd))
        return false;
    // Turns the wrapped value of a negative number back into its sign. On failure the caller's
    // value stays untouched.
    value = static_cast<int64>(read);
    return true;
}

bool ConstString::scanUInt64(uint64& value, uint32 offset, bool scanToEnd) const
{
    if (isEmpty() || offset >= lengthBits())
        return false;
    // Declared here because the narrowed text has to last until scanText returns.
    String temp;
    return scanText(narrowFrom(*this, offset, temp), value, scanToEnd, readDecimal);
}

bool ConstString::scanInt32(int32& value, uint32 offset, bool scanToEnd) const
{
    uint64 read;
    if (!scanUInt64(read, offset, scanToEnd))
        return false;
    // Keeps the low 32 bits without a range test: "4294967297" gives 1, and "-1" gives -1.
    value = static_cast<int32>(static_cast<uint32>(read));
    return true;
}

bool ConstString::scanUInt32(uint32& value, uint32 offset, bool scanToEnd) const
{
    uint64 read;
    if (!scanUInt64(read, offset, scanToEnd))
        return false;
    // The same cut to 32 bits, so "-1" reads as 4294967295.
    value = static_cast<uint32>(read);
    return true;
}

bool ConstString::scanHex8(uint8& value, uint32 offset, bool scanToEnd) const
{
    if (isEmpty() || offset >= lengthBits())
        return false;
    String temp;
    uint32 read;
    if (!scanText(narrowFrom(*this, offset, temp), read, scanToEnd, readHex))
        return false;
    // Keeps the low 8 bits: "1FF" gives 255.
    value = static_cast<uint8>(read);
    return true;
}

bool ConstString::scanFloat(double& value, uint32 offset, bool scanToEnd) const
{
    if (isEmpty() || offset >= lengthBits())
        return false;
    // A decimal comma is read as a point, in a copy; text without one is read as it is.
    int32 comma = findNext(static_cast<int32>(offset), ',');
    String copy;
    if (comma >= 0) {
        copy.assign(*this);
        // Only the first comma from offset on is replaced, so "1,5" reads as 1.5. The copy has the
        // same width as the string, so comma and offset point at the same places in it.
        copy.setChar8(static_cast<uint32>(comma), '.');
    }
    String temp;
    // The reader follows the C locale, where the decimal sign is a point whatever the user's
    // settings are.
    return scanText(narrowFrom(comma >= 0 ? copy : *this, offset, temp), value, scanToEnd,
        platform::scanDoubleInCLocale);
}

bool scanInt64Text8(const char8* text, int64& value, bool scanToEnd)
{
    // Read into a local, so value changes only when a number was found.
    uint64 read;
    if (!scanText(text, read, scanToEnd, readDecimal))
        return false;
    value = static_cast<int64>(read);
    return true;
}

bool scanUInt64Text8(const char8* text, uint64& value, bool scanToEnd)
{
    return scanText(text, value, scanToEnd, readDecimal);
}

bool scanHexText8(const char8* text, uint8& value, bool scanToEnd)
{
    uint32 read;
    if (!scanText(text, read, scanToEnd, readHex))
        return false;
    // Only the low 8 bits are kept, as in scanHex8.
    value = static_cast<uint8>(read);
    return true;
}

bool scanInt64Text16(const char16* text, int64& value, bool scanToEnd)
{
    String temp;
    // Null is turned away before the copy is made; the copy lives in temp until the scan is over.
    return text && scanInt64Text8(narrowCopy(text, temp), value, scanToEnd);
}

bool scanUInt64Text16(const char16* text, uint64& value, bool scanToEnd)
{
    String temp;
    return text && scanUInt64Text8(narrowCopy(text, temp), value, scanToEnd);
}

bool scanHexText16(const char16* text, uint8& value, bool scanToEnd)
{
    String temp;
    return text && scanHexText8(narrowCopy(text, temp), value, scanToEnd);
}

} // namespace Quillmark
