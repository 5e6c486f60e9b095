#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UIViewElement;
class UView;
class ViewBuildContext;

// The builders of the display kinds in the kinds table: list boxes, matrix views,
// progress bars, scroll displays, level scales and bitmap displays. Each makes its element's view over the value the
// element binds, or null when the kind's rules make none.
class DisplayViewBuilders {
public:
    // The controller's own view, else a list box.
    static OPtr<UView> buildListBox(UIViewElement& element, ViewBuildContext& context);
    // Over a matrix value: the matrix view of the value's definition with the columns of
    // the element's "columns" child, coloured by the element's properties; else the
    // controller's own view.
    static OPtr<UView> buildMatrix(UIViewElement& element, ViewBuildContext& context);
    // The scheme's progress bar.
    static OPtr<UView> buildProgressBar(UIViewElement& element, ViewBuildContext& context);
    // A scroll display of the element's value with the mode value "modeval" names, in the
    // skin's bitmap font "bitmapfont" when there is one, else in the element's font;
    // "step", "distance" and "rate" other than 0 replace the display's own.
    static OPtr<UView> buildScrollDisplay(UIViewElement& element, ViewBuildContext& context);
    // A level scale of the element's value with the controller's value "maximum" names as
    // its peak: drawn from the skin's bitmaps "bitmap" and "background" when both are
    // there, else drawn by the scale itself; its step is "segmentsize".
    static OPtr<UView> buildBitmapScale(UIViewElement& element, ViewBuildContext& context);
    // A bitmap display of the element's value in the strip "bitmap" with the overlays
    // "icon" and "icon2"; null without the strip.
    static OPtr<UView> buildBitmapDisplay(UIViewElement& element, ViewBuildContext& context);
};

} // namespace Quillmark
