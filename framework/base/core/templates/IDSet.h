#pragma once

#include "base/core/templates/BitSet.h"

namespace Quillmark {

// Hands out small integer ids from a base id upwards, reusing the lowest released one.
// Bit n stands for the id base + n; the set grows by the growth step when every id is
// taken.
class IDSet : public BitSet {
public:
    IDSet(int32 baseId, int32 growthStep);

    int32 newID();
    void releaseID(int32 id);

private:
    int32 m_baseId;
    int32 m_growthStep;
};

} // namespace Quillmark
