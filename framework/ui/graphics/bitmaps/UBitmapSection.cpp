/*
 * Presents a rectangle of another bitmap by shifting coordinates before the base class forwards
 * the call. copyFrom shifts its destination, while copyRegion and draw shift their source, because
 * those are the rectangles given relative to the section. Nothing is cached, so changes to the
 * delegate's pixels show through.
 */
#include "ui/graphics/bitmaps/UBitmapSection.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {

UBitmapSection::UBitmapSection(UBitmap* bitmap, const URect& section)
    : UDelegatedBitmap(bitmap)
    , m_section(section)
{
}

CmObject* UBitmapSection::clone() const
{
    auto* copy = new UBitmapSection(getDelegate(), URect(m_section));
    // The constructor took over the delegate's opacity, which the section may have replaced since.
    copy->setOpacity(getOpacity());
    return copy;
}

Rect UBitmapSection::toDelegate(const Rect& rect) const
{
    // With a section at left 10, top 20, (0, 0, 5, 5) becomes (10, 20, 15, 25); no clipping to the
    // section happens here.
    return Rect(rect.left + m_section.left, rect.top + m_section.top, rect.right + m_section.left, rect.bottom + m_section.top);
}

bool UBitmapSection::copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode)
{
    return UDelegatedBitmap::copyFrom(source, sourceRect, toDelegate(destination), mode);
}

UBitmap* UBitmapSection::copyRegion(const Rect& rect)
{
    return UDelegatedBitmap::copyRegion(toDelegate(rect));
}

bool UBitmapSection::draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode)
{
    Rect moved = toDelegate(source);
    bool sameSize = moved.right - moved.left == destination.right - destination.left && moved.bottom - moved.top == destination.bottom - destination.top;
    if (sameSize)
        return UDelegatedBitmap::draw(device, moved, destination, mode);
    UBitmap* extracted = UDelegatedBitmap::copyRegion(moved);
    if (!extracted)
        return false;
    OPtr<UBitmap> region = adoptRef(extracted);
    Rect whole(0, 0, region->getWidth(), region->getHeight());
    return region->draw(device, whole, destination, mode);
}

} // namespace Quillmark
