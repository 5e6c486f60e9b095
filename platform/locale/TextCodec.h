#pragma once

#include <cstddef>
#include <cstdint>

// Conversion between 8-bit code pages and UTF-16. The system's ANSI code page is fixed to
// Windows-1252, so text written by the system on Windows reads back the same here.
namespace platform {

constexpr std::uint32_t kCodePageAnsi = 0;
constexpr std::uint32_t kCodePageWindows1252 = 1252;
// Japanese (Shift-JIS with the Windows extensions); only read into UTF-16.
constexpr std::uint32_t kCodePageJapanese = 932;
constexpr std::uint32_t kCodePageUtf8 = 65001;

// The character written for UTF-16 text that a code page cannot hold.
constexpr char kDefaultChar = '?';
// No code page writes more bytes than this for one UTF-16 unit.
constexpr std::size_t kMaxBytesPerUnit = 3;

// Converts size bytes of text to UTF-16 (a terminator is converted like any character
// when size counts it). With a null out it only measures. Answers the number of units
// written or needed; 0 for an unknown code page, an out of fewer than the needed units,
// or, when failOnInvalid is set, bytes that are not valid in the code page (otherwise
// each invalid byte or sequence becomes U+FFFD). With a nonzero answer, firstNul (when given)
// receives the index of the text's first NUL byte, size when it has none.
std::size_t multiByteToWide(std::uint32_t codePage, bool failOnInvalid, const char* text,
    std::size_t size, char16_t* out, std::size_t outSize, std::size_t* firstNul = nullptr);

// Converts size UTF-16 units to the code page; units the code page cannot hold become
// kDefaultChar (unpaired surrogates become U+FFFD in UTF-8). Answers the number of
// bytes written or needed; 0 for an unknown code page or an out that is too small.
std::size_t wideToMultiByte(std::uint32_t codePage, const char16_t* text, std::size_t size,
    char* out, std::size_t outSize);

// One ANSI character to its UTF-16 unit; false for a byte the code page leaves undefined.
bool ansiCharToWide(char c, char16_t& unit);
// One UTF-16 unit to its ANSI character; false when the code page has no byte for it.
bool wideCharToAnsi(char16_t unit, char& c);

// The case of one ANSI character, mapped through its UTF-16 unit; characters without the
// other case in the code page are returned as they are.
char lowerAnsiChar(char c);
char upperAnsiChar(char c);

} // namespace platform
