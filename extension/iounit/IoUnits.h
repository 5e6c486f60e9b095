#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_DeviceManager;

namespace RUX {

class ITQ16D_Device;

// The I/O units as one another and the helpers of the I/O unit logic reach them: the host
// context and the device registry of the running extension, which the registry hands the
// I/O rack's kind as it is made (null before and after), and the racks under the device
// keys 96 to 103. The registry keeps the racks alive; no reference is added for a caller.
// Main thread only.
class IoUnits {
public:
    static constexpr Quillmark::int32 kFirstDeviceKey = 96;
    static constexpr Quillmark::int32 kLastDeviceKey = 103;
    // The unit kinds (the low 16 bits of a unit descriptor) of the I/O racks and of the MADI
    // and Dante interface.
    static constexpr Quillmark::int32 kFirstRackUnitKind = 80;
    static constexpr Quillmark::int32 kLastRackUnitKind = 82;
    static constexpr Quillmark::int32 kMadiDanteUnitKind = 83;
    // The ports an I/O unit joins with: port role 3 for remote control, none for
    // monitoring.
    static constexpr Quillmark::uint16 kRemotePortBits = 0x8;
    static constexpr Quillmark::uint16 kMonitorPortBits = 0;

    static Quillmark::IHostServiceDirectory* extensionHostContext();
    static KIV_DeviceManager* registry();
    // The rack under the device key; null without one or without a registry.
    static ITQ16D_Device* rackAt(Quillmark::int32 deviceKey);
    // The rack with the lowest device key, or null.
    static ITQ16D_Device* firstRack();
    static Quillmark::int32 countRacks();
    // Runs visit(rack) for every rack, by device key.
    template<class Visit>
    static void forEachRack(Visit visit)
    {
        for (Quillmark::int32 key = kFirstDeviceKey; key <= kLastDeviceKey; ++key) {
            if (ITQ16D_Device* rack = rackAt(key))
                visit(rack);
        }
    }

    // The hooks of the rack's row of the registry's factory table.
    static void createShared(Quillmark::IHostServiceDirectory* hostContext);
    static void destroyShared();
    static void attachRegistry(KIV_DeviceManager* registry);
};

} // namespace RUX
