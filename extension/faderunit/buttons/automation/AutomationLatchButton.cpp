/*
 * Switches the host's automation mode between latch and the mode used before it. Besides drawing,
 * showLed stores the mode whenever it sees one other than latch, and input relies on that stored
 * mode to leave latch again.
 */
#include "extension/faderunit/buttons/automation/AutomationLatchButton.h"

#include "base/modules/host/IHostAutomationMode.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JLU {

AutomationLatchButton::AutomationLatchButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId)
    : AutomationValueButton(hostContext, device, kElement, areaId, 255, 165, 0)
{
}

int32 AutomationLatchButton::bindMode()
{
    OPtr<IHostAutomationMode> automation = lookupHostService<IHostAutomationMode>(hostContext());
    return bindValue(automation ? automation->getModeValue() : nullptr);
}

void AutomationLatchButton::showLed()
{
    IValue* mode = boundValue();
    if (!mode) {
        setLedState(kLedOff, 0);
        return;
    }
    if (mode->getValue() == kLatchMode) {
        setLedState(kLedOn, 0);
        return;
    }
    m_remembered = mode->getValue();
    setLedState(kLedDim, 0);
}

void AutomationLatchButton::input(int32 value, uint8)
{
    IValue* mode = boundValue();
    if (!value || isModal() || !mode)
        return;
    // With mode 3, showLed has stored 3: the first press writes 1, the next writes 3. If latch was
    // already set at binding, m_remembered is still 0 and a press writes 0.
    mode->setValueNotify(mode->getValue() == kLatchMode ? m_remembered : kLatchMode, true);
}

} // namespace JLU
