/*
 * Sets up four automation keys and redraws them on request. The build step makes each key,
 * registers it under its element number and then runs its bind step, which looks up the host
 * values and draws the LED if the key has an update handler. After that the keys follow their
 * values through that handler, and refresh only makes them show the current state again.
 */
#include "extension/faderunit/buttons/automation/AutomationArea.h"

#include "extension/faderunit/buttons/automation/AutomationLatchButton.h"
#include "extension/faderunit/buttons/automation/AutomationOnButton.h"
#include "extension/faderunit/buttons/automation/AutomationPreviewButton.h"
#include "extension/faderunit/buttons/automation/AutomationPunchButton.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace JLU {

int32 AutomationArea::build(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 areaId)
{
    const OPtr<AutomationOnButton> on = adoptRef(new AutomationOnButton(hostContext, device, areaId));
    if (!findElement(AutomationOnButton::kElement))
        addElement(AutomationOnButton::kElement, on.get());
    on->bindExcludes();
    const OPtr<AutomationLatchButton> latch = adoptRef(new AutomationLatchButton(hostContext, device, areaId));
    if (!findElement(AutomationLatchButton::kElement))
        addElement(AutomationLatchButton::kElement, latch.get());
    latch->bindMode();
    const OPtr<AutomationPreviewButton> preview = adoptRef(new AutomationPreviewButton(hostContext, device, areaId));
    if (!findElement(AutomationPreviewButton::kElement))
        addElement(AutomationPreviewButton::kElement, preview.get());
    preview->bindPreview();
    const OPtr<AutomationPunchButton> punch = adoptRef(new AutomationPunchButton(hostContext, device, areaId));
    if (!findElement(AutomationPunchButton::kElement))
        addElement(AutomationPunchButton::kElement, punch.get());
    punch->bindPunchPreview();
    // The bind results aren't passed on: a key that found no host value still counts as built.
    return 0;
}

int32 AutomationArea::refresh(TrackMixer::IConsoleDevice*)
{
    if (auto* on = dynamic_cast<AutomationOnButton*>(findElement(AutomationOnButton::kElement)))
        on->showLed();
    int32 result = 1;
    // These three share AutomationValueButton, so one cast serves them and showLed reaches each
    // key's own version. The on key is a separate class, handled above, and leaves the result at
    // 1.
    for (uint8 element : { AutomationLatchButton::kElement, AutomationPreviewButton::kElement,
             AutomationPunchButton::kElement }) {
        if (auto* key = dynamic_cast<AutomationValueButton*>(findElement(element))) {
            key->showLed();
            result = 0;
        }
    }
    return result;
}

} // namespace JLU
