#include "ui/views/animation/UFadeOverlayView.h"

#include "base/runtime/idle/IdlePass.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

constexpr double kFullOpacity = 255;

uint8 opacityOf(double share)
{
    return static_cast<uint8>(share * kFullOpacity);
}

void drawStretched(UDrawPort& port, UBitmap* picture, const Rect& destination, uint8 opacity)
{
    if (!picture)
        return;
    port.drawBitmapAlpha(picture, Rect(0, 0, picture->getWidth(), picture->getHeight()), destination, opacity);
}

} // namespace

UFadeOverlayView::UFadeOverlayView(const URect& frame, UBitmap* oldPicture, UBitmap* newPicture)
    : UView(frame, nullptr)
    , m_oldPicture(oldPicture)
    , m_newPicture(newPicture)
{
}

void UFadeOverlayView::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    invalidate();
}

bool UFadeOverlayView::draw(const URect&)
{
    if (!m_oldPicture && !m_newPicture)
        return true;
    UDrawPort port(this);
    Rect destination(0, 0, getWidth(), getHeight());
    drawStretched(port, m_oldPicture.get(), destination, opacityOf(1 - m_value));
    drawStretched(port, m_newPicture.get(), destination, opacityOf(m_value));
    return true;
}

bool UFadeOverlayView::onMouseDown(UPoint&)
{
    UView* parent = getParent();
    if (!parent || !parent->removeSubview(this))
        return false;
    // The parent's reference; the fade animation still holds its own.
    if (IdlePass* idle = IdlePass::instance())
        idle->releaseLater(this);
    else
        release();
    return false;
}

} // namespace Quillmark
