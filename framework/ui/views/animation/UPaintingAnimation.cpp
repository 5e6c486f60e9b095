/*
 * Ties an animation to the bitmap it paints by registering as its painter, so that the bitmap's
 * drawing reaches the subclass's draw.
 */
#include "ui/views/animation/UPaintingAnimation.h"

#include "ui/graphics/bitmaps/UAnimatedBitmap.h"

namespace Quillmark {

UPaintingAnimation::UPaintingAnimation(CmObject* target, UAnimatedBitmap* source, int32 interval)
    : UAnimation(target, interval)
    , m_source(source)
{
    if (m_source)
        m_source->setPainter(this);
}

UPaintingAnimation::UPaintingAnimation(const UPaintingAnimation& other)
    : UAnimation(other)
    , IBitmapPainter()
    , m_source(other.m_source)
{
}

UPaintingAnimation::~UPaintingAnimation()
{
    // Another animation may have become the painter since, and a copy never registered, so only an
    // own registration is cleared.
    if (m_source && m_source->getPainter() == this)
        m_source->setPainter(nullptr);
}

bool UPaintingAnimation::draw(UBitmap&, UDrawDevice& device, const Rect& source, const Rect& destination, int16)
{
    return draw(device, source, destination);
}

} // namespace Quillmark
