#pragma once

#include <cstddef>

// Code page 932 (Japanese, Shift-JIS with its Windows extensions) to UTF-16, through the C
// library's converter; used by multiByteToWide.
namespace platform {

// As multiByteToWide: the number of units written or needed, 0 when out is too small or,
// with failOnInvalid, for bytes that are not valid (otherwise each becomes U+FFFD).
std::size_t japaneseToWide(bool failOnInvalid, const char* text, std::size_t size, char16_t* out, std::size_t outSize);

} // namespace platform
