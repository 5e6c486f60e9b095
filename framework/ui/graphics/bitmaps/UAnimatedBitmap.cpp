/*
 * Offers each draw to the painter first and falls back to the wrapped bitmap when no painter is
 * set or it answers false.
 */
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"

#include "ui/graphics/bitmaps/IBitmapPainter.h"

namespace Quillmark {

UAnimatedBitmap::UAnimatedBitmap(UBitmap* delegate)
    : UDelegatedBitmap(delegate)
{
}

UAnimatedBitmap::UAnimatedBitmap(const UAnimatedBitmap& other)
    : UDelegatedBitmap(other.getDelegate())
    , m_painter(other.m_painter)
{
    // The base constructor receives only the delegate, so opacity is carried over here.
    setOpacity(other.getOpacity());
}

bool UAnimatedBitmap::draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode)
{
    if (m_painter && m_painter->draw(*this, device, source, destination, mode))
        return true;
    return UDelegatedBitmap::draw(device, source, destination, mode);
}

} // namespace Quillmark
