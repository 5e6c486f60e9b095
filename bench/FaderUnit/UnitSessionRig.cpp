/*
 * Joins simulated units to real communication cores over loopback and sends items on their
 * connections. Each constructor opens a first session and passes every unit through joinUnit,
 * which announces it, connects it and then waits for it. While waiting, the calling thread
 * alternates between short waits and pumpMainThread, since the device is made by work posted to
 * the main thread. A refusal or a timeout ends the joining early and shows only in m_joined, so
 * callers check joined() before they rely on the units.
 */
#include "UnitSessionRig.h"

#include "extension/net/ExpectedUnit.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/PresenceUnitEntry.h"
#include "extension/net/MonitorSession.h"
#include "extension/net/RCSession.h"

#include <chrono>

using namespace Quillmark;

namespace {

constexpr uint64 kRigInterfaceId = 0x020000000001;
constexpr auto kRigJoinPatience = std::chrono::seconds(10);

} // namespace

UnitSessionRig::Session::Session(IHostServiceDirectory* hostContext, const KIV_DeviceFactoryTable& factories)
    : registry(hostContext, nullptr, factories)
{
    // The loopback interface goes into the source before the core is built on it;
    // createRemoteSession later names the interface by this same id.
    source.addLoopback(kRigInterfaceId);
    core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source, false));
    core->startup(hostContext, &registry);
    // The workgroup program made this host the units' management host.
    core->networkSetup()->setHostRole(0);
}

UnitSessionRig::Session::~Session()
{
    // The core received a pointer to the registry at startup, so it is released while the registry
    // still stands; only then are the devices removed.
    core = nullptr;
    registry.removeAll();
}

UnitSessionRig::UnitSessionRig(IHostServiceDirectory* hostContext, const KIV_DeviceFactoryTable& factories, int units,
    ItemSink sink, std::function<void()> pumpMainThread)
    : m_hostContext(hostContext)
    , m_laterFactories(factories)
{
    // Only the copy loses these hooks. The first session is built from the caller's table, with
    // them intact.
    for (KIV_DeviceFactory& factory : m_laterFactories) {
        factory.createShared = nullptr;
        factory.destroyShared = nullptr;
        factory.assignHeadAmpChannels = nullptr;
        factory.attachRegistry = nullptr;
    }
    m_sessions.push_back(std::make_unique<Session>(hostContext, factories));
    m_joined = m_sessions.front()->core->createRemoteSession(kRigInterfaceId) && join(units, sink, pumpMainThread);
}

UnitSessionRig::UnitSessionRig(IHostServiceDirectory* hostContext, const KIV_DeviceFactoryTable& factories, MasterUnit,
    ItemSink sink, std::function<void()> pumpMainThread)
    : m_hostContext(hostContext)
    , m_laterFactories(emptyDeviceFactories())
{
    Session& session = *m_sessions.emplace_back(std::make_unique<Session>(hostContext, factories));
    m_joined = session.core->createRemoteSession(kRigInterfaceId) && session.core->createMonitorSession(kRigInterfaceId)
        && joinUnit(session, 0, UnitSpec { kMasterRole, kMasterUnitKey, kMasterModel }, true, sink, pumpMainThread);
    // Runs what is still posted, even after a failed join; join() does so only on success.
    pumpMainThread();
}

UnitSessionRig::~UnitSessionRig()
{
    m_units.clear();
    m_sessions.clear();
}

bool UnitSessionRig::join(int units, const ItemSink& sink, const std::function<void()>& pumpMainThread)
{
    if (units > kMostUnits)
        return false;
    for (int unit = 0; unit < units; ++unit) {
        // Units come in ascending order, so a quotient equal to the session count means the last
        // session is full. With three per session, unit 3 gives 1 and opens the second, units 4
        // and 5 stay there, and unit 6 gives 2 and opens the third.
        if (unit / kUnitsPerSession == int(m_sessions.size())) {
            Session& later = *m_sessions.emplace_back(std::make_unique<Session>(m_hostContext, m_laterFactories));
            if (!later.core->createRemoteSession(kRigInterfaceId))
                return false;
        }
        // Roles repeat in each session while keys stay unique: unit 4 gets role 64 + 1 = 65 and
        // the first key plus 0x40000, from which unitOfKey returns 4.
        const UnitSpec spec { kFirstRole + unit % kUnitsPerSession, kFirstUnitKey + (uint64(unit) << 16),
            sim::SimUnit::Settings().modelId };
        if (!joinUnit(*m_sessions.back(), unit, spec, false, sink, pumpMainThread))
            return false;
    }
    pumpMainThread();
    return true;
}

// As the workgroup program does, the heartbeat lists the unit and the sessions expect it;
// then the unit connects its ports and waits until the main thread made its device.
bool UnitSessionRig::joinUnit(Session& host, int unit, const UnitSpec& spec, bool withMonitor, const ItemSink& sink,
    const std::function<void()>& pumpMainThread)
{
    IPtr<RCSession> session = host.core->remoteSession();
    IPtr<MonitorSession> monitor = withMonitor ? host.core->monitorSession() : nullptr;
    if (!session || (withMonitor && !monitor))
        return false;
    PresenceUnitEntry entry;
    entry.deviceRole = uint16(spec.role);
    entry.unitKey = spec.key;
    host.core->heartbeat()->addRemoteUnit(entry);
    session->expectUnit(entry.unitKey, entry.deviceRole, ExpectedUnit::kRemoteRegistration);
    if (monitor) {
        host.core->heartbeat()->addMonitorUnit(entry);
        monitor->expectUnit(entry.unitKey, entry.deviceRole, ExpectedUnit::kMonitorRegistration);
    }

    sim::SimUnit::Settings settings;
    settings.modelId = spec.model;
    settings.deviceId = entry.unitKey;
    // The sink is captured by copy, so it outlives the constructor's argument. The leading bool is
    // dropped: the sink learns only the unit and the port role.
    settings.link.onItem = [sink, unit](bool, std::uint8_t portRole, const sim::VrcmItem& item) { sink(unit, portRole, item); };
    // Appending in joining order makes the index equal the unit number, which sendItem relies on.
    // The entry stays when a later step fails.
    auto& simulated = *m_units.emplace_back(std::make_unique<sim::SimUnit>(settings, m_recorder));
    if (monitor && simulated.joinDaw("::1", std::uint16_t(monitor->port()), true) != 0)
        return false;
    if (simulated.joinDaw("::1", std::uint16_t(session->port()), false) != 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + kRigJoinPatience;
    // Without the pump the device would never be made and the wait would run into the ten-second
    // limit. The limit is checked only after an unsuccessful wait.
    while (!simulated.awaitJoined(std::chrono::milliseconds(5))) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        pumpMainThread();
    }
    return true;
}

bool UnitSessionRig::sendItem(int unit, std::uint8_t portRole, std::uint8_t type, const sim::Bytes& payload,
    bool monitor)
{
    return unit >= 0 && unit < int(m_units.size()) && m_units[size_t(unit)]->sendItem(monitor, portRole, type, payload);
}
