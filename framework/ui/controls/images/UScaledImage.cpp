#include "ui/controls/images/UScaledImage.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

UScaledImage::UScaledImage(const URect& frame, UBitmap* bitmap, int32 type)
    : UImage(frame, bitmap)
    , m_flags(static_cast<int32>(uint32(type) & 0xFFFF0000u))
{
}

bool UScaledImage::drawBackground(const URect&)
{
    UBitmap* bitmap = getBitmap();
    if (!bitmap)
        return false;
    UDrawPort port(this);
    if (m_flags & kKeepAspect)
        drawImageKeepAspect(port, bitmap, clientArea(), false);
    else
        port.drawBitmap(bitmap, Rect(0, 0, bitmap->getWidth(), bitmap->getHeight()), clientArea(), getDrawMode());
    return true;
}

void UScaledImage::onSize(const URect& oldClient)
{
    invalidate();
    UImage::onSize(oldClient);
}

} // namespace Quillmark
