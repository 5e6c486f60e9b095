#pragma once

#include "base/core/string/CodePage.h"
#include "base/core/string/ConstString.h"

#include <cstdarg>
#include <cstdlib>

namespace Quillmark {

class FStreamer;

// Text that owns its buffer (C heap, exactly length + 1 units) and holds either 8-bit or
// UTF-16 text. Operations on text of the other width bring both into one width first;
// asking for the other width's text converts the string in place, so even reading one
// String from two threads at once is unsafe.
class String : public ConstString {
public:
    // Inline, as is the destructor: a skin's tree makes and frees empty strings by the
    // thousand.
    String() { setWide(true); }
    String(const char8* text, int32 count = -1, bool isTerminated = true)
    {
        if (text)
            assign(text, count, isTerminated);
    }
    String(const char16* text, int32 count = -1, bool isTerminated = true);
    String(const ConstString& other, int32 count = -1);
    String(const String& other, int32 count = -1);
    String(const VariantValue& value);
    String(String&& other) noexcept;
    ~String() override
    {
        if (m_buffer)
            std::free(m_buffer);
        m_buffer = nullptr;
        m_lengthWord &= ~(kLengthMask | kWideFlag);
    }

    String& operator=(const String& other) { return assign(other); }
    String& operator=(String&& other) noexcept;

    const char8* narrowText() const override;
    const char16* wideText() const override;
    char8 getChar8(uint32 index) const override;
    char16 getChar16(uint32 index) const override;

    String& assign(const char8* text, int32 count = -1, bool isTerminated = true);
    String& assign(const char16* text, int32 count = -1, bool isTerminated = true);
    String& assign(const ConstString& other, int32 count = -1);
    String& assign(char8 c, int32 count);
    String& assign(char16 c, int32 count);
    // Assigns UTF-8 text as UTF-16; text that is not UTF-8 stays as 8-bit bytes.
    void assignUtf8(const char8* text);

    // Adopts a terminated C-heap buffer.
    void take(void* buffer, bool wide);
    void take(String& other);
    // Hands the buffer to the caller, who frees it with the C heap.
    void* pass();
    void swapContent(String& other);

    String& append(const char8* text, int32 count = -1);
    String& append(const char16* text, int32 count = -1);
    String& append(const ConstString& other, int32 count = -1);
    String& append(char8 c, int32 count = 1);
    String& append(char16 c, int32 count = 1);
    String& insertAt(uint32 index, const char8* text, int32 count = -1);
    String& insertAt(uint32 index, const char16* text, int32 count = -1);
    String& insertAt(uint32 index, const ConstString& other, int32 count = -1);
    // Replaces span characters at index (negative: to the end); never inserts.
    String& replace(uint32 index, int32 span, const char8* text, int32 count = -1);
    String& replace(uint32 index, int32 span, const char16* text, int32 count = -1);
    String& replace(uint32 index, int32 span, const ConstString& other, int32 count = -1);
    String& remove(uint32 index, int32 count = -1);
    bool setChar8(uint32 index, char8 c);
    bool setChar16(uint32 index, char16 c);
    // Sizes the buffer for newLength units of the asked width (fill: blanks from the
    // current length on). The caller sets the length afterwards.
    bool resize(uint32 newLength, bool wide, bool fill);
    // Takes the length from the terminator after a caller wrote into the buffer.
    void updateLength();

    // kCodePageAnsi is the ANSI code page (the default), kCodePageUtf8 UTF-8.
    bool toWideString(uint32 codePage = kCodePageAnsi);
    // With lenient set, every conversion of this module's 8-bit text to UTF-16 (the
    // strings', the single characters' and multiByteToWide's) replaces bytes that are not
    // valid in the code page instead of failing. Off at start; a module whose texts must
    // never be refused sets it while it loads.
    static void setLenientConversion(bool lenient);
    static bool isLenientConversion();
    bool toMultiByte(uint32 codePage = kCodePageAnsi);
    // Replaces the 8-bit text by its Base64 form (8-bit); false, the string unchanged, when
    // it is empty or its text has no 8-bit form.
    bool toBase64();
    // Replaces Base64 text by the bytes it encodes, zero bytes among them, as 8-bit text;
    // false, the string unchanged, when it is empty or not valid Base64 (Base64.h).
    bool fromBase64();
    // Folds UTF-16 text to precomposed characters.
    bool normalize(int32 form = 0);

