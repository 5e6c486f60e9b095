#pragma once

#include "base/core/object/Types.h"

#include <cstdarg>

// printf-style formatting into a caller buffer of 8-bit or UTF-16 units, in the C locale.
// Conversions: d i u o x X c s p f F e E g G a A and %%, with flags, width, precision
// ('*' included) and the length modifiers hh h l ll L j z t, I32 and I64. In an 8-bit
// format %s takes 8-bit text and %ls or %S UTF-16 text; in a UTF-16 format %s and %c take
// UTF-16, %hs, %S, %hc and %C 8-bit. Text of the other width is converted with the ANSI
// code page. %n writes nothing. Answers the units written; the output is cut to
// size - 1 units and always terminated.
namespace Quillmark {

int32 formatText8(char8* buffer, int32 size, const char8* format, va_list args);
int32 formatText16(char16* buffer, int32 size, const char16* format, va_list args);

} // namespace Quillmark
