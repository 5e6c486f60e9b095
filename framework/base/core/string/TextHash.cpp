#include "base/core/string/TextHash.h"

namespace Quillmark {
namespace {

template<typename Unit, typename Value>
uint32 hashUnits(const Unit* text, uint32 size)
{
    if (!text || size == 0)
        return 0;
    uint32 h = 0;
    for (; *text; ++text)
        h = (h * 64 + static_cast<uint32>(static_cast<Value>(*text))) % size;
    return h;
}

} // namespace

uint32 hashString8(const char8* text, uint32 size)
{
    return hashUnits<char8, int8>(text, size);
}

uint32 hashString16(const char16* text, uint32 size)
{
    return hashUnits<char16, uint16>(text, size);
}

} // namespace Quillmark
