#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IKeyValueAttributes;
class IString;
class IStringResult;
class String;
class VariantValue;

// A view of 8-bit text (ANSI code page unless a caller says otherwise) or UTF-16 text that
// does not own its characters. Counts are signed, a negative count meaning all; searches
// answer -1 when nothing is found.
class ConstString {
public:
    static constexpr int32 kMaxLength = (1 << 30) - 1;

    ConstString() = default;
    ConstString(const char8* text);
    ConstString(const char16* text);
    ConstString(const ConstString& other) = default;
    // View of the other from offset on; offset must not exceed the other's length.
    ConstString(const ConstString& other, uint32 offset);
    // View of a tagged value's 8-bit or UTF-16 text; any other value gives an empty view.
    ConstString(const VariantValue& value);
    ConstString& operator=(const ConstString&) = delete;
    virtual ~ConstString() = default;

    // Inline, so that a call named ConstString::length or ConstString::narrowText (a
    // reader that knows the width) costs no call.
    virtual int32 length() const { return static_cast<int32>(lengthBits()); }
    // The text of the asked width; the static empty text when the string holds the other
    // width or has no buffer. A String converts itself first.
    virtual const char8* narrowText() const
    {
        if (!m_buffer || isWideString())
            return kEmptyText8;
        return buffer8();
    }
    virtual const char16* wideText() const;
    // The platform text: UTF-16.
    virtual const char16* text() const;
    virtual void* ptr() const;
    virtual char8 getChar8(uint32 index) const;
    virtual char16 getChar16(uint32 index) const;

    bool isWideString() const { return m_lengthWord & kWideFlag; }
    bool isEmpty() const { return !m_buffer || lengthBits() == 0; }
    bool isAsciiString() const;
    bool isNormalized(int32 form = 0) const;

    // Copies count characters from index into target, in this string's width.
    bool extract(String& target, uint32 index, int32 count = -1) const;
    // Copy up to count characters from index into a caller buffer of bufferSize units,
    // always terminated; text of the other width goes through a converted copy. Answers
    // the number of characters copied.
    int32 copyTo8(char8* buffer, int32 bufferSize, uint32 index = 0, int32 count = -1) const;
    int32 copyTo16(char16* buffer, int32 bufferSize, uint32 index = 0, int32 count = -1) const;
    int32 copyTo(char16* buffer, int32 bufferSize, uint32 index = 0, int32 count = -1) const;

    // Comparison modes: kCaseSensitive is exact, kIgnoreCase (any other value) folds A to Z
    // only. Results are negative, 0 or positive.
    static constexpr int32 kCaseSensitive = 0;
    static constexpr int32 kIgnoreCase = 1;

    int32 compare(const ConstString& other, int32 count, int32 mode) const;
    int32 compare(const ConstString& other, int32 mode = kCaseSensitive) const;
    int32 compareAt(uint32 index, const ConstString& other, int32 count = -1, int32 mode = kCaseSensitive) const;
    // Digit runs compare by their numeric value ("file9" before "file10").
    int32 compareNatural(const ConstString& other, int32 mode = kCaseSensitive) const;
    bool startsWith(const ConstString& other, int32 mode = kCaseSensitive) const;
    bool endsWith(const ConstString& other, int32 mode = kCaseSensitive) const;
    bool contains(const ConstString& other, int32 mode = kCaseSensitive) const;
    // Position of the first differing unit, -1 when equal; mode folds as the platform does.
    int32 firstDifference(const ConstString& other, int32 mode = kCaseSensitive) const;

    // end is the last position where a match may begin (-1: any).
    int32 findNext(int32 start, const ConstString& other, int32 count = -1, int32 mode = kCaseSensitive, int32 end = -1) const;
    int32 findPrev(int32 start, const ConstString& other, int32 count = -1, int32 mode = kCaseSensitive) const;
    int32 findNext(int32 start, char8 c, int32 mode = kCaseSensitive, int32 end = -1) const;
    int32 findNext(int32 start, char16 c, int32 mode = kCaseSensitive, int32 end = -1) const;
    int32 findPrev(int32 start, char8 c, int32 mode = kCaseSensitive) const;
    int32 findPrev(int32 start, char16 c, int32 mode = kCaseSensitive) const;
    int32 countOccurrences(char8 c, int32 start = 0, int32 mode = kCaseSensitive) const;
    int32 countOccurrences(char16 c, int32 start = 0, int32 mode = kCaseSensitive) const;
    bool testChar8(uint32 index, char8 c) const;
    bool testChar16(uint32 index, char16 c) const;
    bool isDigitAt(uint32 index) const;

