#include "extension/device/KIV_DeviceFactory.h"

#include "extension/faderunit/JLU.h"

const KIV_DeviceFactoryTable& unitDeviceFactories()
{
    // The fader unit's class is the one built into the module so far; the other rows stay
    // empty.
    static const KIV_DeviceFactoryTable table { KIV_DeviceFactory { &JLU::JLU::create, &JLU::IJLU_Device::iid },
        KIV_DeviceFactory {}, KIV_DeviceFactory {}, KIV_DeviceFactory {} };
    return table;
}
