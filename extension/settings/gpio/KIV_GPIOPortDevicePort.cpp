/*
 * Checks a device port against the model of the device that the port currently uses, so device and
 * model must be set before it, also while the setup file is read.
 */
#include "extension/settings/gpio/KIV_GPIOPortDevicePort.h"

#include "extension/settings/gpio/KIV_GPIODeviceModel.h"
#include "extension/settings/gpio/KIV_GPIOPortDevice.h"

using namespace Quillmark;

KIV_GPIOPortDevicePort::KIV_GPIOPortDevicePort(INewXmlHandler* owner, KIV_GPIOPortTarget* target,
    const DeviceModels& models, KIV_GPIOPortDevice* device, uint8 direction, uint8 portIndex)
    : KIV_GPIOPortSetupItem(owner, { "DevicePort", "devicePort", kLastPortOfModel1 }, target, direction, portIndex)
    , m_models(models)
    , m_device(device)
{
}

bool KIV_GPIOPortDevicePort::accepts(uint8 value)
{
    if (!isMeaningful())
        return false;
    const uint8 device = m_device->getValue();
    // The bounds test must come before the array read; a device without a model setting admits no
    // port.
    if (device >= kDeviceCount || !m_models[device])
        return false;
    switch (m_models[device]->getValue()) {
    case 1:
        return value <= kLastPortOfModel1;
    case 2:
        return value <= kLastPortOfModel2;
    // Model 0 takes no port at all, so even the value 0 is refused.
    default:
        return false;
    }
}