    // Read a number at offset; with scanToEnd each following position is tried until one
    // reads. The value is left alone when nothing reads.
    bool scanInt64(int64& value, uint32 offset = 0, bool scanToEnd = true) const;
    bool scanUInt64(uint64& value, uint32 offset = 0, bool scanToEnd = true) const;
    bool scanInt32(int32& value, uint32 offset = 0, bool scanToEnd = true) const;
    bool scanUInt32(uint32& value, uint32 offset = 0, bool scanToEnd = true) const;
    bool scanHex8(uint8& value, uint32 offset = 0, bool scanToEnd = true) const;
    // The first ',' at or after offset is read as the decimal point.
    bool scanFloat(double& value, uint32 offset = 0, bool scanToEnd = true) const;

    // Makes value borrow this string's text (it must outlive the value).
    void toVariant(VariantValue& value) const;
    // The same with the buffer itself: a string without buffer gives a null text.
    void toVariantRaw(VariantValue& value) const;
    // Hands the text, borrowed, to attributes under key; true when they took it.
    bool setToAttributes(IKeyValueAttributes& attributes, const char8* key) const;
    // Hands the text to a receiver; UTF-16 text goes through IString when the receiver
    // has it, else as 8-bit text in the ANSI code page.
    void copyTo(IStringResult* result) const;
    void copyTo(IString* string) const;

    // Where the run of digits that ends the string begins; -1 when there is none or, with
    // a width, when the run does not have exactly width digits.
    int32 trailingNumberStart(uint32 width) const;
    int64 trailingNumber(int64 fallback) const;
    // Writes the length byte, up to 255 characters and one more unit into 257 bytes.
    uint8* toLengthPrefixed(uint8* output) const;

    bool operator==(const char8* text) const;
    // Case-sensitive, so that strings can be the keys of the framework's dictionaries.
    bool operator==(const ConstString& other) const;

protected:
    static constexpr char8 kEmptyText8[1] = { 0 };
    static constexpr uint32 kLengthMask = (1u << 30) - 1;
    static constexpr uint32 kWideFlag = 1u << 30;

    uint32 lengthBits() const { return m_lengthWord & kLengthMask; }
    const char8* buffer8() const { return static_cast<const char8*>(m_buffer); }
    const char16* buffer16() const { return static_cast<const char16*>(m_buffer); }

    // Mutable because a String converts itself in place when asked for the other width.
    mutable void* m_buffer = nullptr;
    // Bits 0-29 length, bit 30 wide flag, bit 31 spare (kept as it is).
    mutable uint32 m_lengthWord = 0;
};

int32 compareNatural8(const char8* left, const char8* right, bool caseSensitive);
int32 compareNatural16(const char16* left, const char16* right, bool caseSensitive);
int32 compareText16(const char16* left, const char16* right);

bool scanInt64Text8(const char8* text, int64& value, bool scanToEnd);
bool scanUInt64Text8(const char8* text, uint64& value, bool scanToEnd);
bool scanHexText8(const char8* text, uint8& value, bool scanToEnd);
bool scanInt64Text16(const char16* text, int64& value, bool scanToEnd);
bool scanUInt64Text16(const char16* text, uint64& value, bool scanToEnd);
bool scanHexText16(const char16* text, uint8& value, bool scanToEnd);
inline bool scanInt64Text(const char16* text, int64& value, bool scanToEnd) { return scanInt64Text16(text, value, scanToEnd); }
inline bool scanUInt64Text(const char16* text, uint64& value, bool scanToEnd) { return scanUInt64Text16(text, value, scanToEnd); }
inline bool scanHexText(const char16* text, uint8& value, bool scanToEnd) { return scanHexText16(text, value, scanToEnd); }

} // namespace Quillmark
