/*
 * Cuts, joins, compares and converts terminated strings in buffers that the caller owns. The
 * copying functions measure the whole source first and write at most size - 1 characters and a
 * terminator, so an answer of size or more tells the caller that text was cut. The UTF conversions
 * build the full result in a temporary string, then cut it at a character boundary.
 */
#include "dante/stack/support/Text.h"

#include "dante/stack/support/Format.h"
#include "platform/locale/TextCodec.h"

#include <cstring>
#include <string>

namespace dante {
namespace {

// Unlike tolower it does not depend on the locale; bytes from 0x80 up pass unchanged.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::size_t aud_strlcpy(char* dest, const char* src, std::size_t size)
{
    std::size_t length = std::strlen(src);
    if (size > 0) {
        std::size_t copied = length < size ? length : size - 1;
        std::memcpy(dest, src, copied);
        dest[copied] = '\0';
    }
    return length;
}

std::size_t aud_strlcat(char* dest, const char* src, std::size_t size)
{
    std::size_t used = strnlen(dest, size);
    if (used == size)
        return size + std::strlen(src);
    // With "abcde" in dest and size 8, three bytes are left: appending "xyz" stores "xy" and the
    // terminator and answers 5 + 3 = 8, which is not below size and so shows the cut.
    return used + aud_strlcpy(dest + used, src, size - used);
}

std::size_t aud_utf16_strlen(const aud_utf16_t* text)
{
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

std::size_t aud_utf16_strlcpy(aud_utf16_t* dest, const aud_utf16_t* src, std::size_t size)
{
    std::size_t length = aud_utf16_strlen(src);
    if (size > 0) {
        std::size_t copied = length < size ? length : size - 1;
        std::memcpy(dest, src, copied * sizeof(aud_utf16_t));
        dest[copied] = 0;
    }
    return length;
}

int aud_strcasecmp(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII, as in strcmp.
        unsigned char x = static_cast<unsigned char>(lowerAscii(*a));
        unsigned char y = static_cast<unsigned char>(lowerAscii(*b));
        if (x != y || x == 0)
            return x - y;
    }
}

bool aud_strcaseeq(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    return aud_strcasecmp(a, b) == 0;
}

bool aud_is_valid_host_label(const char* label, std::size_t length)
{
    if (!label || length < 1 || length > 31)
        return false;
    if (!isLetterOrDigit(label[0]) || !isLetterOrDigit(label[length - 1]))
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (!isLetterOrDigit(label[i]) && label[i] != '-')
            return false;
    }
    return true;
}

char* aud_split_first_label(char* name)
{
    for (char* p = name; *p; ++p) {
        // The character after a backslash is skipped, so "a\.b.c" splits into "a\.b" and "c". A
        // lone backslash at the end stops the scan, since skipping would step over the terminator.
        if (*p == '\\') {
            if (!p[1])
                break;
            ++p;
        } else if (*p == '.') {
            *p = '\0';
            return p + 1;
        }
    }
    return nullptr;
}

std::size_t aud_utf16_to_display(const aud_utf16_t* text, char* dest, std::size_t size)
{
    std::size_t length = aud_utf16_strlen(text);
    bool ascii = true;
    for (std::size_t i = 0; i < length; ++i)
        ascii = ascii && text[i] < 0x80;
    if (ascii) {
        std::string narrow(text, text + length);
        return aud_strlcpy(dest, narrow.c_str(), size);
    }
    std::size_t total = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Once total reaches size, used stays on the last byte: later rounds have room for the
        // terminator only but still add to total.
        std::size_t used = total < size ? total : (size ? size - 1 : 0);
        total += static_cast<std::size_t>(aud_snprintf(size ? dest + used : nullptr,
            size ? size - used : 0, "%s%04x", i ? " " : "", text[i]));
    }
    return total;
}

std::size_t aud_utf16_to_utf8(const aud_utf16_t* text, char* dest, std::size_t size)
{
    std::size_t units = aud_utf16_strlen(text);
    std::size_t length = platform::wideToMultiByte(platform::kCodePageUtf8, text, units, nullptr, 0);
    std::string out(length, '\0');
    platform::wideToMultiByte(platform::kCodePageUtf8, text, units, out.data(), length);
    if (size == 0)
        return length;
    // When the text is cut, out[copied] is the first byte dropped, and a continuation byte there
    // means the cut splits a character. For C3 A9 with size 2 the cut moves from 1 to 0, leaving
    // an empty string, and the answer is still 2.
    std::size_t copied = length < size ? length : size - 1;
    // Never leaves half a character.
    while (copied > 0 && copied < length && (static_cast<unsigned char>(out[copied]) & 0xC0) == 0x80)
        --copied;
    std::memcpy(dest, out.data(), copied);
    dest[copied] = '\0';
    return length;
}

std::size_t aud_utf8_to_utf16(const char* text, aud_utf16_t* dest, std::size_t size)
{
    std::size_t bytes = std::strlen(text);
    std::size_t length = platform::multiByteToWide(platform::kCodePageUtf8, false, text, bytes, nullptr, 0);
    std::u16string out(length, u'\0');
    platform::multiByteToWide(platform::kCodePageUtf8, false, text, bytes, out.data(), length);
    if (size == 0)
        return length;
    // A low surrogate as the first unit dropped means its high half would stay behind; one step
    // back is enough.
    std::size_t copied = length < size ? length : size - 1;
    // Never leaves half a surrogate pair.
    if (copied > 0 && copied < length && out[copied] >= 0xDC00 && out[copied] <= 0xDFFF)
        --copied;
    std::memcpy(dest, out.data(), copied * sizeof(aud_utf16_t));
    dest[copied] = 0;
    return length;
}

std::size_t aud_strlcat_list(char* dest, std::size_t size, const char* const* parts)
{
    if (size > 0)
        dest[0] = '\0';
    std::size_t total = 0;
    for (; *parts; ++parts) {
        aud_strlcat(dest, *parts, size);
        // Summed apart because aud_strlcat counts from what dest really holds: for "abc", "def",
        // "g" and size 4 its last answer is 4, while the whole text has 7.
        total += std::strlen(*parts);
    }
    return total;
}

} // namespace dante
