/*
 * Passes sizes, image access, copying and drawing on to a delegate bitmap, and answers 0, null or
 * false while there is none. Opacity is different: it is copied from the delegate when that is set
 * and may then be changed on this object alone. The constructor and later exchanges both go
 * through setDelegate, so the two steps of taking a reference and taking the opacity stay
 * together.
 */
#include "ui/graphics/bitmaps/UDelegatedBitmap.h"

#include "ui/graphics/types/UPoint.h"

namespace Quillmark {

UDelegatedBitmap::UDelegatedBitmap(UBitmap* delegate)
{
    setDelegate(delegate);
}

CmObject* UDelegatedBitmap::clone() const
{
    auto* copy = new UDelegatedBitmap(m_delegate.get());
    // Must follow construction, which set the delegate's opacity instead.
    copy->setOpacity(getOpacity());
    return copy;
}

bool UDelegatedBitmap::isValid() const
{
    // A delegate that has no image makes this bitmap invalid too.
    return m_delegate && m_delegate->getImage();
}

Graphics::IBitmap* UDelegatedBitmap::getImage() const
{
    return m_delegate ? m_delegate->getImage() : nullptr;
}

int32 UDelegatedBitmap::getWidth() const
{
    return m_delegate ? m_delegate->getWidth() : 0;
}

int32 UDelegatedBitmap::getHeight() const
{
    return m_delegate ? m_delegate->getHeight() : 0;
}

int32 UDelegatedBitmap::getDepth() const
{
    return m_delegate ? m_delegate->getDepth() : 0;
}

void UDelegatedBitmap::makeColorTransparent(const UColor& color)
{
    if (m_delegate)
        m_delegate->makeColorTransparent(color);
}

bool UDelegatedBitmap::copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode)
{
    // False means either that there is no delegate or that its copy failed.
    return m_delegate && m_delegate->copyFrom(source, sourceRect, destination, mode);
}

UBitmap* UDelegatedBitmap::copyRegion(const Rect& rect)
{
    return m_delegate ? m_delegate->copyRegion(rect) : nullptr;
}

bool UDelegatedBitmap::draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode)
{
    return m_delegate && m_delegate->draw(device, source, destination, mode);
}

bool UDelegatedBitmap::drawAlpha(UDrawDevice& device, const Rect& source, const Rect& destination, double opacity)
{
    return m_delegate && m_delegate->drawAlpha(device, source, destination, opacity);
}

UBitmap* UDelegatedBitmap::createScaledDelegate(const UPoint& size, int32 mode)
{
    return m_delegate ? m_delegate->createScaled(size.x, size.y, mode) : nullptr;
}

void UDelegatedBitmap::setDelegate(UBitmap* delegate)
{
    m_delegate = delegate;
    // A null delegate leaves the last opacity in place.
    if (delegate)
        setOpacity(delegate->getOpacity());
}

} // namespace Quillmark
