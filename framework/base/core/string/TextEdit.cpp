#include "base/core/string/TextEdit.h"

#include <cstring>

namespace Quillmark {
namespace {

template<typename Unit>
bool inSet(Unit c, const Unit* set)
{
    for (; *set; ++set) {
        if (*set == c)
            return true;
    }
    return false;
}

template<typename Unit, typename Test>
int32 trimUnits(Unit* text, int32 length, Test test, bool flag)
{
    int32 leading = 0;
    while (leading < length && test(text[leading]) == flag)
        ++leading;
    int32 trailing = 0;
    if (leading < length) {
        while (length - 1 - trailing > 0 && test(text[length - 1 - trailing]) == flag)
            ++trailing;
    }
    int32 newLength = length - leading - trailing;
    if (leading > 0)
        std::memmove(text, text + leading, static_cast<size_t>(newLength) * sizeof(Unit));
    text[newLength] = 0;
    return newLength;
}

// Keeps the characters for which drop answers false, in order.
template<typename Unit, typename Drop>
int32 keepUnits(Unit* text, int32 length, Drop drop)
{
    int32 kept = 0;
    for (int32 i = 0; i < length; ++i) {
        if (!drop(text[i]))
            text[kept++] = text[i];
    }
    text[kept] = 0;
    return kept;
}

template<typename Unit>
bool replaceUnits(Unit* text, int32 length, const Unit* set, Unit replacement)
{
    bool replaced = false;
    // One unit, as paths' separators are: a plain comparison the compiler vectorises.
    if (set[0] && !set[1]) {
        const Unit only = set[0];
        for (int32 i = 0; i < length; ++i) {
            const bool match = text[i] == only;
            replaced |= match;
            text[i] = match ? replacement : text[i];
        }
        return replaced;
    }
    for (int32 i = 0; i < length; ++i) {
        if (inSet(text[i], set)) {
            text[i] = replacement;
            replaced = true;
        }
    }
    return replaced;
}

} // namespace

int32 trimText8(char8* text, int32 length, CharTest8 test, bool flag)
{
    return trimUnits(text, length, test, flag);
}

int32 trimText16(char16* text, int32 length, CharTest16 test, bool flag)
{
    return trimUnits(text, length, test, flag);
}

int32 removeClassText8(char8* text, int32 length, CharTest8 test, bool flag)
{
    return keepUnits(text, length, [test, flag](char8 c) { return test(c) == flag; });
}

int32 removeClassText16(char16* text, int32 length, CharTest16 test, bool flag)
{
    return keepUnits(text, length, [test, flag](char16 c) { return test(c) == flag; });
}

int32 removeCharsInText8(char8* text, int32 length, const char8* set)
{
    return keepUnits(text, length, [set](char8 c) { return inSet(c, set); });
}

int32 removeCharsInText16(char16* text, int32 length, const char16* set)
{
    return keepUnits(text, length, [set](char16 c) { return inSet(c, set); });
}

bool replaceCharsInText8(char8* text, int32 length, const char8* set, char8 replacement)
{
    return replaceUnits(text, length, set, replacement);
}

bool replaceCharsInText16(char16* text, int32 length, const char16* set, char16 replacement)
{
    return replaceUnits(text, length, set, replacement);
}

} // namespace Quillmark
