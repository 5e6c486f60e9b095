#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/OPtr.h"
#include "extension/device/HeadAmpConnection.h"
#include "extension/device/KIV_Device.h"

#include <array>

class KIV_DeviceManager;

// One row of the device registry's factory table: how the device of one unit kind is made,
// the device interface through which other parts find a device of that kind, the records
// its devices share, and how they take the head-amp channels. The unit kind's own folder
// gives its row; the module hands the registry the table of its unit kinds.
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
    // Makes the records the kind's devices share, as the registry is made, and frees them
    // after the registry's devices went; null for a kind without shared records.
    void (*createShared)(Quillmark::IHostServiceDirectory* hostContext) { nullptr };
    void (*destroyShared)() { nullptr };
    // Gives the kind's devices the head-amp channels of the list (count entries); null for a
    // kind without head amps.
    void (*assignHeadAmpChannels)(Quillmark::IHostServiceDirectory* hostContext, const HeadAmpConnection* channels,
        Quillmark::int32 count) { nullptr };
    // Tells the kind the registry that makes its devices, once the registry and the shared
    // records exist, and null as the registry goes, before its devices go; null for a kind
    // whose devices do not look each other up in the registry.
    void (*attachRegistry)(KIV_DeviceManager* registry) { nullptr };
};

// The factories by unit kind (KIV_Device::Kind).
using KIV_DeviceFactoryTable = std::array<KIV_DeviceFactory, KIV_Device::kKindCount>;

// A table of rows without factories: a registry that makes no device. A row without a
// factory makes no device.
const KIV_DeviceFactoryTable& emptyDeviceFactories();
