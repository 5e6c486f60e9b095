#include "extension/masterunit/wheel/SelectBtn.h"

#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>

using namespace Quillmark;

namespace JMU {

SelectBtn::SelectBtn(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues)
    : Jmu_Btn(hostContext, device, kLedId, kAreaId, 0, nullptr, nullptr)
    , m_modeTimer(adoptRef(new UTimer(this, kModeTimerTag, std::max(othersDelay(), 1))))
{
    m_modeTimer->stop();
    if (sharedValues) {
        m_toolMode = sharedValues->value(JMU_SharedValues::kToolMode);
        m_wheelMode = sharedValues->value(JMU_SharedValues::kWheelMode);
        m_rangeSelect = sharedValues->wheelValue("rangeSelectMode");
    }
    setColour(0, 255, 0);
    joinOthersDelayGroup();
    watch(m_toolMode.get());
    watch(m_wheelMode.get());
    watch(m_rangeSelect.get());
    refreshLed();
}

SelectBtn::~SelectBtn()
{
    m_modeTimer->stop();
    unwatch(m_toolMode.get());
    unwatch(m_wheelMode.get());
    unwatch(m_rangeSelect.get());
    leaveOthersDelayGroup();
    setLedState(kLedOff, 0);
}

int32 SelectBtn::toolMode() const
{
    return m_toolMode ? m_toolMode->getValue() : 0;
}

void SelectBtn::input(int32 value, uint8)
{
    const bool pressed = value != 0;
    if (isModal()) {
        if (!pressed && m_held && m_rangeSelect)
            m_rangeSelect->setValueNotify(0, true);
        return;
    }
    m_pressed = pressed;
    if (m_rangeSelect)
        switchRange(pressed);
    refreshLed();
}

void SelectBtn::switchRange(bool pressed)
{
    const int32 delay = othersDelay();
    if (pressed) {
        m_held = false;
        if (delay >= 1 && m_rangeSelect->getValue() == 0)
            m_modeTimer->start(delay);
    } else if (delay < 0) {
        m_rangeSelect->setValueNotify(0, true);
        return;
    } else {
        m_modeTimer->stop();
        if (!m_held)
            return;
        m_held = false;
    }
    if (toolMode() == kObjectTool && !pressed && m_rangeSelect->getValue() == 0)
        return;
    if (delay < 0 && m_rangeSelect->getValue() != 0)
        return;
    m_rangeSelect->setValueNotify(m_rangeSelect->getValue() == 0 ? 1 : 0, true);
}

int32 SelectBtn::handleMessage(FMessage& message)
{
    const int32 handled = Jmu_Btn::handleMessage(message);
    if (m_pressed && message.isMessage("Timer") && message.getObject("Timer") == static_cast<CmObject*>(m_modeTimer.get())) {
        m_held = true;
        m_modeTimer->stop();
    }
    return handled;
}

void SelectBtn::refreshLed()
{
    if (!projectActive() || !m_rangeSelect || !m_toolMode) {
        setLedState(kLedOff, 0);
        return;
    }
    if (toolMode() == kRangeTool)
        setColour(255, 0, 0);
    else
        setColour(0, 255, 0);
    setLedState(m_rangeSelect->getValue() != 0 ? kLedOn : kLedDim, 0);
}

void SelectBtn::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged || !changed)
        return;
    const FUnknown* identity = identityOf(changed);
    if (m_toolMode && identity == identityOf(m_toolMode.get())) {
        if (m_rangeSelect && m_rangeSelect->getValue() != 0)
            m_rangeSelect->setValueNotify(0, true);
        refreshLed();
        return;
    }
    if (m_rangeSelect && identity == identityOf(m_rangeSelect.get())) {
        if (m_pressed && m_rangeSelect->getValue() == 0)
            m_held = false;
        refreshLed();
    }
}

} // namespace JMU
