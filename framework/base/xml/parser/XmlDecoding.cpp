#include "base/xml/parser/XmlDecoding.h"

#include "base/core/string/CharClasses.h"
#include "base/xml/parser/XmlEntityTable.h"

#include <cstring>

namespace Quillmark {
namespace {

constexpr uint32 kMaxReferenceLength = 10;

int32 digitValue(char8 c, uint32 base)
{
    if (base == 16)
        return hexDigitValue(c);
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The low byte of a number of at least one digit; 0 when a character is not a digit.
uint8 decodeNumber(const char8* digits, uint32 length, uint32 base)
{
    if (length == 0)
        return 0;
    uint8 value = 0;
    for (uint32 i = 0; i < length; ++i) {
        int32 digit = digitValue(digits[i], base);
        if (digit < 0)
            return 0;
        value = static_cast<uint8>(value * base + digit);
    }
    return value;
}

// Where the reference that starts at text[0] == '&' ends (its ';'), looking no further
// than limit characters of its name; null when there is none.
const char8* findReferenceEnd(const char8* text, const char8* end, uint32 limit)
{
    for (const char8* p = text + 1; p < end && uint32(p - text - 1) <= limit; ++p) {
        if (*p == ';')
            return p;
        if (*p == '&' || isMarkupBlank(*p) || isMarkupLineBreak(*p))
            return nullptr;
    }
    return nullptr;
}

} // namespace

uint8 decodeEntity(const char8* entity, uint32 length, bool macRoman)
{
    if (length >= 2 && entity[0] == '#' && (entity[1] == 'x' || entity[1] == 'X'))
        return decodeNumber(entity + 2, length - 2, 16);
    if (length >= 1 && entity[0] == '#')
        return decodeNumber(entity + 1, length - 1, 10);
    for (const XmlEntity& row : XmlEntityTable) {
        if (std::strlen(row.name) == length && std::memcmp(row.name, entity, length) == 0)
            return macRoman ? row.macRoman : row.character;
    }
    return 0;
}

int32 decodeEntities(char8* text, bool& highChar, bool macRoman)
{
    char8* end = text + std::strlen(text);
    // The text before the first "&" stays where it is; after it, the runs between
    // references move down over what the decoded references freed.
    auto* p = static_cast<char8*>(std::memchr(text, '&', size_t(end - text)));
    if (!p)
        return int32(end - text);
    char8* out = p;
    while (p < end) {
        const char8* semicolon = findReferenceEnd(p, end, UINT32_MAX);
        uint8 c = semicolon ? decodeEntity(p + 1, uint32(semicolon - p - 1), macRoman) : 0;
        char8* run = p;
        if (c != 0) {
            highChar = highChar || c >= 0x80;
            *out++ = static_cast<char8>(c);
            run = const_cast<char8*>(semicolon) + 1;
        }
        // Up to the next "&"; an "&" that decodes to nothing is copied as text.
        char8* next = c != 0 ? run : run + 1;
        next = next < end ? static_cast<char8*>(std::memchr(next, '&', size_t(end - next))) : nullptr;
        if (!next)
            next = end;
        std::memmove(out, run, size_t(next - run));
        out += next - run;
        p = next;
    }
    *out = 0;
    return int32(out - text);
}

int32 normalizeXmlText(int32 flags, const char8* text, int32 length, char8* out)
{
    const char8* end = text + length;
    char8* start = out;
    bool lineStart = true;
    for (const char8* p = text; p < end;) {
        char8 c = *p;
        if (lineStart && isMarkupBlank(c)) {
            ++p;
            continue;
        }
        if (isMarkupLineBreak(c)) {
            p += (p + 1 < end && isMarkupLineBreak(p[1])) ? 2 : 1;
            *out++ = (flags & 0x1) ? ' ' : '\n';
            lineStart = true;
            continue;
        }
        lineStart = false;
        const char8* semicolon = (flags & 0x2) && c == '&' ? findReferenceEnd(p, end, kMaxReferenceLength) : nullptr;
        uint8 decoded = semicolon ? decodeEntity(p + 1, uint32(semicolon - p - 1), false) : 0;
        if (decoded == 0) {
            *out++ = *p++;
            continue;
        }
        *out++ = static_cast<char8>(decoded);
        p = semicolon + 1;
    }
    return int32(out - start);
}

} // namespace Quillmark
