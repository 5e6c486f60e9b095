#include "base/core/templates/IDSet.h"

namespace Quillmark {

IDSet::IDSet(int32 baseId, int32 growthStep)
    : BitSet(growthStep > 0 ? uint32(growthStep) : 0)
    , m_baseId(baseId)
    , m_growthStep(growthStep)
{
}

int32 IDSet::newID()
{
    int32 bit = getFirstClear();
    if (bit < 0) {
        bit = getSize();
        if (m_growthStep > 0)
            setSize(bit + m_growthStep);
    }
    set(bit);
    return m_baseId + bit;
}

void IDSet::releaseID(int32 id)
{
    clear(id - m_baseId);
}

} // namespace Quillmark
