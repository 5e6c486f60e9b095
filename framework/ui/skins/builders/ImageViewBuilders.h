#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UIViewElement;
class UView;
class ViewBuildContext;

// The builders of the image kinds in the kinds table: images of the skin's bitmaps, the
// graphics view that a skin script draws, textures and renderings of templates. Each makes its element's view, or null when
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
    // A texture view of the skin's bitmap "bitmap" in the element's kind, alignment and
    // alpha; null without the bitmap.
    static OPtr<UView> buildTexture(UIViewElement& element, ViewBuildContext& context);
    // The view of the template "template" drawn into a bitmap, cut to "clip" and scaled
    // by "scale" percent, shown by a texture image view with "alpha"; an empty element
    // size takes the bitmap's. Null without the template or its view.
    static OPtr<UView> buildRender(UIViewElement& element, ViewBuildContext& context);
};

} // namespace Quillmark
