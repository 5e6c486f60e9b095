/*
 * Turns each value change into a position of 0 to 100 and repaints only when that position
 * differs. A marquee ignores what the value holds and just steps on.
 */
#include "ui/views/controls/MsProgressBar.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

MsProgressBar::MsProgressBar(UPlatformControl& owner, const Rect& rect)
    : MsControl(owner, rect)
    , m_marquee(owner.getStyle() & kMarqueeStyle)
{
}

void MsProgressBar::valueChanged(UValue* value)
{
    // A marquee steps 0, 10 and so on up to 100, then 110 % 101 gives 9.
    if (m_marquee) {
        // The step wraps round at the end of the range, as a marquee runs.
        setPosition((m_position + kStep) % (kRange + 1));
        return;
    }
    // Half is added because the cast cuts off: 0.456 gives 46.1 and so 46.
    setPosition(static_cast<int32>(value->getNormalized() * float(kRange) + 0.5f));
}

void MsProgressBar::styleChanged()
{
    m_marquee = getOwner().getStyle() & kMarqueeStyle;
    invalidate();
}

void MsProgressBar::paintFace(UDrawPort& port, UScheme& scheme, const URect& rect)
{
    scheme.drawProgressBar(port, rect, float(m_position) / kRange, m_marquee, nullptr);
}

void MsProgressBar::setPosition(int32 position)
{
    if (position == m_position)
        return;
    m_position = position;
    invalidate();
}

} // namespace Quillmark
