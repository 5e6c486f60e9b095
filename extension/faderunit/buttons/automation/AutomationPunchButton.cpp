/*
 * Writes a host value that follows the key's held state; the LED isn't set by input but by
 * AutomationValueButton's update.
 */
#include "extension/faderunit/buttons/automation/AutomationPunchButton.h"

#include "base/modules/host/IHostAutomation.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JLU {

AutomationPunchButton::AutomationPunchButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId)
    : AutomationValueButton(hostContext, device, kElement, areaId, 255, 165, 0)
{
}

int32 AutomationPunchButton::bindPunchPreview()
{
    OPtr<IHostAutomation> automation = settings();
    return bindValue(automation ? automation->getValue("punchPreview") : nullptr);
}

void AutomationPunchButton::showLed()
{
    if (IValue* punch = boundValue())
        setLedState(punch->getValue() != 0 ? kLedOn : kLedDim, 0);
}

void AutomationPunchButton::input(int32 value, uint8)
{
    IValue* punch = boundValue();
    // Only a press is stopped while modal. A release passes, since otherwise a modal state that
    // began during the hold would leave the value at 1.
    if (!punch || (value && isModal()))
        return;
    punch->setValueNotify(value ? 1 : 0, true);
}

} // namespace JLU
