/*
 * Times how long a snapshot is held and how it fades. startHold runs the hold timer; its message,
 * passed to takeTimerMessage, drops the timer and starts a value animation, whose values stepFade
 * turns into the opacity. setTimes leaves a running timer or fade as it is.
 */
#include "ui/application/windows/CurtainFade.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/animation/AnimationEngine.h"

#include <utility>

namespace Quillmark {

CurtainFade::CurtainFade(int32 fadeTime, int32 holdTime)
    : m_fadeTime(fadeTime)
    , m_holdTime(holdTime)
{
}

CurtainFade::CurtainFade(const CurtainFade& other)
    : m_snapshot(other.m_snapshot)
    , m_fadeTime(other.m_fadeTime)
    , m_holdTime(other.m_holdTime)
    , m_opacity(other.m_opacity)
{
}

CurtainFade::~CurtainFade()
{
    dropTimer();
    stopAnimation(this);
}

void CurtainFade::setTimes(int32 fadeTime, int32 holdTime)
{
    m_fadeTime = fadeTime;
    m_holdTime = holdTime;
    m_opacity = 1.0F;
}

void CurtainFade::setSnapshot(OPtr<UBitmap> snapshot)
{
    m_snapshot = std::move(snapshot);
}

void CurtainFade::startHold(CmObject* owner)
{
    // A timer still held is restarted and keeps its first owner; owner counts only when a new
    // timer is made.
    if (m_timer) {
        m_timer->start(m_holdTime);
        return;
    }
    m_timer = adoptRef(new UTimer(owner, kHoldTimerTag, m_holdTime));
}

bool CurtainFade::takeTimerMessage(FMessage& message, IAnimationTarget* target)
{
    // Comparing the object too leaves the messages of other timers alone.
    if (!m_timer || !message.isMessage("Timer") || message.getObject("Timer") != m_timer.get())
        return false;
    dropTimer();
    animateValue(target, kFadeAnimationTag, 1.0, 0.0, m_fadeTime, this);
    return true;
}

bool CurtainFade::stepFade(double value)
{
    m_opacity = static_cast<float>(value);
    // Only an exact 0.0 counts as the end; 0.01 still answers false.
    return value == 0.0;
}

void CurtainFade::dropTimer()
{
    if (m_timer)
        m_timer->stop();
    m_timer = nullptr;
}

} // namespace Quillmark
