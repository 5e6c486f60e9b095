#include "base/presets/PresetNameCheck.h"

namespace Quillmark {

namespace {

constexpr char16 kFirstPrintable = 0x20;
constexpr char16 kDelete = 0x7F;

bool isRefusedCharacter(char16 c)
{
    return c < kFirstPrintable || c == kDelete || c == u'/' || c == u'\\';
}

} // namespace

bool isAcceptablePresetName(const char16* name)
{
    if (!name || !*name)
        return false;
    for (const char16* c = name; *c; ++c) {
        if (isRefusedCharacter(*c) || (c[0] == u'.' && c[1] == u'.'))
            return false;
    }
    return true;
}

} // namespace Quillmark
