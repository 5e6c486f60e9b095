/*
 * Draws a progress bar through the scheme in one of two modes chosen by the style. Normally draw
 * reads the value and paints its fraction; with kBusy an animation object owned by the bar paints
 * instead. The constructors and setStyle bring that object in line with the style through
 * followBusyStyle, so its presence is what draw tests.
 */
#include "ui/controls/progress/UCustomProgressBar.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/progress/UProgressBarAnimation.h"
#include "ui/controls/progress/UProgressIntValue.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UCustomProgressBar::UCustomProgressBar(const URect& frame, UValue* value, uint32 style)
    : UControl(frame, nullptr, value, style)
{
    // In a constructor the virtual call reaches this class's version, which knows the border.
    updateClientRect();
    followBusyStyle();
}

// The temporary OPtr keeps the new value alive until the delegated constructor has returned.
UCustomProgressBar::UCustomProgressBar(const URect& frame, uint32 style)
    : UCustomProgressBar(frame, OPtr<UValue>(adoptRef(new UProgressIntValue)).get(), style)
{
}

UCustomProgressBar::UCustomProgressBar(const UCustomProgressBar& other)
    : UControl(other)
{
    // The animation refers to one bar, so it is not taken from other; m_busyAnimation starts null
    // here and a busy copy makes its own.
    followBusyStyle();
}

UCustomProgressBar::~UCustomProgressBar()
{
    stopBusyAnimation();
}

void UCustomProgressBar::updateClientRect()
{
    Rect client(0, 0, getWidth(), getHeight());
    // A 100 x 20 view with a border gets the client area (2, 2, 98, 18), and getBarRect answers
    // (0, 0, 96, 16).
    if (getStyle() & kBorder)
        client.inset(kBorderInset);
    setClientRectValue(client);
}

URect UCustomProgressBar::getBarRect()
{
    const URect& client = getClientRect();
    return URect(0, 0, client.right - client.left, client.bottom - client.top);
}

bool UCustomProgressBar::drawBackground(const URect&)
{
    if (!(getStyle() & kBorder))
        return true;
    UScheme* scheme = getScheme();
    if (!scheme)
        return true;
    UDrawPort port(this);
    port.attachToView();
    URect frame = getClientRect();
    // The negative inset undoes the one in updateClientRect, so the frame runs along the view's
    // outer edge.
    frame.inset(-kBorderInset);
    scheme->drawFrame(port, frame, UScheme::kFrameSunken, nullptr);
    return true;
}

bool UCustomProgressBar::draw(const URect& update)
{
    UScheme* scheme = getScheme();
    if (scheme) {
        UDrawPort port(this);
        URect bar = getBarRect();
        UValue* value = getValueObject();
        if (m_busyAnimation) {
            m_busyAnimation->draw(port, bar, bar);
        } else if (value->getMax() != value->getMin() && value->isEnabled()) {
            float fraction = value->getNormalized();
            String text;
            // The percentage is cut, not rounded: 0.999 shows as 99 %.
            if (!(getStyle() & kNoText))
                text.printf(u"%d %%", static_cast<int32>(fraction * 100.f));
            scheme->drawProgressBar(port, bar, fraction, false, text.isEmpty() ? nullptr : text.wideText());
        } else {
            // An empty range has no meaningful fraction; it and a disabled value are drawn with -1
            // and no text.
            scheme->drawProgressBar(port, bar, -1.f, false, nullptr);
        }
    }
    return UView::draw(update);
}

void UCustomProgressBar::setStyle(uint32 style)
{
    // The style must be stored first, as both following calls read it through getStyle.
    UControl::setStyle(style);
    updateClientRect();
    followBusyStyle();
    redraw();
}

void UCustomProgressBar::followBusyStyle()
{
    bool busy = getStyle() & kBusy;
    // A bar that is already busy keeps its animation, so setting the style again does not restart
    // the block.
    if (busy && !m_busyAnimation)
        m_busyAnimation = adoptRef(new UProgressBarAnimation(*this));
    else if (!busy)
        stopBusyAnimation();
}

// The animation engine holds a running animation: it is stopped before it is let go.
void UCustomProgressBar::stopBusyAnimation()
{
    if (!m_busyAnimation)
        return;
    suspendAnimation(m_busyAnimation.get());
    m_busyAnimation = nullptr;
}

} // namespace Quillmark
