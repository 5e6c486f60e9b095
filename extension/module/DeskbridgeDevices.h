#pragma once

#include "extension/device/KIV_DeviceFactory.h"

// The device registry's table of the module's unit kinds (KIV_Device::Kind): the fader
// unit, the master unit, the I/O rack and the MADI and Dante interface, each the row of its
// unit's folder. A row gives its kind's device, device roles, unit-key kinds, ports and
// setup window; the master unit's row makes its touch pages with the view manager.
const KIV_DeviceFactoryTable& deskbridgeDeviceFactories();
