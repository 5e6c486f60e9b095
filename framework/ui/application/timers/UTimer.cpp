#include "ui/application/timers/UTimer.h"

#include "base/runtime/messages/FMessage.h"

namespace Quillmark {

UTimer::UTimer(CmObject* target, int32 tag, int32 milliseconds)
    : m_target(target)
    , m_tag(tag)
    , m_interval(milliseconds)
{
    start();
}

UTimer* castToUTimer(FObject* object)
{
    return object && object->isTypeOf("UTimer", true) ? static_cast<UTimer*>(object) : nullptr;
}

UTimer::~UTimer()
{
    stop();
}

bool UTimer::start(int32 milliseconds)
{
    if (milliseconds != 0)
        m_interval = milliseconds;
    if (m_timer) {
        m_running = m_timer->restart(m_interval);
        return m_running;
    }
    m_timer = adoptRef(Timer::create(this, m_interval));
    m_running = m_timer != nullptr;
    return m_running;
}

bool UTimer::stop()
{
    if (!m_running)
        return false;
    m_timer->pause();
    m_running = false;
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
