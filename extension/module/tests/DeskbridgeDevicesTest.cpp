#include "extension/module/DeskbridgeDevices.h"

#include "base/core/object/OPtr.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/net/ExpectedUnit.h"
#include "extension/net/MonitorSession.h"
#include "extension/net/RCSession.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// The module's rows with their kinds alone: a registry of them makes no device and no
// shared record.
KIV_DeviceFactoryTable moduleKindsWithoutFactories()
{
    KIV_DeviceFactoryTable kinds {};
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        const KIV_DeviceFactory& row = deskbridgeDeviceFactories()[kind];
        kinds[kind].roles = row.roles;
        kinds[kind].unitKinds = row.unitKinds;
        kinds[kind].remotePortBits = row.remotePortBits;
        kinds[kind].monitorPortBits = row.monitorPortBits;
    }
    return kinds;
}

} // namespace

// The ports a unit joins with, by its unit-key kind and registration, from the module's
// rows; keys of no row's kind are no unit. An I/O unit registered for the monitor session
// never becomes complete.
TEST(DeskbridgeDevices, ExpectedPortsByUnitKindAndRegistration)
{
    struct Case {
        int32 unitKind;
        uint16 remotePorts;
        uint16 monitorPorts;
    };
    const Case cases[] = {
        { 0x10, 0x3, 0x7 },
        { 0x30, 0x6, 0x2 },
        { 0x50, 0x8, 0 },
        { 0x52, 0x8, 0 },
        { 0x53, 0x8, 0 },
        { 0x20, 0, 0 },
        { 0x4F, 0, 0 },
        { 0x54, 0, 0 },
    };
    const KIV_DeviceFactoryTable& kinds = deskbridgeDeviceFactories();
    for (const Case& c : cases) {
        EXPECT_EQ(ExpectedUnit::expectedPortBitsOf(c.unitKind, ExpectedUnit::kRemoteRegistration, kinds),
            c.remotePorts)
            << std::hex << c.unitKind;
        EXPECT_EQ(ExpectedUnit::expectedPortBitsOf(c.unitKind, ExpectedUnit::kMonitorRegistration, kinds),
            c.monitorPorts)
            << std::hex << c.unitKind;
        EXPECT_EQ(ExpectedUnit::isUnitKind(c.unitKind, kinds), c.remotePorts != 0) << std::hex << c.unitKind;
    }
}

// The device kind by role from the module's rows: the master unit, the fader units, and
// the I/O units by the unit key's kind (the MADI and Dante interface by 0x53, any other key
// the rack); the monitor session serves master and fader units only. Every kind has its
// setup window.
TEST(DeskbridgeDevices, DeviceKindsByRoleAndSetupWindows)
{
    const KIV_DeviceFactoryTable kinds = moduleKindsWithoutFactories();
    KIV_DeviceManager registry(nullptr, nullptr, kinds);
    const OPtr<RCSession> remote = adoptRef(new RCSession(nullptr, 0, nullptr));
    const OPtr<MonitorSession> monitor = adoptRef(new MonitorSession(nullptr, 0, nullptr));
    remote->setDeviceRegistry(&registry);
    monitor->setDeviceRegistry(&registry);
    struct Case {
        int32 role;
        uint64 unitKey;
        int32 remoteKind;
        int32 monitorKind;
    };
    constexpr int32 kNone = RCSessionBase::kNoDeviceKind;
    const Case cases[] = {
        { 32, 0x10, KIV_Device::kMasterUnit, KIV_Device::kMasterUnit },
        { 32, 0x30, KIV_Device::kMasterUnit, KIV_Device::kMasterUnit },
        { 31, 0x10, kNone, kNone },
        { 64, 0x30, KIV_Device::kFaderUnit, KIV_Device::kFaderUnit },
        { 66, 0x10, KIV_Device::kFaderUnit, KIV_Device::kFaderUnit },
        { 67, 0x30, kNone, kNone },
        { 95, 0x50, kNone, kNone },
        { 96, 0x50, KIV_Device::kIoRack, kNone },
        { 97, 0xAB0052, KIV_Device::kIoRack, kNone },
        { 98, 0x10, KIV_Device::kIoRack, kNone },
        { 97, 0xAB0053, KIV_Device::kMadiDanteInterface, kNone },
        { 103, 0x53, KIV_Device::kMadiDanteInterface, kNone },
        { 104, 0x53, kNone, kNone },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remote->deviceKindOf(c.role, c.unitKey), c.remoteKind) << c.role << " " << std::hex << c.unitKey;
        EXPECT_EQ(monitor->deviceKindOf(c.role, c.unitKey), c.monitorKind) << c.role << " " << std::hex << c.unitKey;
    }
    for (const KIV_DeviceFactory& row : deskbridgeDeviceFactories())
        EXPECT_NE(row.createSetupWindow, nullptr);
}
