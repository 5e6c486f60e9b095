#include "ui/application/timers/UTimer.h"

#include "base/runtime/messages/FMessage.h"

namespace Quillmark {

UTimer::UTimer(CmObject* target, int32 tag, int32 milliseconds)
    : m_target(target)
    , m_tag(tag)
    , m_interval(milliseconds)
{
    m_timer = adoptRef(Timer::create(this, m_interval));
}

UTimer::~UTimer()
{
    stop();
}

bool UTimer::start(int32 milliseconds)
{
    stop();
    if (milliseconds != 0)
        m_interval = milliseconds;
    m_timer = adoptRef(Timer::create(this, m_interval));
    return isRunning();
}

bool UTimer::stop()
{
    if (!m_timer)
        return false;
    m_timer->stop();
    m_timer = nullptr;
    return true;
}

void UTimer::stopAndRelease()
{
    stop();
    release();
}

void UTimer::onTimer(Timer*)
{
    if (!m_target)
        return;
    OPtr<FMessage> message = adoptRef(new FMessage("Timer"));
    message->setObject("Timer", this, false);
    m_target->handleMessage(*message);
}

} // namespace Quillmark
