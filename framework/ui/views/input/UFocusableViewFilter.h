#pragma once

#include "ui/views/view/UViewFilter.h"

namespace Quillmark {

// Accepts the views that take the keyboard focus and are enabled (UView::canTakeFocus).
class UFocusableViewFilter : public UViewFilter {
public:
    bool testView(UView* view) override;
};

} // namespace Quillmark
