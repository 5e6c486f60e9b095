#include "base/objects/object/FPointer.h"

#include <cstdint>

namespace Quillmark {

int32 FPointer::compare(const CmObject* other) const
{
    auto mine = reinterpret_cast<std::uintptr_t>(m_pointer);
    auto theirs = reinterpret_cast<std::uintptr_t>(static_cast<const FPointer*>(other)->m_pointer);
    if (mine == theirs)
        return 0;
    return mine > theirs ? 1 : -1;
}

} // namespace Quillmark
