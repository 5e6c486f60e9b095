/*
 * Turns wheel messages, middle-button drags, requests to show a rectangle and animation ticks into
 * new scroll positions. Each of these paths ends in editValue, so the value's target hears of the
 * move as it would of a user's edit. Requests to show a rectangle pass through positionsToShow and
 * newPosition first, which find the target position of each axis. Positions count the value's
 * steps, which are pixels unless the axis has a unit above 0.
 */
#include "base/runtime/messages/FMessage.h"
#include "platform/loop/SystemClock.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cmath>

namespace Quillmark {

namespace {

// The pacing interval of throttleScroll when none is given, in milliseconds.
constexpr int32 kDefaultScrollPacing = 40;
// The "Axis" of a tilting wheel.
constexpr int64 kHorizontalWheelAxis = 2;
constexpr const char8* kLastScrollAttribute = "lastScroll";

int64 scrollTickNow()
{
    // The monotonic clock keeps a change of the system time from stretching or skipping a wait.
    return platform::monotonicMicroseconds() / 1000;
}

void sendScrollMessage(UWindow* window, const char8* name)
{
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    window->handleMessage(*message);
}

} // namespace

void UScrollView::editValue(UValue* value, int32 position)
{
    // The value is set before the target is told, so a target that reads it back finds the new
    // position. value must not be null.
    value->setValue(position);
    value->notifyTarget();
}

int32 UScrollView::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return handleWheel(message) ? 1 : 0;
    if (message.isMessage("ContextMenu") || !m_content)
        return 0;
    return m_content->handleMessage(message);
}

bool UScrollView::handleWheel(FMessage& message)
{
    IViewEventController* controller = viewEventController();
    int32 modifiers = controller ? controller->getModifierState() : 0;
    // A view without a vertical value scrolls sideways even with a plain wheel.
    bool horizontal = (modifiers & (UKeyCode::kShift | UKeyCode::kCtrl)) || (m_style & kScrollWheelHorizontal)
        || message.getInt("Axis") == kHorizontalWheelAxis || !m_vValue;
    UValue* value = horizontal ? m_hValue.get() : m_vValue.get();
    // A missing value counts as handled, while an empty range below answers false, which
    // handleMessage turns into 0.
    if (!value)
        return true;
    int32 step = 0;
    if (!horizontal) {
        int32 visible = m_vUnit > 0 ? getVisibleHeight() / m_vUnit : getVisibleHeight();
        // Both branches give steps of the value: 400 visible pixels with a unit of 20 are 20
        // steps, a fifth of which is 4; a wheel step of 60 pixels gives 60 / 20 = 3.
        step = m_vWheelStep > 0 ? (m_vUnit > 0 ? m_vWheelStep / m_vUnit : m_vWheelStep) : visible / 5;
    } else {
        int32 visible = m_hUnit > 0 ? getVisibleWidth() / m_hUnit : getVisibleWidth();
        step = m_hWheelStep > 0 ? (m_hUnit > 0 ? m_hWheelStep / m_hUnit : m_hWheelStep) : visible / -10;
    }
    if (value->getMax() == value->getMin())
        return false;
    // The fraction is dropped only after the subtraction: value 10, step 4 and Distance 0.5 give
    // 8. With a positive step, a positive Distance scrolls back.
    double position = value->getValue() - step * message.getFloat("Distance");
    editValue(value, static_cast<int32>(std::trunc(position)));
    return true;
}

bool UScrollView::onMouseDown(UPoint& p)
{
    IViewEventController* controller = viewEventController();
    uint16 buttons = controller ? controller->getMouseState() : 0;
    if (!(buttons & IViewEventController::kMiddleButton))
        return UView::onMouseDown(p);
    // trackHandScroll sends its messages through the window without testing it, so a view without
    // one must stop here.
    if (!getWindow())
        return false;
    trackHandScroll(p);
    return true;
}

void UScrollView::trackHandScroll(const UPoint& start)
{
    UWindow* window = getWindow();
    // The loop runs other code through the edits and the display flush; this reference keeps the
    // window alive for the closing message.
    IPtr<UWindow> keepWindow = window;
    sendScrollMessage(window, "WillScroll");
    int32 startH = getHScrollPos();
    int32 startV = getVScrollPos();
    setCursorByName("movehand");
    UPoint last(start);
    // The call returns only when no button is held. Each turn flushes the display, so the previous
    // move is on screen before the mouse is read again.
    while (getMouseButtons() != 0) {
        if (IViewEventController* controller = viewEventController())
            controller->flushDisplay();
        UPoint now;
        if (!getMousePos(now) || (now.x == last.x && now.y == last.y))
            continue;
        last = now;
        // The position is worked out from where the drag began, not from the last move, so errors
        // cannot add up: start position 100, pressed at y 50, mouse now at 30 gives 120.
        if (m_vValue)
            editValue(m_vValue, startV + start.y - now.y);
        if (m_hValue)
            editValue(m_hValue, startH + start.x - now.x);
    }
    setCursor(nullptr);
    sendScrollMessage(window, "ScrollDone");
}

