#pragma once

#include "base/core/string/String.h"
#include "ui/tree/manipulators/IFeedbackDrawer.h"

namespace Quillmark {

// A drawer of a text label beside the point (in window coordinates), framed on white; a concrete
// drawer supplies the text. The reported area is the label inflated by kDirtyMargin.
class TextFeedbackDrawer : public IFeedbackDrawer {
public:
    static constexpr int32 kOffsetX = 5;
    static constexpr int32 kOffsetY = 3;
    static constexpr int32 kMarginX = 5;
    static constexpr int32 kMarginY = 2;
    static constexpr int32 kDirtyMargin = 8;
    // The scheme font of the label.
    static constexpr int32 kFont = 5;

    bool drawFeedback(GViewer* viewer, const UPoint& point, UDrawPort& port, URect& drawn) override;
    // False: no label at this point.
    virtual bool getFeedbackText(GViewer* viewer, const UPoint& point, String& text) = 0;
};

} // namespace Quillmark
