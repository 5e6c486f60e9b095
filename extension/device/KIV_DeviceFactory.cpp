#include "extension/device/KIV_DeviceFactory.h"

const KIV_DeviceFactoryTable& unitDeviceFactories()
{
    // No unit class is built into the module yet: every row is empty.
    static const KIV_DeviceFactoryTable table {};
    return table;
}
