#pragma once

#include "base/core/object/Types.h"

// Classes and case of single characters, and conversion of terminated text between code
// pages into caller buffers. 8-bit classes are those of the C locale (ASCII only); UTF-16
// classes are the Unicode character types. The 8-bit tests that parsers ask of every
// character are inline.
namespace Quillmark {

char8 charToLower8(char8 c);
char8 charToUpper8(char8 c);
char16 charToLower16(char16 c);
char16 charToUpper16(char16 c);

// Characters without case (digits, punctuation) are both lower and upper case.
bool isCharLower8(char8 c);
bool isCharUpper8(char8 c);
bool isCharLower16(char16 c);
bool isCharUpper16(char16 c);

inline bool isCharSpace8(char8 c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// The blanks of UTF-16 text: 0x20, 0xA0, 0x2002-0x200B, 0x202F, 0x205F, 0x3000; tab and
// line ends are not among them.
bool isCharSpace16(char16 c);
// White space of the wide-character class, tab and line ends included.
bool isCharWhiteSpace16(char16 c);
inline bool isCharAlpha8(char8 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isCharAlpha16(char16 c);
bool isCharAlphaNum8(char8 c);
bool isCharAlphaNum16(char16 c);
inline bool isCharDigit8(char8 c)
{
    return c >= '0' && c <= '9';
}
bool isCharDigit16(char16 c);
bool isCharAscii8(char8 c);
bool isCharAscii16(char16 c);

// The value of one hexadecimal digit (either case), or -1 for any other character.
inline int32 hexDigitValue(char8 c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Converts a terminated text with its terminator into a buffer of bufferSize units.
// Answers the units written, terminator included; 0 when the text is not valid in the
// code page or the buffer is too small. A null buffer only measures.
int32 multiByteToWide(char16* buffer, const char8* text, int32 bufferSize, uint32 codePage);
// The same towards a code page; characters it cannot hold become '?'.
int32 wideToMultiByte(char8* buffer, const char16* text, int32 bufferSize, uint32 codePage);

} // namespace Quillmark
