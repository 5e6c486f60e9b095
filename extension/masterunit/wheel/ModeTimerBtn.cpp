/*
 * Times a press so that a subclass can tell a tap from a hold: the subclass sets pressed and
 * starts the timer, and the tick handled here sets held.
 */
#include "extension/masterunit/wheel/ModeTimerBtn.h"

#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>

using namespace Quillmark;

namespace JMU {

ModeTimerBtn::ModeTimerBtn(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 areaId,
    int32 timerTag)
    : Jmu_Btn(hostContext, device, ledId, areaId, 0, nullptr, nullptr)
    , m_modeTimer(adoptRef(new UTimer(this, timerTag, std::max(othersDelay(), 1))))
{
    m_modeTimer->stop();
}

ModeTimerBtn::~ModeTimerBtn()
{
    m_modeTimer->stop();
}

int32 ModeTimerBtn::handleMessage(FMessage& message)
{
    const int32 handled = Jmu_Btn::handleMessage(message);
    // A tick that arrives after the release is ignored, so it cannot turn a finished tap into a
    // hold.
    if (m_pressed && message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_modeTimer.get())) {
        m_held = true;
        m_modeTimer->stop();
    }
    return handled;
}

void ModeTimerBtn::startModeTimer(int32 delayMs)
{
    m_modeTimer->start(delayMs);
}

void ModeTimerBtn::stopModeTimer()
{
    m_modeTimer->stop();
}

} // namespace JMU
