#pragma once

#include "base/core/object/Types.h"
#include "ui/views/view/UViewFilter.h"

namespace Quillmark {

// Accepts the views that have any of the given view flags.
class UViewFlagFilter : public UViewFilter {
public:
    explicit UViewFlagFilter(uint32 flags)
        : m_flags(flags)
    {
    }

    bool testView(UView* view) override;

private:
    uint32 m_flags;
};

} // namespace Quillmark
