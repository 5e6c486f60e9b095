/*
 * Supplies the cross mark to the shared square box drawing, leaving state, title and input to the
 * base class.
 */
#include "ui/controls/checkboxes/UCrossBox.h"

#include "ui/controls/checkboxes/SquareBox.h"

namespace Quillmark {

UCrossBox::UCrossBox(const URect& rect, UValue* value, const char16* title)
    : UCheckBoxBase(rect, value, title)
{
    autoSize(0, 0);
}

void UCrossBox::drawBox(UDrawPort& port)
{
    drawSquareBox(*this, port, squareBox(), SquareMark::kCross);
}

} // namespace Quillmark
