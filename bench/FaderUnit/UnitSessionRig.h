#pragma once

#include "extension/device/KIV_DeviceFactory.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/module/ExtensionSetup.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "sim/common/Recorder.h"
#include "sim/unit/SimUnit.h"

#include "base/core/object/OPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
}

// Fader units joined over ::1 to the extension's remote-control session, as in the host:
// the communication core with its session (this host in the management role), the device
// registry making the units' devices by the given factories, and one simulated unit per
// fader unit (device role 64 + index) holding its control and picture connections (port
// roles 1 and 2). A session takes three fader units (roles 64 to 66) and no more, so the
// rig measures past 48 strips with more sessions of its own: units 3 to 5 and 6 to 7 join a
// second and a third core, session and registry (as consoles of other hosts would), whose
// devices the factories make too, without the records the kinds share (the first registry
// holds those); a unit's key tells its number (unitOfKey). Or one master unit (device role 32) joined to the remote-control and the
// monitor session, which its start needs while this host manages it. Every item the host
// sends a unit reaches the sink on that connection's receiving thread.
class UnitSessionRig {
public:
    using ItemSink = std::function<void(int unit, std::uint8_t portRole, const sim::VrcmItem& item)>;

    static constexpr Quillmark::int32 kFirstRole = 64;
    static constexpr int kUnitsPerSession = ExtensionSetup::kFaderUnitCount;
    static constexpr int kMostUnits = 8;
    // Unit n's key is this one with n in the byte above the unit kind (0x0030, its low 16 bits).
    static constexpr Quillmark::uint64 kFirstUnitKey = 0x0011223344550030ull;
    static constexpr Quillmark::int32 kMasterRole = 32;
    static constexpr Quillmark::uint64 kMasterUnitKey = 0x0011223344550010ull;
    static constexpr std::uint16_t kMasterModel = 16;
    struct MasterUnit { };

    // Joins the units; pumpMainThread runs what the session posted to the host's main
    // thread (the devices are made there). joined() tells whether every unit got in.
    UnitSessionRig(Quillmark::IHostServiceDirectory* hostContext, const KIV_DeviceFactoryTable& factories, int units,
        ItemSink sink, std::function<void()> pumpMainThread);
    // Joins the master unit (unit 0) to both sessions.
    UnitSessionRig(Quillmark::IHostServiceDirectory* hostContext, const KIV_DeviceFactoryTable& factories, MasterUnit,
        ItemSink sink, std::function<void()> pumpMainThread);
    // The units leave before the core and the registry go.
    ~UnitSessionRig();
    UnitSessionRig(const UnitSessionRig&) = delete;
    UnitSessionRig& operator=(const UnitSessionRig&) = delete;

    bool joined() const { return m_joined; }
    // The number of the fader unit of the key, from 0.
    static int unitOfKey(Quillmark::uint64 unitKey) { return int((unitKey - kFirstUnitKey) >> 16); }
    // Sends an item of the unit on its connection of the port role (of the monitor session
    // when monitor is set); false when not joined.
    bool sendItem(int unit, std::uint8_t portRole, std::uint8_t type, const sim::Bytes& payload, bool monitor = false);

private:
    struct UnitSpec {
        Quillmark::int32 role;
        Quillmark::uint64 key;
        std::uint16_t model;
    };
    // A communication core of the management host, on ::1, with its device registry.
    struct Session {
        Session(Quillmark::IHostServiceDirectory* hostContext, const KIV_DeviceFactoryTable& factories);
        // The core goes before the registry.
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        FixedInterfaceSource source;
        KIV_DeviceManager registry;
        Quillmark::OPtr<KIV_Communication> core;
    };
    bool join(int units, const ItemSink& sink, const std::function<void()>& pumpMainThread);
    // Lists the unit in the sessions' heartbeat lists and expects it, then joins it to each
    // and waits until the main thread made its device.
    bool joinUnit(Session& session, int unit, const UnitSpec& spec, bool withMonitor, const ItemSink& sink,
        const std::function<void()>& pumpMainThread);

    Quillmark::IHostServiceDirectory* m_hostContext;
    // The factories of the sessions after the first: the same, without the shared records.
    KIV_DeviceFactoryTable m_laterFactories;
    std::vector<std::unique_ptr<Session>> m_sessions;
    sim::Recorder m_recorder { "" };
    std::vector<std::unique_ptr<sim::SimUnit>> m_units;
    bool m_joined { false };
};
