#pragma once

#include "base/core/runtime/UProgressContext.h"

namespace Quillmark {

// The progress of one part of a longer operation: values count on from the outer value at
// the part's start; scale and cancellation are the outer context's.
class NestedProgress : public UProgressContext {
public:
    NestedProgress(UProgressContext& outer, int64 base)
        : m_outer(outer)
        , m_base(base)
    {
        setScale(outer.getScale());
        setCancelFlag(outer.getCancelFlag());
    }
    void setValue(int64 value) override { m_outer.setValue(m_base + value); }

private:
    UProgressContext& m_outer;
    int64 m_base;
};

} // namespace Quillmark
