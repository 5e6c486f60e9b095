#include "ui/application/popups/UDragImageWindow.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

UDragImageWindow::UDragImageWindow(const URect& screenFrame, UBitmap* image)
    : UPopupWindow(&screenFrame, kNoActivate | kTopmost, nullptr)
    , m_image(image)
{
    setPopupFlags(kMayLeaveScreen, true);
}

UDragImageWindow::UDragImageWindow(const UDragImageWindow& other)
    : UPopupWindow(other)
    , m_image(other.m_image)
{
}

bool UDragImageWindow::paint(const URect&)
{
    if (m_image) {
        UDrawPort port(this);
        port.drawBitmapAt(m_image, Point(0, 0), 0);
    }
    return true;
}

} // namespace Quillmark
