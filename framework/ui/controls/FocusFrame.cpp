#include "ui/controls/FocusFrame.h"

#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

void drawFocusFrame(UDrawPort& port, const Rect& box)
{
    UPen pen(UColor(0xFF000000));
    pen.setStyle(UPen::kDotted);
    port.setPen(pen);
    port.moveTo(Point(box.left, box.top));
    port.lineTo(Point(box.right, box.top));
    port.lineTo(Point(box.right, box.bottom));
    port.lineTo(Point(box.left, box.bottom));
    port.lineTo(Point(box.left, box.top));
}

} // namespace Quillmark