int32 UScrollView::newPosition(
    UValue* value, int32 unit, int32 targetStart, int32 targetEnd, int32 visibleStart, int32 visibleEnd)
{
    int32 current = value->getValue();
    // The axis moves only when the target sticks out on one side. A target inside the visible
    // range, or one that covers it, such as 80 to 250 over 100 to 200, leaves the position alone.
    bool before = targetStart < visibleStart && targetEnd < visibleEnd;
    bool after = targetStart > visibleStart && targetEnd > visibleEnd;
    if (!before && !after)
        return current;
    int32 pixel = unit > 0 ? current * unit : current;
    // A target too long to fit shows its start. In pixels, at position 100 with 100 to 200
    // visible, 180 to 230 moves to 130 by its end, while 150 to 300 moves to 150 by its start.
    bool alignStart = targetStart < visibleStart || targetEnd - targetStart > visibleEnd - visibleStart;
    pixel += alignStart ? targetStart - visibleStart : targetEnd - visibleEnd;
    int32 position = unit > 0 ? pixel / unit : pixel;
    if (value->isTypeOf("UScrollValue", true)) {
        int32 direction = position < current ? UScrollValue::kSnapBackward : UScrollValue::kSnapForward;
        position = static_cast<UScrollValue*>(value)->snap(position, direction);
    }
    // Clamping comes after snapping, since a snapped position may leave the range. The inner max
    // is needed because std::clamp is undefined when the upper bound is below the lower one.
    return std::clamp(position, value->getMin(), std::max(value->getMin(), value->getMax()));
}

void UScrollView::positionsToShow(const URect& target, const URect& visible, int32& h, int32& v)
{
    h = m_hValue ? newPosition(m_hValue, m_hUnit, target.left, target.right, visible.left, visible.right) : 0;
    v = m_vValue ? newPosition(m_vValue, m_vUnit, target.top, target.bottom, visible.top, visible.bottom) : 0;
}

bool UScrollView::scrollRectVisible(const URect& r, uint32 flags)
{
    if (!m_content)
        return false;
    URect visible;
    // r is compared with this rectangle, so it must be in the content's client coordinates.
    m_content->getVisibleRect(visible);
    int32 h = 0;
    int32 v = 0;
    positionsToShow(r, visible, h, v);
    IViewEventController* controller = viewEventController();
    if ((flags & kAnimate) && controller && controller->isAnimatedScrolling()) {
        // A running animation would go on pulling the axes to its old goal, so it ends before new
        // ones start.
        stopAnimation(this);
        if (m_vValue && v != m_vValue->getValue())
            animateValue(this, kAnimatedVertical, m_vValue->getValue(), v, kScrollAnimationTime, this);
        if (m_hValue && h != m_hValue->getValue())
            animateValue(this, kAnimatedHorizontal, m_hValue->getValue(), h, kScrollAnimationTime, this);
        return true;
    }
    bool changed = false;
    if (m_vValue && v != m_vValue->getValue()) {
        editValue(m_vValue, v);
        changed = true;
    }
    if (m_hValue && h != m_hValue->getValue()) {
        editValue(m_hValue, h);
        changed = true;
    }
    if (!changed)
        return false;
    // The move is painted before the throttle sleeps, so the pause shows the new position.
    UWindow* window = m_content->getWindow();
    if (window && !window->isCollectingUpdates() && controller)
        controller->flushDisplay();
    if (flags & kThrottle)
        throttleScroll(-1);
    return true;
}

bool UScrollView::setAnimatedValue(int32 tag, double value)
{
    UValue* axis = tag == kAnimatedVertical ? m_vValue.get() : (tag == kAnimatedHorizontal ? m_hValue.get() : nullptr);
    if (!axis)
        return false;
    editValue(axis, static_cast<int32>(value));
    return true;
}

void UScrollView::throttleScroll(int32 ms)
{
    int32 interval = ms > 0 ? ms : kDefaultScrollPacing;
    int64 last = 0;
    // The first call finds no stored tick and does not wait. Later, with a stored tick of 1000, an
    // interval of 40 and the time at 1015, it sleeps 25.
    if (attributes().getInt(kLastScrollAttribute, last)) {
        int64 wait = last + interval - scrollTickNow();
        if (wait > 0)
            platform::sleepMilliseconds(static_cast<int>(wait));
    }
    // The clock is read again so that the next interval counts from the end of the sleep.
    attributes().setInt(kLastScrollAttribute, scrollTickNow());
}

} // namespace Quillmark
