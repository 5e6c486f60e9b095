/*
 * Copies the name into a zero-filled array whose last unit stays the terminator.
 */
#include "base/objects/files/NamedId.h"

namespace Quillmark {

NamedId::NamedId(int32 id, const char16* name)
    : m_id(id)
{
    for (int32 i = 0; name && i < kMaxNameLength && name[i]; ++i)
        m_name[i] = name[i];
}

} // namespace Quillmark
