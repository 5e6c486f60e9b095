#pragma once

#include <cstddef>

namespace platform {

// The unit that stands for text that does not convert: U+FFFD, the replacement character.
inline constexpr char16_t kReplacementUnit = 0xFFFD;

// Character types and case of single UTF-16 units, as the system's wide-character
// services answer them; units outside every table belong to no class and have no case.
bool isLetterUnit(char16_t unit);
bool isDecimalDigitUnit(char16_t unit);
// White space of the wide-character class: the Unicode white-space units of the plane.
bool isSpaceUnit(char16_t unit);
char16_t lowerUnit(char16_t unit);
char16_t upperUnit(char16_t unit);

// Folds text to precomposed characters: a character followed by a combining character
// that has a precomposed form becomes that form. Writes at most outSize units to out
// (nothing when out is null) and returns the length of the folded text.
std::size_t precompose(const char16_t* text, std::size_t size, char16_t* out, std::size_t outSize);

} // namespace platform
