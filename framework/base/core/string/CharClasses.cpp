/*
 * Answers case and class questions for single characters and converts terminated text between code
 * pages. ASCII letters are settled here by arithmetic where 8-bit case is changed; the remaining
 * characters and the Unicode classes go to the platform layer.
 */
#include "base/core/string/CharClasses.h"

#include "base/core/string/TextUnits.h"
#include "platform/locale/TextCodec.h"
#include "platform/locale/UnicodeData.h"

namespace Quillmark {

char8 charToLower8(char8 c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<char8>(c + 32);
    return platform::lowerAnsiChar(c);
}

char8 charToUpper8(char8 c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char8>(c - 32);
    return platform::upperAnsiChar(c);
}

char16 charToLower16(char16 c)
{
    return platform::lowerUnit(c);
}

char16 charToUpper16(char16 c)
{
    return platform::upperUnit(c);
}

bool isCharLower8(char8 c)
{
    // Asks whether lowering would change the character, so "7" counts as lower and as upper case
    // alike.
    return !(c >= 'A' && c <= 'Z') && platform::lowerAnsiChar(c) == c;
}

bool isCharUpper8(char8 c)
{
    return !(c >= 'a' && c <= 'z') && platform::upperAnsiChar(c) == c;
}

bool isCharLower16(char16 c)
{
    return charToLower16(c) == c;
}

bool isCharUpper16(char16 c)
{
    return charToUpper16(c) == c;
}

bool isCharSpace16(char16 c)
{
    switch (c) {
    case 0x0020:
    case 0x00A0:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // Tab and line ends land here too and are refused, being below 0x2002.
        return c >= 0x2002 && c <= 0x200B;
    }
}

bool isCharWhiteSpace16(char16 c)
{
    return platform::isSpaceUnit(c);
}

bool isCharAlpha16(char16 c)
{
    return platform::isLetterUnit(c);
}

bool isCharAlphaNum8(char8 c)
{
    return isCharAlpha8(c) || isCharDigit8(c);
}

bool isCharAlphaNum16(char16 c)
{
    return isCharAlpha16(c) || isCharDigit16(c);
}

bool isCharDigit16(char16 c)
{
    return platform::isDecimalDigitUnit(c);
}

bool isCharAscii8(char8 c)
{
    // Where char8 is signed, a byte such as 0xE9 is negative and would pass the comparison without
    // the cast.
    return static_cast<uint8>(c) < 0x80;
}

bool isCharAscii16(char16 c)
{
    return c < 0x80;
}

int32 multiByteToWide(char16* buffer, const char8* text, int32 bufferSize, uint32 codePage)
{
    // A negative size must stop here, as the cast to size_t would make it huge. A null buffer goes
    // through, for measuring.
    if (!text || bufferSize < 0)
        return 0;
    // Counting the terminator has it converted with the text: "abc" is passed as 4 units.
    size_t size = static_cast<size_t>(terminatedLength(text)) + 1;
    return static_cast<int32>(platform::multiByteToWide(codePage, failOnInvalidText(), text, size, buffer,
        static_cast<size_t>(bufferSize)));
}

int32 wideToMultiByte(char8* buffer, const char16* text, int32 bufferSize, uint32 codePage)
{
    if (!text || bufferSize < 0)
        return 0;
    size_t size = static_cast<size_t>(terminatedLength(text)) + 1;
    return static_cast<int32>(platform::wideToMultiByte(codePage, text, size, buffer, static_cast<size_t>(bufferSize)));
}

} // namespace Quillmark
