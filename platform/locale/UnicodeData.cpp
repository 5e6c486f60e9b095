#include "platform/locale/UnicodeData.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

struct CharRange {
    char16_t first;
    char16_t last;
};

struct CharMapping {
    char16_t from;
    char16_t to;
};

struct CharComposition {
    char16_t first;
    char16_t second;
    char16_t composite;
};

#include "platform/locale/UnicodeTables.inc"

template<std::size_t N>
bool inRanges(const CharRange (&table)[N], char16_t unit)
{
    auto it = std::upper_bound(std::begin(table), std::end(table), unit,
        [](char16_t u, const CharRange& r) { return u < r.first; });
    return it != std::begin(table) && unit <= std::prev(it)->last;
}

template<std::size_t N>
char16_t mapped(const CharMapping (&table)[N], char16_t unit)
{
    auto it = std::lower_bound(std::begin(table), std::end(table), unit,
        [](const CharMapping& m, char16_t u) { return m.from < u; });
    if (it == std::end(table) || it->from != unit)
        return unit;
    return it->to;
}

// The precomposed form of the pair, or 0 when there is none.
char16_t composed(char16_t first, char16_t second)
{
    auto it = std::lower_bound(std::begin(kCompositions), std::end(kCompositions), first,
        [second](const CharComposition& c, char16_t f) {
            return c.first < f || (c.first == f && c.second < second);
        });
    if (it == std::end(kCompositions) || it->first != first || it->second != second)
        return 0;
    return it->composite;
}

} // namespace

bool isLetterUnit(char16_t unit)
{
    return inRanges(kLetterRanges, unit);
}

bool isDecimalDigitUnit(char16_t unit)
{
    return inRanges(kDigitRanges, unit);
}

bool isSpaceUnit(char16_t unit)
{
    switch (unit) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

char16_t lowerUnit(char16_t unit)
{
    // The one capital whose full lower case is two characters: its simple mapping.
    if (unit == 0x0130)
        return u'i';
    return mapped(kToLower, unit);
}

char16_t upperUnit(char16_t unit)
{
    return mapped(kToUpper, unit);
}

std::size_t precompose(const char16_t* text, std::size_t size, char16_t* out, std::size_t outSize)
{
    std::size_t length = 0;
    char16_t last = 0;
    for (std::size_t i = 0; i < size; ++i) {
        char16_t unit = text[i];
        if (length > 0) {
            if (char16_t composite = composed(last, unit)) {
                last = composite;
                if (out && length <= outSize)
                    out[length - 1] = composite;
                continue;
            }
        }
        last = unit;
        if (out && length < outSize)
            out[length] = unit;
        ++length;
    }
    return length;
}

} // namespace platform
