#pragma once

#include "base/core/runtime/UProgressContext.h"

namespace Quillmark {

// The progress of one part of a longer operation: positions count on from the outer
// position at the part's start; scale and cancellation are the outer context's.
class NestedProgress : public UProgressContext {
public:
    NestedProgress(UProgressContext& outer, int32 base)
        : m_outer(outer)
        , m_base(base)
    {
        setScale(outer.getScale());
        setCancelFlag(outer.getCancelFlag());
    }
    void setPosition(int32 value) override { m_outer.setPosition(m_base + value); }
    int32 getPosition() const override { return m_outer.getPosition() - m_base; }

private:
    UProgressContext& m_outer;
    int32 m_base;
};

} // namespace Quillmark
