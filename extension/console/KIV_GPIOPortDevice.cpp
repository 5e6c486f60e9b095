/*
 * Ties a port's external device setting to its target, which is read anew at each check, so a
 * changed target counts immediately.
 */
#include "extension/console/KIV_GPIOPortDevice.h"

#include "extension/console/KIV_GPIOPortTarget.h"

using namespace Quillmark;

KIV_GPIOPortDevice::KIV_GPIOPortDevice(INewXmlHandler* owner, KIV_GPIOPortTarget* target, uint8 direction, uint8 portIndex)
    : KIV_GPIOPortSetupItem(owner, "Device", "device", direction, portIndex)
    , m_target(target)
{
}

bool KIV_GPIOPortDevice::isMeaningful()
{
    return m_target->getValue() != 0;
}
