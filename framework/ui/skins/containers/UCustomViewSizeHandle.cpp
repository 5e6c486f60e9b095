/*
 * Draws one thin line whose pen alpha is the handle's visible state, and two sources move that
 * alpha. While the hover value is on, a timer calls onTimer, which derives the alpha from the
 * pointer's distance. When it goes off, an animation steps the fade value through
 * setAnimatedValue, and the fade value's change returns to notify, which sets the alpha. Both ways
 * end in setAlpha and invalidate.
 */
#include "ui/skins/containers/UCustomViewSizeHandle.h"

#include "base/core/runtime/Timer.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>
#include <cstdlib>

namespace Quillmark {

namespace {

constexpr double kFullAlpha = 65535.0;
constexpr int32 kFadeTag = 0;

} // namespace

// The frame's shape picks the edge: 4 by 100 passes 1, 0 to the base class and 100 by 4 passes 0,
// 1. A square counts as tall, which agrees with the strict comparison in isBar.
UCustomViewSizeHandle::UCustomViewSizeHandle(const URect& frame, UValue* hoverValue)
    : USizeHandle(frame, frame.bottom - frame.top >= frame.right - frame.left ? 1 : 0,
        frame.bottom - frame.top >= frame.right - frame.left ? 0 : 1, true)
    , m_pen(UColor(kWhite))
    , m_hoverValue(hoverValue)
    , m_fadeValue(adoptRef(new UIntValue(0, kMaxOpacityPercent)))
{
    setAlpha(0);
    if (m_hoverValue)
        m_hoverValue->addDependent(this);
    m_fadeValue->setTarget(this, 0, false);
}

// The copy takes the pen with its present alpha and watches the same hover value, but gets a fade
// value of its own and no timer, so it starts tracking only at the next hover change.
UCustomViewSizeHandle::UCustomViewSizeHandle(const UCustomViewSizeHandle& other)
    : USizeHandle(other)
    , ITimerCallback()
    , IAnimationTarget()
    , m_pen(other.m_pen)
    , m_hoverValue(other.m_hoverValue)
    , m_fadeValue(adoptRef(new UIntValue(0, kMaxOpacityPercent)))
{
    if (m_hoverValue)
        m_hoverValue->addDependent(this);
    m_fadeValue->setTarget(this, 0, false);
}

UCustomViewSizeHandle::~UCustomViewSizeHandle()
{
    // The animation, the timer and both values can call back into this view, so each is detached
    // before the members are destroyed.
    stopAnimation(this);
    if (m_trackTimer)
        m_trackTimer->stop();
    m_fadeValue->setTarget(nullptr, 0, false);
    if (m_hoverValue)
        m_hoverValue->removeDependent(this);
}

tresult UCustomViewSizeHandle::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAnimationTarget>(iid, this, obj))
        return kResultOk;
    return USizeHandle::queryInterface(iid, obj);
}

bool UCustomViewSizeHandle::isBar() const
{
    const Rect& frame = getFrame();
    return frame.right - frame.left > frame.bottom - frame.top;
}

void UCustomViewSizeHandle::setAlpha(uint16 alpha)
{
    UColor colour = m_pen.getColor();
    colour.set(colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
    m_pen.setColor(colour);
}

void UCustomViewSizeHandle::notify(CmObject* sender, int32 message)
{
    if (message != UValue::kChanged)
        return;
    if (m_hoverValue && sender == static_cast<CmObject*>(m_hoverValue.get())) {
        // The old timer goes first on every hover change, so a value that changes from one nonzero
        // number to another never leaves two timers running.
        if (m_trackTimer)
            m_trackTimer->stop();
        m_trackTimer = nullptr;
        if (m_hoverValue->getValue() != 0) {
            m_trackTimer = adoptRef(Timer::create(this, kTrackPeriod));
            return;
        }
        stopAnimation(this);
        // The fade starts from the opacity reached so far, in percent: an alpha of 39321 gives 60.
        animateValue(this, kFadeTag, getAlpha() / kFullAlpha * 100.0, 0, kFadeTime, this);
        return;
    }
    if (sender == static_cast<CmObject*>(m_fadeValue.get())) {
        setAlpha(uint16(m_fadeValue->getValue() / 100.0 * kFullAlpha));
        invalidate();
    }
}

bool UCustomViewSizeHandle::setAnimatedValue(int32, double value)
{
    m_fadeValue->setValueNotify(int32(value), true);
    return true;
}

void UCustomViewSizeHandle::onTimer(Timer*)
{
    UPoint pointer;
    if (!getMousePos(pointer))
        return;
    // Only the distance across the line counts. At 30 pixels the share is 0.25, the target 0.75 *
    // 0.6 = 0.45 and the alpha 29490.
    const double distance = std::abs(isBar() ? pointer.y : pointer.x);
    const double share = std::min(std::max(distance / kFadeDistance, 0.0), 1.0);
    const double target = (1.0 - share) * (kMaxOpacityPercent / 100.0);
    if (target == getAlpha() / kFullAlpha)
        return;
    setAlpha(uint16(target * kFullAlpha));
    invalidate();
}

bool UCustomViewSizeHandle::draw(const URect& update)
{
    if (getAlpha() == 0)
        return true;
    UDrawPort port(this);
    port.setPen(m_pen);
    if (isBar()) {
        port.moveTo(Point(4, 1));
        port.lineTo(Point(getWidth() - 4, 1));
    } else {
        port.moveTo(Point(1, 8));
        port.lineTo(Point(1, getHeight() - 9));
    }
    return UView::draw(update);
}

} // namespace Quillmark
