#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/OPtr.h"
#include "extension/device/KIV_Device.h"

#include <array>

// One row of the device registry's factory table: how the device of one unit kind is made,
// and the device interface through which other parts find a device of that kind.
struct KIV_DeviceFactory {
    // Makes the device with (host context, core, device id, device role, unit key); null
    // when it cannot be made.
    using Create = Quillmark::OPtr<KIV_Device> (*)(Quillmark::IHostServiceDirectory* hostContext,
        IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::int32 deviceRole,
        Quillmark::uint64 unitKey);

    Create create { nullptr };
    // The id of the interface that KIV_DeviceManager::queryDevice hands out for this kind;
    // null when the kind is not looked up by interface.
    const Quillmark::FUID* deviceInterface { nullptr };
};

// The factories by unit kind (KIV_Device::Kind).
using KIV_DeviceFactoryTable = std::array<KIV_DeviceFactory, KIV_Device::kKindCount>;

// The table of the unit classes of the module: the fader unit, the master unit, the I/O rack
// and the MADI and Dante interface. A row without a factory makes no device.
const KIV_DeviceFactoryTable& unitDeviceFactories();
