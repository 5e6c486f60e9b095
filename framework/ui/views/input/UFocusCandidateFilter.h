#pragma once

#include "base/core/object/Types.h"
#include "ui/views/view/UViewFilter.h"

namespace Quillmark {

// Accepts the views that keyboard navigation may focus (UView::isFocusable with the
// navigation mode as its options).
class UFocusCandidateFilter : public UViewFilter {
public:
    explicit UFocusCandidateFilter(uint32 mode)
        : m_mode(mode)
    {
    }

    bool testView(UView* view) override;

private:
    uint32 m_mode;
};

} // namespace Quillmark
