/*
 * Sizes the splash view to its bitmap and paints that bitmap at the origin; the view's reference
 * keeps the bitmap for the draws.
 */
#include "extension/net/KIV_IdentifyView.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

using namespace Quillmark;

namespace {

URect identifyFrameOf(UBitmap* bitmap)
{
    return bitmap ? URect(0, 0, bitmap->getWidth(), bitmap->getHeight()) : URect();
}

} // namespace

KIV_IdentifyView::KIV_IdentifyView(UBitmap* bitmap)
    : UView(identifyFrameOf(bitmap), nullptr)
    , m_bitmap(bitmap)
{
}

bool KIV_IdentifyView::draw(const URect& update)
{
    // With no bitmap the frame is empty too, and the base class does the drawing.
    if (!m_bitmap)
        return UView::draw(update);
    {
        UDrawPort port(this);
        port.drawBitmapAt(m_bitmap.get(), Point(0, 0), 0);
    }
    return true;
}
