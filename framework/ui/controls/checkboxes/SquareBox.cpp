/*
 * Draws the box in two layers, the frame and then the mark, both through the control's scheme;
 * without a scheme nothing is drawn.
 */
#include "ui/controls/checkboxes/SquareBox.h"

#include "ui/controls/checkboxes/UCheckBoxBase.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

void drawSquareBox(UCheckBoxBase& control, UDrawPort& port, const URect& box, SquareMark mark)
{
    UScheme* scheme = control.getScheme();
    if (!scheme)
        return;
    bool sunken = !control.isValueEnabled() || control.hasFlags(UView::kPressed);
    scheme->drawFrame(port, box, sunken ? UScheme::kFrameDialog : UScheme::kFrameDataField, nullptr);
    if (!control.isOn())
        return;
    // Across a box from 0 to 13 the mark gets 3 to 10, which is 7 pixels.
    URect inner(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
    const UColor& color = scheme->getColor(UScheme::kDataFieldFore);
    if (mark == SquareMark::kCheck)
        scheme->drawCheckMark(port, inner, color);
    else
        scheme->drawCross(port, inner, color);
}

} // namespace Quillmark
