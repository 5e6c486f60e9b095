#include "base/presets/PresetNameCheck.h"

namespace Quillmark {

namespace {

constexpr char16 kFirstPrintable = 0x20;
constexpr char16 kDelete = 0x7F;
// The C1 controls, U+0080 to U+009F.
constexpr char16 kFirstC1Control = 0x80;
constexpr char16 kLastC1Control = 0x9F;

bool isRefusedCharacter(char16 c)
{
    return c < kFirstPrintable || c == kDelete || (c >= kFirstC1Control && c <= kLastC1Control) || c == u'/'
        || c == u'\\';
}

// A name holds no separator, so it is one component: the parent step only as a whole.
bool isParentStep(const char16* name)
{
    return name[0] == u'.' && name[1] == u'.' && name[2] == 0;
}

} // namespace

bool isAcceptablePresetName(const char16* name)
{
    if (!name || !*name || isParentStep(name))
        return false;
    for (const char16* c = name; *c; ++c) {
        if (isRefusedCharacter(*c))
            return false;
    }
    return true;
}

} // namespace Quillmark
