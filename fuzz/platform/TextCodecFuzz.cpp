// Text conversion to UTF-16: the input as UTF-8 and as the ANSI code page, leniently and
// strictly, measured and written, each compared with a plain decoder of one character at a
// time, and the first NUL byte it tells with a plain search. The input is also converted from
// every start up to 64 bytes in, so that its bytes fall at every place of the converter's
// blocks and chunks.
#include "platform/locale/TextCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The well-formed sequence at text (its length and code point), 0 for anything else.
std::size_t plainUtf8Character(const unsigned char* text, std::size_t size, char32_t& codePoint)
{
    unsigned char lead = text[0];
    std::size_t length = 0;
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || size < length)
        return 0;
    codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (text[i] & 0x3F);
    }
    const char32_t minimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum[length] || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

std::u16string plainUtf8(const unsigned char* text, std::size_t size)
{
    std::u16string units;
    for (std::size_t i = 0; i < size;) {
        char32_t codePoint = 0;
        std::size_t length = plainUtf8Character(text + i, size - i, codePoint);
        if (length == 0) {
            units += kReplacement;
            ++i;
        } else if (codePoint < 0x10000) {
            units += static_cast<char16_t>(codePoint);
            i += length;
        } else {
            units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
            i += length;
        }
    }
    return units;
}

std::u16string plainAnsi(const unsigned char* text, std::size_t size)
{
    std::u16string units;
    for (std::size_t i = 0; i < size; ++i) {
        char16_t unit;
        units += platform::ansiCharToWide(static_cast<char>(text[i]), unit) ? unit : kReplacement;
    }
    return units;
}

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void compare(std::uint32_t codePage, const unsigned char* bytes, std::size_t size, const std::u16string& expected)
{
    auto text = reinterpret_cast<const char*>(bytes);
    bool valid = expected.find(kReplacement) == std::u16string::npos;
    check(platform::multiByteToWide(codePage, false, text, size, nullptr, 0) == expected.size());
    std::u16string out(size + 64, u'\0');
    std::size_t firstNul = 0;
    check(platform::multiByteToWide(codePage, false, text, size, out.data(), out.size(), &firstNul) == expected.size());
    check(out.compare(0, expected.size(), expected) == 0);
    check(size == 0 || firstNul == static_cast<std::size_t>(std::find(bytes, bytes + size, 0) - bytes));
    std::size_t strict = platform::multiByteToWide(codePage, true, text, size, out.data(), out.size());
    check(strict == (valid ? expected.size() : 0));
    if (!expected.empty())
        check(platform::multiByteToWide(codePage, false, text, size, out.data(), expected.size() - 1) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t start = 0; start < size && start < 64; ++start) {
        compare(platform::kCodePageUtf8, data + start, size - start, plainUtf8(data + start, size - start));
        compare(platform::kCodePageAnsi, data + start, size - start, plainAnsi(data + start, size - start));
    }
    return 0;
}
