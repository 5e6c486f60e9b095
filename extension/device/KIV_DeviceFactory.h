#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "extension/device/HeadAmpConnection.h"
#include "extension/device/IUnitSetupWindow.h"
#include "extension/device/KIV_Device.h"

#include <array>
#include <memory>

class IUnitCommunication;
class KIV_DeviceManager;

// One row of the device registry's factory table: how the device of one unit kind is made,
// the device interface through which other parts find a device of that kind, the records
// its devices share, how they take the head-amp channels, the device roles and unit-key
// kinds of its units, the ports they join with and the kind's setup window. The unit kind's
// own folder gives its row; the module hands the registry the table of its unit kinds, and
// the unit sessions and the extension object read the kinds from the registry's table.
struct KIV_DeviceFactory {
    // The values first to last; the default holds none.
    struct Range {
        Quillmark::int32 first { 0 };
        Quillmark::int32 last { -1 };

        bool holds(Quillmark::int32 value) const { return value >= first && value <= last; }
    };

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
    // Writes the name that the kind's device list offers for the host's audio driver, empty
    // when it offers none; null for a kind without such a list.
    void (*driverDeviceName)(Quillmark::String& name) { nullptr };
    // The device roles the workgroup program gives the kind's units. Where rows share a role,
    // the row holding the unit key's kind serves it, else the first of them.
    Range roles {};
    // The unit-key kinds (the low 16 bits of a unit key) of the kind's units: the sessions
    // expect only units of a row's unit-key kinds.
    Range unitKinds {};
    // The port bits a unit of the kind joins with, registered for the remote-control session
    // and for the monitor session; the monitor session serves devices only of kinds whose
    // units join it.
    Quillmark::uint16 remotePortBits { 0 };
    Quillmark::uint16 monitorPortBits { 0 };
    // Makes the kind's setup window with (host context, communication core); null for a kind
    // without one.
    using CreateSetupWindow = std::unique_ptr<IUnitSetupWindow> (*)(Quillmark::IHostServiceDirectory* hostContext,
        IUnitCommunication* communication);
    CreateSetupWindow createSetupWindow { nullptr };
};

// The factories by unit kind (KIV_Device::Kind).
using KIV_DeviceFactoryTable = std::array<KIV_DeviceFactory, KIV_Device::kKindCount>;

// A table of rows without factories: a registry that makes no device. A row without a
// factory makes no device.
const KIV_DeviceFactoryTable& emptyDeviceFactories();
