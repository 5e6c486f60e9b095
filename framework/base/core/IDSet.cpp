#include "base/core/IDSet.h"

namespace Quillmark {

IDSet::IDSet(int32 baseId, int32 growthStep)
    : BitSet(growthStep > 0 ? uint32(growthStep) : 0)
    , baseId(baseId)
    , growthStep(growthStep)
{
}

int32 IDSet::newID()
{
    int32 bit = getFirstClear();
    if (bit < 0) {
        bit = getSize();
        if (growthStep > 0)
            setSize(bit + growthStep);
    }
    set(bit);
    return baseId + bit;
}

void IDSet::releaseID(int32 id)
{
    clear(id - baseId);
}

} // namespace Quillmark
