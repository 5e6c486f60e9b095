#pragma once

#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

// Accepts views that have a tip key (an automatic one included) or, asked for any tip,
// also views with a tooltip.
class TipViewFilter final : public CmObjectFilter {
public:
    explicit TipViewFilter(bool anyTip)
        : m_anyTip(anyTip)
    {
    }
    bool matches(CmObject* item) override;

private:
    bool m_anyTip;
};

} // namespace Quillmark
