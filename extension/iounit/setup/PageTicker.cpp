/*
 * Turns the messages of one repeating timer into calls of a stored function, from construction
 * until destruction.
 */
#include "extension/iounit/setup/PageTicker.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

constexpr int32 kTimerTag = 0;

} // namespace

PageTicker::PageTicker(int32 milliseconds, std::function<void()> tick)
    : m_tick(std::move(tick))
    , m_timer(adoptRef(new UTimer(this, kTimerTag, milliseconds)))
{
}

PageTicker::~PageTicker()
{
    m_timer->stop();
}

int32 PageTicker::handleMessage(FMessage& message)
{
    // The sender is compared as well as the name, so another timer's message still reaches the
    // base class.
    if (message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_timer.get())) {
        m_tick();
        return 1;
    }
    return CmObject::handleMessage(message);
}

} // namespace RUX_HardwareSetup