    // Formatting: printf rules in the C locale, at most 4095 units; the string takes the
    // format's width.
    String& printf(const char8* format, ...);
    String& printf(const char16* format, ...);
    String& vprintf(const char8* format, va_list args);
    String& vprintf(const char16* format, va_list args);
    void printInt64(int64 value);
    String& printFloat(double value);
    // Appends value with precision decimals; a negative value that rounds to zero is
    // printed as 0. A negative precision prints two decimals and drops trailing zeros.
    String& appendFloat(double value, int32 precision);
    // Numbers become decimal text, texts are copied; false, and an empty string, for any
    // other kind of value.
    bool assignVariant(const VariantValue& value);
    // Assigns the value attributes hold under key as assignVariant does; false when they
    // hold none.
    bool getFromAttributes(IKeyValueAttributes& attributes, const char8* key);
    // Hands the buffer to value, which owns it from then on.
    void passToVariant(VariantValue& value);
    // Makes a name unique: appends or raises a trailing number of at least width digits.
    bool bumpTrailingNumber(uint32 width, char16 separator, uint32 minimum, bool keepNumber);
    // Assigns text held as a length byte followed by that many bytes.
    String& assignLengthPrefixed(const uint8* bytes);
    // Reads the string stream form: an int32 byte count, then the bytes of 8-bit text or,
    // when they carry the UTF-8 mark EF BB BF (at their end or start), UTF-8 text, which
    // becomes UTF-16. A count above kMaxStreamedBytes is skipped and gives false; a negative
    // count (0xFFFFFFFF among them) or a short read leaves the string empty and gives false,
    // memory having grown only with the bytes that arrived; UTF-8 that does not convert
    // stays 8-bit and gives false.
    bool readFromStream(FStreamer& stream);
    static constexpr int32 kMaxStreamedBytes = 50000;

    // Editing by character groups: 0 white space, 1 letters and digits, 2 letters.
    bool trim(int32 group = 0);
    void removeCharsOfGroup(int32 group = 0);
    bool removeChars(const char8* set);
    bool removeChars(const char16* set);
    bool replaceChars(const char8* set, char8 replacement);
    bool replaceChars(const char16* set, char16 replacement);
    String& toLower();
    String& toUpper();
    String& toLower(uint32 index);
    String& toUpper(uint32 index);
    uint32 replaceText(const char8* search, const char8* replacement, bool all);
    uint32 replaceText(const char16* search, const char16* replacement, bool all);
    bool removeText(const ConstString& search);

private:
    template<typename Unit>
    Unit* units() const { return static_cast<Unit*>(m_buffer); }
    uint32 unitSize() const { return isWideString() ? 2 : 1; }
    void setLength(uint32 length) { m_lengthWord = (m_lengthWord & ~kLengthMask) | length; }
    void setWide(bool wide) { m_lengthWord = wide ? (m_lengthWord | kWideFlag) : (m_lengthWord & ~kWideFlag); }
    void freeBuffer();
    // Sets a shorter length and gives back the buffer's room beyond it.
    void shrinkTo(uint32 length);
    // Sizes the buffer for length + 1 units of the given width, reallocating only when
    // that differs from the size the present length and width imply.
    bool reallocate(uint32 length, bool wide);
    // Converts the length bytes at bytes, which a NUL follows, into a new UTF-16 buffer that
    // then replaces the string's; false, the string as it was, when they do not convert.
    // bytes may lie in the string's own buffer.
    bool takeWideOf(const char8* bytes, uint32 length, uint32 codePage);
    // True when text points into this string's own buffer.
    bool overlapsBuffer(const void* text) const;

    // The width-independent editing steps, on text of the string's own width.
    template<typename Unit>
    String& assignUnits(const Unit* text, int32 count, bool isTerminated);
    template<typename Unit>
    String& assignRepeated(Unit c, int32 count);
    template<typename Unit>
    String& appendUnits(const Unit* text, int32 count);
    template<typename Unit>
    String& appendRepeated(Unit c, int32 count);
    template<typename Unit>
    String& insertUnits(uint32 index, const Unit* text, int32 count);
    template<typename Unit>
    String& replaceUnits(uint32 index, int32 span, const Unit* text, int32 count);
    template<typename Unit>
    bool setUnit(uint32 index, Unit c, bool convertible);
    template<typename Unit>
    uint32 replaceAll(const Unit* search, const Unit* replacement, bool all);
};

String stringPlusString(const String& left, const String& right);
String stringPlusChars(const String& left, const char8* right);
String charsPlusString(const char8* left, const String& right);
String wideCharsPlusString(const char16* left, const String& right);

inline String operator+(const String& left, const String& right) { return stringPlusString(left, right); }
inline String operator+(const String& left, const char8* right) { return stringPlusChars(left, right); }
inline String operator+(const char8* left, const String& right) { return charsPlusString(left, right); }
inline String operator+(const char16* left, const String& right) { return wideCharsPlusString(left, right); }

} // namespace Quillmark
