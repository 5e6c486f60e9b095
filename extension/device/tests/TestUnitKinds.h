#pragma once

#include "extension/device/KIV_DeviceFactory.h"

// The unit kinds of the module as the tests below it stand them in: rows of the registry's
// factory table with the device roles, the unit-key kinds and the ports of the fader unit,
// the master unit, the I/O rack and the MADI and Dante interface, and no factory, no hooks
// and no setup window. A test adds its factory to a row.
class TestUnitKinds {
public:
    // The row of the kind (KIV_Device::Kind) with the factory and the device interface.
    static KIV_DeviceFactory row(Quillmark::int32 kind, KIV_DeviceFactory::Create create = nullptr,
        const Quillmark::FUID* deviceInterface = nullptr)
    {
        KIV_DeviceFactory factory { create, deviceInterface };
        const Kind& data = kKinds[kind];
        factory.roles = { data.firstRole, data.lastRole };
        factory.unitKinds = { data.firstUnitKind, data.lastUnitKind };
        factory.remotePortBits = data.remotePortBits;
        factory.monitorPortBits = data.monitorPortBits;
        return factory;
    }
    // The four rows without factories: sessions that take units, a registry that makes no
    // device.
    static const KIV_DeviceFactoryTable& table()
    {
        static const KIV_DeviceFactoryTable kinds { row(KIV_Device::kFaderUnit), row(KIV_Device::kMasterUnit),
            row(KIV_Device::kIoRack), row(KIV_Device::kMadiDanteInterface) };
        return kinds;
    }

private:
    struct Kind {
        Quillmark::int32 firstRole;
        Quillmark::int32 lastRole;
        Quillmark::int32 firstUnitKind;
        Quillmark::int32 lastUnitKind;
        Quillmark::uint16 remotePortBits;
        Quillmark::uint16 monitorPortBits;
    };
    static constexpr Kind kKinds[KIV_Device::kKindCount] {
        { 64, 66, 0x30, 0x30, 0x6, 0x2 },
        { 32, 32, 0x10, 0x10, 0x3, 0x7 },
        { 96, 103, 0x50, 0x52, 0x8, 0 },
        { 96, 103, 0x53, 0x53, 0x8, 0 },
    };
};
