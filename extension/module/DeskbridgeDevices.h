#pragma once

#include "extension/device/KIV_DeviceFactory.h"

// The device registry's table of the module's unit kinds (KIV_Device::Kind): the fader
// unit, the master unit, the I/O rack and the MADI and Dante interface, each the row of its
// unit's folder. Only the fader unit's class is built into the module so far; the other
// rows stay empty and make no device.
const KIV_DeviceFactoryTable& deskbridgeDeviceFactories();
