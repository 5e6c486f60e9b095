/*
 * Runs the given flush from a timer that the constructor makes with this object as its target and
 * the destructor stops.
 */
#include "extension/iounit/setup/AttDelayFlushTimer.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

constexpr int32 kFlushTimerTag = 0;

} // namespace

AttDelayFlushTimer::AttDelayFlushTimer(std::function<void()> flush)
    : m_flush(std::move(flush))
    , m_timer(adoptRef(new UTimer(this, kFlushTimerTag, kIntervalMs)))
{
}

AttDelayFlushTimer::~AttDelayFlushTimer()
{
    m_timer->stop();
}

int32 AttDelayFlushTimer::handleMessage(FMessage& message)
{
    // The sender is compared as well as the message name, so another timer's tick goes to the base
    // class.
    if (message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_timer.get())) {
        m_flush();
        return 1;
    }
    return CmObject::handleMessage(message);
}

} // namespace RUX_HardwareSetup
