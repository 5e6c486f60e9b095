/*
 * Turns the handler's enter and leave calls into delayed value changes. setPointer records each
 * poll, startEnter and startLeave create a timer, and its message returns through handleMessage to
 * set the hover value or 0. A timer that exists is itself the pending state, so it is dropped on
 * its first tick and whenever a delay is cancelled. Attaching and removing the pad keep the
 * handler's list in step with the window.
 */
#include "ui/controls/pads/UHoverPad.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/pads/HoverHandler.h"

namespace Quillmark {

UHoverPad::UHoverPad(const URect& frame, UValue* value, uint32 style, int32 enterDelay, int32 leaveDelay,
    int32 hoverValue)
    : UControl(frame, nullptr, value, style)
    , m_enterDelay(enterDelay > 0 ? enterDelay : kDefaultEnterDelay)
    , m_leaveDelay(leaveDelay > 0 ? leaveDelay : kDefaultLeaveDelay)
    , m_hoverValue(hoverValue)
{
}

// The timers are left out because each one reports to the pad that created it; a copy starts with
// no delay pending.
UHoverPad::UHoverPad(const UHoverPad& other)
    : UControl(other)
    , m_enterDelay(other.m_enterDelay)
    , m_leaveDelay(other.m_leaveDelay)
    , m_hoverValue(other.m_hoverValue)
    , m_pointerState(other.m_pointerState)
    , m_lastPointer(other.m_lastPointer)
{
}

UHoverPad::~UHoverPad()
{
    stopTimer(m_enterTimer);
    stopTimer(m_leaveTimer);
}

void UHoverPad::stopTimer(OPtr<UTimer>& timer)
{
    if (!timer)
        return;
    timer->stop();
    timer = nullptr;
}

// Messages

int32 UHoverPad::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    if (!message.isMessage("Timer"))
        return UControl::handleMessage(message);
    UTimer* timer = castToUTimer(message.getObject("Timer"));
    if (!timer)
        return 1;
    if (timer == m_enterTimer.get())
        onEnterTimer();
    else if (timer == m_leaveTimer.get())
        onLeaveTimer();
    return 1;
}

// Where the pointer is when the enter delay ends: asked now, or while a button is held
// the pointer of the last poll.
void UHoverPad::onEnterTimer()
{
    // Dropped before the pointer is checked, so that a failed check does not leave the pad counted
    // as hovering and a later poll can start a new enter.
    stopTimer(m_enterTimer);
    UPoint p = m_lastPointer;
    if (!(m_pointerState & kButtonDown) && !getMousePos(p))
        return;
    if (isInside(p))
        setValue(m_hoverValue);
}

void UHoverPad::onLeaveTimer()
{
    stopTimer(m_leaveTimer);
    setValue(0);
}

// Hovering

bool UHoverPad::isHovering()
{
    return getValue() != 0 || m_enterTimer;
}

void UHoverPad::startEnter()
{
    if (m_enterTimer)
        return;
    if (getStyle() & kNeedsModifier) {
        UController* controller = UController::instance();
        if (!controller || controller->getModifierState() == 0)
            return;
    }
    // Without the style flag the given delay is ignored: an enter delay of 200 then waits only
    // kShortDelay, 1 ms.
    int32 delay = (getStyle() & kEnterDelay) ? m_enterDelay : kShortDelay;
    m_enterTimer = adoptRef(new UTimer(this, kEnterTimerTag, delay));
}

void UHoverPad::startLeave()
{
    stopTimer(m_enterTimer);
    // While the value is still set, polls keep calling this for a pointer moving outside. Keeping
    // the running timer stops such movement from putting off the leave.
    if (m_leaveTimer)
        return;
    int32 delay = (getStyle() & kLeaveDelay) ? m_leaveDelay : kShortDelay;
    m_leaveTimer = adoptRef(new UTimer(this, kLeaveTimerTag, delay));
}

void UHoverPad::releaseHover()
{
    stopTimer(m_enterTimer);
    stopTimer(m_leaveTimer);
    // The handler may release its pads at poll after poll, so a value already at 0 is not set
    // again.
    if (getValue() != 0)
        setValue(0);
}

void UHoverPad::setPointer(const UPoint& pointer, uint32 state)
{
    m_lastPointer = pointer;
    m_pointerState = state;
}

// Tree and activation

bool UHoverPad::attached(UView* parent)
{
    if (UWindow* window = getWindow())
        HoverHandler::get(*window)->addPad(this);
    return UControl::attached(parent);
}

bool UHoverPad::removed(UView* parent)
{
    if (getStyle() & kResetOnRemove)
        setValue(0);
    if (UWindow* window = getWindow()) {
        // Uses find, since get would create a handler just to leave it. A pad still listed after
        // its deletion would be polled through a dangling pointer.
        if (HoverHandler* handler = HoverHandler::find(*window))
            handler->removePad(this);
    }
    return UControl::removed(parent);
}

bool UHoverPad::onActivate(bool active)
{
    if (!active)
        releaseHover();
    return UControl::onActivate(active);
}

} // namespace Quillmark
