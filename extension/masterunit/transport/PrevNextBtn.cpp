/*
 * Runs a named host command on a press and repeats it while the key is held. The repeat has no
 * path of its own: each timer tick calls input() as a new press, which restarts the timer.
 */
#include "extension/masterunit/transport/PrevNextBtn.h"

#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

using namespace Quillmark;

namespace JMU {

PrevNextBtn::PrevNextBtn(JMU_Device* unit, IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId,
    const char8* name)
    : Jmu_Btn(hostContext, device, ledId, kAreaId, 0, "Transport", name)
    , m_unit(unit)
    , m_repeatTimer(adoptRef(new UTimer(this, kRepeatTimerTag, kFirstRepeatMs)))
{
}

PrevNextBtn::~PrevNextBtn()
{
    // Leaves the shared held keys first, so that they do not keep a key that is gone.
    if (m_unit)
        m_unit->sharedValues().heldKeys.let(this);
    m_repeatTimer->stop();
}

void PrevNextBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    // Only a press is refused while modal; a release must still get through to stop the timer.
    if (pressed && isModal())
        return;
    m_pressed = pressed;
    m_repeatTimer->stop();
    if (m_unit)
        m_unit->sharedValues().heldKeys.follow(this, pressed);
    if (!pressed)
        return;
    m_repeatTimer->start(kFirstRepeatMs);
    if (category() && name())
        runCommand(name());
}

int32 PrevNextBtn::handleMessage(FMessage& message)
{
    if (!m_pressed || !message.isMessage("Timer") || message.getObject("Timer") != static_cast<CmObject*>(m_repeatTimer.get()))
        return 0;
    input(1, 0);
    // input() has just restarted the timer with the first delay of 600 ms; without this restart at
    // 100 ms every repeat would wait that long.
    if (m_repeatTimer->getInterval() == kFirstRepeatMs) {
        m_repeatTimer->stop();
        m_repeatTimer->start(kRepeatMs);
    }
    return 1;
}

void PrevNextBtn::enterModalMode()
{
    Jmu_Btn::enterModalMode();
    if (m_pressed)
        input(0, 0);
}

} // namespace JMU
