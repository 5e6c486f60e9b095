#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UIViewElement;
class UView;
class ViewBuildContext;

// The builders of the image kinds in the kinds table: images of the skin's bitmaps and
// the graphics view that a skin script draws. Each makes its element's view, or null when
// the kind's rules make none.
class ImageViewBuilders {
public:
    // The image of the element's bitmap showing the bitmaps of its collection, or adding
    // those of its "bitmap" properties, then following the controller's object of the
    // element's name; an animated image follows the bound value, restarts from its first
    // frame with one and takes the mode of the "animation-mode" property.
    static OPtr<UView> buildImage(UIViewElement& element, ViewBuildContext& context);
    // The graphics view of the element's script; null without such script.
    static OPtr<UView> buildGraphics(UIViewElement& element, ViewBuildContext& context);
};

} // namespace Quillmark
