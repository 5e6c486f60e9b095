#include "ui/controls/images/USnapScaledImage.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

USnapScaledImage::USnapScaledImage(const URect& frame, UBitmap* bitmap, int32 snapKind)
    : UImage(frame, bitmap)
    , m_scaledCopy(bitmap, DerivedBitmap::kScale)
    , m_snapKind(snapKind)
{
}

USnapScaledImage::USnapScaledImage(const USnapScaledImage& other)
    : UImage(other)
    , m_scaledCopy(other.m_scaledCopy.getSource(), DerivedBitmap::kScale)
    , m_snapKind(other.m_snapKind)
{
    m_scaledCopy.width = other.m_scaledCopy.width;
    m_scaledCopy.height = other.m_scaledCopy.height;
    m_scaledCopy.scaleMode = other.m_scaledCopy.scaleMode;
}

bool USnapScaledImage::drawBackground(const URect& update)
{
    if (!m_scaledCopy.getSource())
        return false;
    // The copy's size is its target size; a new target marks it for scaling again.
    Point target(getWidth(), getHeight());
    getTiledSize(m_snapKind, Point(m_scaledCopy.width, m_scaledCopy.height), target);
    if (target.x != m_scaledCopy.width || target.y != m_scaledCopy.height) {
        m_scaledCopy.width = target.x;
        m_scaledCopy.height = target.y;
        m_scaledCopy.made = false;
    }
    UBitmap* copy = m_scaledCopy.getBitmap();
    if (!copy)
        return false;
    UDrawPort port(this);
    drawImageTiledHorizontally(port, copy, clientArea(), update);
    return true;
}

UBitmap* USnapScaledImage::getScaledCopy()
{
    return m_scaledCopy.made ? m_scaledCopy.getBitmap() : nullptr;
}

} // namespace Quillmark
