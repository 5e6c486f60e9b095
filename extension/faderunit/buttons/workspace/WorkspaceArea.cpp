/*
 * Makes the four workspace keys and sets their LEDs to the dim idle state, at build and again at
 * each refresh. Presses are handled by the keys themselves.
 */
#include "extension/faderunit/buttons/workspace/WorkspaceArea.h"

#include "extension/device/KIV_Device.h"
#include "extension/faderunit/buttons/workspace/WorkspaceButton.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

namespace {

constexpr int32 kWorkspaceKeyCount = 4;

} // namespace

namespace JLU {

void WorkspaceArea::build(IHostServiceDirectory* hostContext, KIV_Device* device)
{
    for (int32 index = 0; index < kWorkspaceKeyCount; ++index) {
        const uint8 element = uint8(index);
        // The element number is also the LED id, so the two must stay equal for a key to light its
        // own LED.
        const OPtr<WorkspaceButton> key = adoptRef(new WorkspaceButton(hostContext, device, element, kAreaId, index));
        if (findElement(element))
            continue;
        // Registered before its LED is set, so a key dropped as a duplicate never gets the dim
        // state.
        addElement(element, key.get());
        key->setLedState(KIV_Button::kLedDim, 0);
    }
}

int32 WorkspaceArea::refresh(TrackMixer::IConsoleDevice*)
{
    for (int32 index = 0; index < kWorkspaceKeyCount; ++index) {
        if (auto* key = dynamic_cast<KIV_Button*>(findElement(uint8(index))))
            key->setLedState(KIV_Button::kLedDim, 0);
    }
    return 0;
}

} // namespace JLU
