#include "ui/tree/tools/GSelectToolDragModifiers.h"

namespace Quillmark {

GSelectToolDragModifiers::GSelectToolDragModifiers(int32 copy, int32 sharedCopy, int32 constraint)
    : m_copy(copy)
    , m_sharedCopy(sharedCopy)
    , m_constraint(constraint)
{
}

bool GSelectToolDragModifiers::isCopy(int32 modifiers) const
{
    return (m_copy & modifiers) != 0 || (m_sharedCopy & modifiers) != 0;
}

bool GSelectToolDragModifiers::isConstrained(int32 modifiers) const
{
    return m_constraint != 0 && (m_constraint & modifiers) == m_constraint;
}

} // namespace Quillmark
