#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "platform/locale/TextCodec.h"

// Helpers shared by the string implementation files: lengths of terminated text and the
// conversion of single characters between the ANSI code page and UTF-16.
namespace Quillmark {

// Whether a conversion to UTF-16 fails on bytes not valid in a code page; a module whose
// texts must never be refused has them replaced instead (String::setLenientConversion).
inline bool failOnInvalidText()
{
    return !String::isLenientConversion();
}

// Length of a terminated text (0 for null), counting at most limit units when limit >= 0.
template<typename Unit>
int32 terminatedLength(const Unit* text, int32 limit = -1)
{
    if (!text)
        return 0;
    int32 length = 0;
    while ((limit < 0 || length < limit) && text[length])
        ++length;
    return length;
}

// One 8-bit character of the ANSI code page as a UTF-16 unit.
inline bool widenChar(char8 c, char16& unit)
{
    if (platform::ansiCharToWide(c, unit))
        return true;
    if (failOnInvalidText())
        return false;
    unit = 0xFFFD;
    return true;
}

// One UTF-16 unit as a single ANSI byte; false when the code page has no byte for it.
inline bool narrowChar(char16 unit, char8& c)
{
    return platform::wideCharToAnsi(unit, c);
}

} // namespace Quillmark
