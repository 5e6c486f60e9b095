#pragma once

#include <cstddef>

// Bounded text helpers of the stack: every copy stops at the destination's size and
// terminates, and answers the length the complete result would have.
namespace dante {

using aud_utf16_t = char16_t;

// Copies at most size - 1 bytes and terminates (nothing for size 0); answers strlen(src).
std::size_t aud_strlcpy(char* dest, const char* src, std::size_t size);
// Appends src within size; when dest holds no terminator within size nothing is written.
// Answers the length the whole result would have.
std::size_t aud_strlcat(char* dest, const char* src, std::size_t size);
// aud_strlcpy for UTF-16 text, in 16-bit units.
std::size_t aud_utf16_strlcpy(aud_utf16_t* dest, const aud_utf16_t* src, std::size_t size);
std::size_t aud_utf16_strlen(const aud_utf16_t* text);

// Compares with ASCII letters lower-cased; the sign as strcmp's.
int aud_strcasecmp(const char* a, const char* b);
// Equality ignoring ASCII case; two null pointers are equal, one is not.
bool aud_strcaseeq(const char* a, const char* b);

// 1 to 31 letters, digits or "-", beginning and ending with a letter or digit.
bool aud_is_valid_host_label(const char* label, std::size_t length);
// Cuts name at its first "." that no "\" escapes and answers what follows the dot; null
// when there is no such dot (name is left whole).
char* aud_split_first_label(char* name);

// UTF-16 text for display: pure ASCII narrowed, anything else as the code units in hex
// ("%04x" each, separated by spaces). Answers the full length.
std::size_t aud_utf16_to_display(const aud_utf16_t* text, char* dest, std::size_t size);
// UTF-16 to UTF-8 and back, bounded by the destination size in bytes or units including
// the terminator; answers the full length of the converted text.
std::size_t aud_utf16_to_utf8(const aud_utf16_t* text, char* dest, std::size_t size);
std::size_t aud_utf8_to_utf16(const char* text, aud_utf16_t* dest, std::size_t size);

// Concatenates a null-terminated list of strings into dest (size bytes); answers the
// length the whole result would have.
std::size_t aud_strlcat_list(char* dest, std::size_t size, const char* const* parts);

} // namespace dante
