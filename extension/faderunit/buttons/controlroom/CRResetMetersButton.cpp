/*
 * Runs a host command on a press and uses the LED as feedback, keeping no state of its own.
 */
#include "extension/faderunit/buttons/controlroom/CRResetMetersButton.h"

#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace JLU {

CRResetMetersButton::CRResetMetersButton(IHostServiceDirectory* hostContext, IControlDevice* device)
    : CRButton(hostContext, device, kLedId, 255, 0, 0, false)
{
}

CRResetMetersButton::~CRResetMetersButton()
{
    showLed(kLedOff);
}

void CRResetMetersButton::input(int32 value, uint8)
{
    // A release takes the same branch as a refused press: no command, LED dim.
    if (!value || isModal()) {
        showLed(kLedDim);
        return;
    }
    if (const OPtr<IHostCommandTable> commands = lookupHostService<IHostCommandTable>(hostContext()))
        commands->performCommand("Mixer", "Meters: Reset");
    showLed(kLedOn);
}

} // namespace JLU
