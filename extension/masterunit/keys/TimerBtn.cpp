/*
 * Runs a command on the press and again on each tick that arrives while the key is held. The
 * repeat thread only posts ticks; handleMessage takes them up and calls input, so commands run
 * where messages are handled. With a 200 ms period, a key held for 500 ms runs its command at
 * about 0, 200 and 400 ms.
 */
#include "extension/masterunit/keys/TimerBtn.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <new>

using namespace Quillmark;

namespace JMU {

namespace {

constexpr const char8* kTickMessage = "Timer";

} // namespace

TimerBtn::TimerBtn(JMU_Device* unit, IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 red,
    int32 periodMs)
    : TimerBtn(unit, hostContext, device, ledId, red, nullptr, nullptr, periodMs)
{
}

TimerBtn::TimerBtn(JMU_Device* unit, IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 red,
    const char8* category, const char8* name, int32 periodMs)
    : Jmu_Btn(hostContext, device, ledId, kAreaId, red, category, name)
    , m_unit(unit)
    , m_repeatThread(std::make_unique<TimerThread>(this, periodMs))
{
    m_repeatThread->start();
}

TimerBtn::~TimerBtn()
{
    if (m_unit)
        m_unit->sharedValues().heldKeys.let(this);
    // The thread calls postTick on this key, so it must have ended before the key's parts are
    // destroyed.
    m_repeatThread->requestStop();
    m_repeatThread->waitDone(-1);
}

void TimerBtn::postTick()
{
    FMessenger* messenger = FMessenger::instance();
    FMessage* tick = new (std::nothrow) FMessage(kTickMessage);
    if (messenger && tick)
        messenger->postMessage(static_cast<CmObject*>(this), tick, true);
}

void TimerBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only presses are refused while modal. The release that enterModalMode sends after the base's
    // call has to get through.
    if (pressed && isModal())
        return;
    m_pressed = pressed;
    if (m_unit)
        m_unit->sharedValues().heldKeys.follow(this, pressed);
    if (!pressed) {
        m_repeatThread->pause();
        return;
    }
    if (m_repeatThread->isStarted())
        m_repeatThread->resume();
    if (category() && name())
        runCommand(name());
}

int32 TimerBtn::handleMessage(FMessage& message)
{
    // A tick posted just before the release can arrive after it; m_pressed is false by then and
    // the tick is dropped.
    if (!m_pressed || !message.isMessage(kTickMessage))
        return 0;
    input(1, 0);
    return 1;
}

void TimerBtn::enterModalMode()
{
    Jmu_Btn::enterModalMode();
    if (m_pressed)
        input(0, 0);
}

} // namespace JMU
