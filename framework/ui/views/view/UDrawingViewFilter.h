#pragma once

#include "ui/views/view/UViewFilter.h"

namespace Quillmark {

// Accepts the views that show something of their own where they stand: platform controls and
// views without subviews. A view with subviews counts as a container, which shows no more
// than its subviews do (an alternate view whose shown alternative lies elsewhere shows nothing).
class UDrawingViewFilter : public UViewFilter {
public:
    bool testView(UView* view) override;
};

} // namespace Quillmark
