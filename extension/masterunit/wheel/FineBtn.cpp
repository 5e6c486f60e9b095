#include "extension/masterunit/wheel/FineBtn.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>

using namespace Quillmark;

namespace JMU {

FineBtn::FineBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, nullptr, nullptr)
    , m_quickZoom(sharedValues ? sharedValues->wheelValue("quickZoomIn") : nullptr)
    , m_modeTimer(adoptRef(new UTimer(this, kModeTimerTag, std::max(othersDelay(), 1))))
{
    m_modeTimer->stop();
    setColour(0, 255, 0);
    joinOthersDelayGroup();
    m_projectLink = adoptRef(new ProjectLink(
        hostContext, [this] { refreshLed(); }, nullptr));
    refreshLed();
}

FineBtn::~FineBtn()
{
    m_projectLink->leave(hostContext());
    m_modeTimer->stop();
    leaveOthersDelayGroup();
    setLedState(kLedOff, 0);
}

void FineBtn::toggle()
{
    m_quickZoom->setValueNotify(m_quickZoom->getValue() == 0 ? 1 : 0, true);
}

void FineBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (!projectActive())
        return;
    if (isModal()) {
        if (!pressed && m_held && m_quickZoom && m_quickZoom->getValue() != 0) {
            m_quickZoom->setValueNotify(0, true);
            refreshLed();
        }
        return;
    }
    m_pressed = pressed;
    const int32 delay = othersDelay();
    if (m_quickZoom) {
        if (pressed) {
            m_held = false;
            if (delay >= 1 && m_quickZoom->getValue() == 0)
                m_modeTimer->start(delay);
        } else {
            m_modeTimer->stop();
            if (delay < 0) {
                m_quickZoom->setValueNotify(0, true);
                refreshLed();
                return;
            }
            if (!m_held)
                return;
        }
        if (delay >= 0 || m_quickZoom->getValue() == 0)
            toggle();
    }
    refreshLed();
}

int32 FineBtn::handleMessage(FMessage& message)
{
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (m_pressed && message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_modeTimer.get())) {
        m_held = true;
        m_modeTimer->stop();
    }
    return handled;
}

void FineBtn::refreshLed()
{
    if (!projectActive()) {
        setLedState(kLedOff, 0);
        return;
    }
    if (m_quickZoom)
        setLedState(m_quickZoom->getValue() != 0 ? kLedOn : kLedDim, 0);
}

} // namespace JMU
