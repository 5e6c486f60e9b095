/*
 * Binds one named automation value through AutomationValueButton; a press only writes the value,
 * and the LED follows when the base class hears of the change.
 */
#include "extension/faderunit/buttons/automation/AutomationPreviewButton.h"

#include "base/modules/host/IHostAutomation.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JLU {

AutomationPreviewButton::AutomationPreviewButton(IHostServiceDirectory* hostContext, IControlDevice* device,
    uint8 areaId)
    : AutomationValueButton(hostContext, device, kElement, areaId, 255, 165, 0)
{
}

int32 AutomationPreviewButton::bindPreview()
{
    OPtr<IHostAutomation> automation = settings();
    return bindValue(automation ? automation->getValue("preview") : nullptr);
}

void AutomationPreviewButton::showLed()
{
    if (IValue* preview = boundValue())
        setLedState(preview->getValue() != 0 ? kLedOn : kLedDim, 0);
}

void AutomationPreviewButton::input(int32 value, uint8)
{
    IValue* preview = boundValue();
    if (!value || isModal() || !preview)
        return;
    // Any nonzero value counts as on: 0 becomes 1, and 1 or 2 becomes 0. Releases have returned
    // above, so a press and its release toggle once.
    preview->setValueNotify(preview->getValue() != 0 ? 0 : 1, true);
}

} // namespace JLU
