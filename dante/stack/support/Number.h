#pragma once

#include "dante/stack/support/Error.h"

#include <cstdint>

// Number parsing of the stack: base 2 to 36 (0 chooses from the prefix: "0x" hex, "0"
// octal, else decimal), leading white space and a sign, "0x"/"0X" allowed in base 16.
// On overflow the result is the limit and RANGE is answered; without digits INVALIDDATA
// and *end is text. end, when given, is set to the first character not taken.
namespace dante {

aud_error_t aud_parse_u64(const char* text, int base, std::uint64_t* value, const char** end);
aud_error_t aud_parse_s64(const char* text, int base, std::int64_t* value, const char** end);

// The value of one hexadecimal digit (either case), or -1 for any other character.
int aud_hex_digit(char c);
// The byte that the two hexadecimal digits at p write, or -1 when either is no digit;
// p[1] is read only when p[0] is one.
int aud_hex_pair(const char* p);

} // namespace dante
