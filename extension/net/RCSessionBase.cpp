/*
 * Runs one unit session: it listens for connections, matches them to announced units and has the
 * owner create the units' devices. An accepted connection waits in m_pending, moves to m_attached
 * when its join names an expected unit, and ends in m_closed, where it stays for some ticks before
 * it is destroyed. The join of a unit's last port posts the create message to the owner, and
 * closing a unit's ports goes through posted messages as well. The timer thread runs the
 * countdowns. One lock guards these lists; methods take it again while holding it, so it must be
 * recursive.
 */
#include "extension/net/RCSessionBase.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/messages/IMessageReceiver.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/net/AcceptPort.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/ISessionCore.h"
#include "extension/net/KWSession.h"
#include "extension/net/KWSessionRemote.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSessionRemote.h"
#include "extension/net/TCPThread_Timer.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/network/Socket.h"
#include "platform/system/DebugOutput.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

using namespace Quillmark;

RCSessionBase::RCSessionBase(ISessionCore* owner, Kind kind, uint64 interfaceId, KWSession* workgroupSession)
    : m_owner(owner)
    , m_kind(kind)
    , m_interfaceId(interfaceId)
    , m_workgroupSession(workgroupSession)
    , m_lock(kind == kRemoteSession ? "RCSession-Lock" : "MonitorSession-Lock")
{
}

void RCSessionBase::start()
{
    QM_ASSERT(!m_tickThread);
    openAcceptPort();
    const bool remote = m_kind == kRemoteSession;
    m_tickThread = std::make_unique<TCPThread_Timer>(this,
        remote ? "RCSession-Timer-Thread" : "MonitorSession-Timer-Thread", TCPThread_Timer::kSessionPeriodMs,
        remote ? "RCSession-Timer" : "MonitorSession-Timer");
    m_tickThread->start();
    m_tickThread->resume();
}

RCSessionBase::~RCSessionBase()
{
    shutdown();
}

tresult RCSessionBase::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMessageReceiver>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// The port search runs without the session lock: it may take seconds.
void RCSessionBase::openAcceptPort()
{
    NetworkSetup* setup = m_owner ? m_owner->networkSetup() : nullptr;
    if (!setup || !setup->interfaces())
        return;
    std::unique_ptr<AcceptPort> acceptPort = AcceptPort::listen(*setup->interfaces(), this, m_interfaceId);
    if (!acceptPort)
        return;
    FLockGuard guard(&m_lock);
    m_port = acceptPort->port();
    m_acceptPorts[0].push_back(std::move(acceptPort));
}

void RCSessionBase::shutdown()
{
    {
        // The flag goes up first: from here on onAccept, announceUnit and post refuse, so nothing
        // new enters while the rest is taken down. A second call ends here, even if the first is
        // still at work.
        FLockGuard guard(&m_lock);
        if (m_shutDown)
            return;
        m_shutDown = true;
    }
    // Waited for without the lock, since onTimer takes it and could not finish its round
    // otherwise.
    if (m_tickThread)
        m_tickThread->stopAndWait(TCPThread_Timer::kSessionStopWaitMs);
    m_tickThread.reset();
    {
        FLockGuard guard(&m_lock);
        for (auto& [role, connections] : m_attached) {
            for (std::unique_ptr<RCSessionRemote>& connection : connections)
                retire(std::move(connection));
        }
        m_attached.clear();
    }
    // A listener waiting for the session lock in onAccept must get it to end.
    std::map<int32, std::vector<std::unique_ptr<AcceptPort>>> acceptPorts;
    {
        FLockGuard guard(&m_lock);
        acceptPorts.swap(m_acceptPorts);
    }
    acceptPorts.clear();
    // Destroyed last, without the lock.
    std::vector<std::unique_ptr<RCSessionRemote>> finished;
    {
        FLockGuard guard(&m_lock);
        for (const std::unique_ptr<ExpectedUnit>& unit : m_expected)
            removeHeartbeatUnit(unit->deviceRole);
        m_expected.clear();
        // By now the listeners are gone, and the connections, whether attached, pending or retired
        // earlier, end up in m_closed and are taken from there whatever their countdown.
        dropPendingConnections();
        for (ClosedConnection& closed : m_closed)
            finished.push_back(std::move(closed.connection));
        m_closed.clear();
    }
    // Nothing is posted once shut down: what is still queued goes now, on the thread that
    // shuts the session down, not when the last holder lets go of it on another thread.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<IMessageReceiver*>(this));
}

void RCSessionBase::setHostContext(IHostServiceDirectory* hostContext)
{
    FLockGuard guard(&m_lock);
    m_hostContext = hostContext;
}

void RCSessionBase::setDeviceRegistry(KIV_DeviceManager* deviceRegistry)
{
    FLockGuard guard(&m_lock);
    m_deviceRegistry = deviceRegistry;
}

void RCSessionBase::setWorkgroupSession(KWSession* workgroupSession)
{
    FLockGuard guard(&m_lock);
    m_workgroupSession = workgroupSession;
}

const KIV_DeviceFactoryTable& RCSessionBase::unitKinds() const
{
    return m_deviceRegistry ? m_deviceRegistry->factories() : emptyDeviceFactories();
}

void RCSessionBase::expectUnit(uint64 unitKey, int32 role, int32 registrationKind)
{
    if (!ExpectedUnit::isUnitKind(ExpectedUnit::unitKindOf(unitKey), unitKinds()))
        return;
    FLockGuard guard(&m_lock);
    // A key announced again adds no second entry, which tickExpectedUnits relies on, but the
    // role's unit gets the full kJoinTicks again.
    if (!findExpectedByKey(unitKey))
        m_expected.push_back(std::make_unique<ExpectedUnit>(unitKey, role, registrationKind, unitKinds()));
    if (ExpectedUnit* unit = findExpectedByRole(role))
        unit->joinCountdown = kJoinTicks;
}

bool RCSessionBase::announceUnit(uint64 unitKey, int32 role, int32 registrationKind)
{
    // A key of no unit kind would stay listed with nothing ever to join or time out.
    if (!ExpectedUnit::isUnitKind(ExpectedUnit::unitKindOf(unitKey), unitKinds()))
        return false;
    FLockGuard guard(&m_lock);
    // takeDeletion decides under the same lock, so either this announcement comes first and keeps
    // the session, or the deletion does and the caller is told false.
    if (m_shutDown || m_deletionTaken)
        return false;
    expectUnit(unitKey, role, registrationKind);
    // Lets a delete message already on its way fail in takeDeletion, and lets
    // requestDeleteWhenEmpty post a new one later.
    m_deleteRequested = false;
    if (Heartbeat* heartbeat = m_owner ? m_owner->heartbeat() : nullptr) {
        const PresenceUnitEntry entry { PresenceUnitEntry::kStateAnnounced, uint16(role), unitKey };
        if (m_kind == kMonitorSession)
            heartbeat->addMonitorUnit(entry);
        else
            heartbeat->addRemoteUnit(entry);
    }
    return true;
}

bool RCSessionBase::takeDeletion()
{
    FLockGuard guard(&m_lock);
    // Checked again because a unit may have been announced between the request and its arrival.
    if (!m_deleteRequested || !isEmpty())
        return false;
    m_deletionTaken = true;
    return true;
}

bool RCSessionBase::isExpected(uint64 unitKey)
{
    return findExpectedByKey(unitKey) != nullptr;
}

// The guard here ends with the call, so a caller that uses the pointer must hold the session lock
// itself: removeExpected destroys the unit. The same goes for findExpectedByRole.
ExpectedUnit* RCSessionBase::findExpectedByKey(uint64 unitKey)
{
    FLockGuard guard(&m_lock);
    auto found = std::find_if(m_expected.begin(), m_expected.end(),
        [unitKey](const std::unique_ptr<ExpectedUnit>& unit) { return unit->unitKey == unitKey; });
    return found == m_expected.end() ? nullptr : found->get();
}

ExpectedUnit* RCSessionBase::findExpectedByRole(int32 role)
{
    FLockGuard guard(&m_lock);
    auto found = std::find_if(m_expected.begin(), m_expected.end(),
        [role](const std::unique_ptr<ExpectedUnit>& unit) { return unit->deviceRole == role; });
    return found == m_expected.end() ? nullptr : found->get();
}

bool RCSessionBase::removeExpected(uint64 unitKey)
{
    FLockGuard guard(&m_lock);
    return std::erase_if(m_expected,
               [unitKey](const std::unique_ptr<ExpectedUnit>& unit) { return unit->unitKey == unitKey; })
        > 0;
}

bool RCSessionBase::hasRole(int32 role)
{
    FLockGuard guard(&m_lock);
    auto found = m_attached.find(role);
    return found != m_attached.end() && !found->second.empty();
}

bool RCSessionBase::hasConnectionKind(int32 unitKind)
{
    FLockGuard guard(&m_lock);
    for (const auto& [role, connections] : m_attached) {
        for (const std::unique_ptr<RCSessionRemote>& connection : connections) {
            if (connection->connectionInfo() && connection->connectionInfo()->unitKind == unitKind)
                return true;
        }
    }
    return false;
}

// Adds up the port bits of the key's connections that have a device id and compares the sum with
// the expected bits. With 3 expected, port 1 alone gives 1 and is not ready; ports 1 and 2 give 3.
// The sum works because refuseRejoin lets a port bit in only once.
bool RCSessionBase::isUnitReady(uint64 unitKey)
{
    FLockGuard guard(&m_lock);
    const ExpectedUnit* unit = findExpectedByKey(unitKey);
    // Without expected bits the sum of no ports, 0, would count as ready.
    if (!unit || unit->expectedPortBits == 0)
        return false;
    uint16 ready = 0;
    for (const auto& [role, connections] : m_attached) {
        for (const std::unique_ptr<RCSessionRemote>& connection : connections) {
            const ConnectionInfo* info = connection->connectionInfo();
            if (info && info->unitKey == unitKey && info->deviceId.load() != 0)
                ready = uint16(ready + info->portBit);
        }
    }
    return ready == unit->expectedPortBits;
}

bool RCSessionBase::findPeerId(int32 deviceId, int32& role)
{
    FLockGuard guard(&m_lock);
    for (const auto& [attachedRole, connections] : m_attached) {
        for (const std::unique_ptr<RCSessionRemote>& connection : connections) {
            if (connection->connectionInfo() && connection->connectionInfo()->deviceId.load() == deviceId) {
                role = attachedRole;
                return true;
            }
        }
    }
    return false;
}

// Takes no lock: the caller holds it for the search and for as long as it uses the pointer. Null
// when the role has no such port.
RCSessionRemote* RCSessionBase::findConnection(int32 role, uint16 portBit)
{
    auto found = m_attached.find(role);
    if (found == m_attached.end())
        return nullptr;
    for (const std::unique_ptr<RCSessionRemote>& connection : found->second) {
        if (connection->connectionInfo() && connection->connectionInfo()->portBit == portBit)
            return connection.get();
    }
    return nullptr;
}

uint8 RCSessionBase::queueOnUnit(int32 deviceId, uint16 portBit, const uint8* bytes, int32 length, bool holdWake)
{
    FLockGuard guard(&m_lock);
    int32 role = 0;
    if (!findPeerId(deviceId, role))
        return 0;
    RCSessionRemote* connection = findConnection(role, portBit);
    if (!connection || !connection->sendPacket(bytes, length, true, !holdWake))
        return 0;
    // Role and port are kept instead of a pointer, so a connection that closes before
    // wakeHeldConnections is just not found. A pair is listed once, however many packets it
    // queued.
    const std::pair<int32, uint16> held { role, portBit };
    if (holdWake && std::find(m_heldWakes.begin(), m_heldWakes.end(), held) == m_heldWakes.end())
        m_heldWakes.push_back(held);
    return 1;
}

void RCSessionBase::wakeHeldConnections()
{
    FLockGuard guard(&m_lock);
    for (const auto& [role, portBit] : m_heldWakes) {
        if (RCSessionRemote* connection = findConnection(role, portBit))
            connection->wakeSender();
    }
    m_heldWakes.clear();
}

// Returns a copy, so that the caller's loop does not depend on the map staying unchanged. The
// pointers themselves hold only while the caller keeps the session lock.
std::vector<RCSessionRemote*> RCSessionBase::attachedConnections(int32 role)
{
    FLockGuard guard(&m_lock);
    std::vector<RCSessionRemote*> connections;
    auto found = m_attached.find(role);
    if (found == m_attached.end())
        return connections;
    for (const std::unique_ptr<RCSessionRemote>& connection : found->second)
        connections.push_back(connection.get());
    return connections;
}

bool RCSessionBase::closeAttached(int32 role, uint16 portBit)
{
    FLockGuard guard(&m_lock);
    std::unique_ptr<RCSessionRemote> taken = takeAttached(role, portBit);
    if (!taken)
        return false;
    retire(std::move(taken));
    return true;
}

std::unique_ptr<RCSessionRemote> RCSessionBase::takeAttached(int32 role, uint16 portBit)
{
    auto found = m_attached.find(role);
    if (found == m_attached.end())
        return nullptr;
    std::vector<std::unique_ptr<RCSessionRemote>>& connections = found->second;
    auto connection = std::find_if(connections.begin(), connections.end(),
        [portBit](const std::unique_ptr<RCSessionRemote>& candidate) {
            return candidate->connectionInfo() && candidate->connectionInfo()->portBit == portBit;
        });
    if (connection == connections.end())
        return nullptr;
    std::unique_ptr<RCSessionRemote> taken = std::move(*connection);
    connections.erase(connection);
    // isEmpty looks only at the map, so a role left with an empty list would keep the session from
    // being deleted.
    if (connections.empty())
        m_attached.erase(found);
    return taken;
}

// Pending and retired connections do not count and so do not hold up a deletion.
bool RCSessionBase::isEmpty()
{
    FLockGuard guard(&m_lock);
    return m_attached.empty() && m_expected.empty();
}

void RCSessionBase::stopConnectionTicks()
{
    FLockGuard guard(&m_lock);
    for (const auto& [role, connections] : m_attached) {
        for (const std::unique_ptr<RCSessionRemote>& connection : connections)
            connection->stopTicks();
    }
}

void RCSessionBase::dropPendingConnections()
{
    FLockGuard guard(&m_lock);
    std::vector<PendingConnection> pending;
    pending.swap(m_pending);
    for (PendingConnection& connection : pending)
        retire(std::move(connection.connection));
}

// Closes the connection but keeps the object for the countdown. Destroying it here could block for
// ever: the caller holds the session lock, for which the receive thread may be waiting. It also
// keeps references valid, as refuseRejoin retires the very connection whose join is being handled.
void RCSessionBase::retire(std::unique_ptr<RCSessionRemote> connection)
{
    connection->close();
    m_closed.push_back({ kClosedTicks, std::move(connection) });
}

// Compares addresses only and ignores m_closed, so a retired connection counts as not held. The
// caller holds the lock.
bool RCSessionBase::holds(const RCSessionRemote& connection) const
{
    auto isIt = [&connection](const std::unique_ptr<RCSessionRemote>& held) { return held.get() == &connection; };
    for (const auto& [role, connections] : m_attached) {
        if (std::any_of(connections.begin(), connections.end(), isIt))
            return true;
    }
    return std::any_of(m_pending.begin(), m_pending.end(),
        [&isIt](const PendingConnection& pending) { return isIt(pending.connection); });
}

bool RCSessionBase::onAccept(std::unique_ptr<platform::Socket> socket)
{
    FLockGuard guard(&m_lock);
    // Beyond the cap the listener closes the socket.
    if (m_shutDown || m_pending.size() >= size_t(kMaxPendingConnections))
        return false;
    auto connection = std::make_unique<RCSessionRemote>(this);
    if (!connection->open(std::move(socket)))
        return false;
    m_pending.push_back({ std::move(connection), 0 });
    return true;
}

// Refuses in this order: no key, a unit not expected, one that is closing, a port that joined
// before. Refusals are sent on the connection directly, while the success answer is posted and
// goes out in notify.
void RCSessionBase::joinConnection(RCSessionRemote& connection, bool monitor, uint64 unitKey, uint16 portBit)
{
    const uint8 answer = monitor ? UnitFrames::kJoinMonitorAnswer : UnitFrames::kJoinRemoteAnswer;
    if (unitKey == 0) {
        connection.sendSessionFrame(kUnknownUnit, answer);
        return;
    }
    FLockGuard guard(&m_lock);
    if (!isExpected(unitKey)) {
        connection.sendSessionFrame(kUnknownUnit, answer);
        // A monitor connection refused here stays pending until its ticks run out or the pending
        // list is dropped.
        if (monitor)
            return;
        // This retires the pending connections, this one among them, so the refusal is sent before
        // it. Without a connection info the role is 0.
        deleteAcceptPort(connection.connectionInfo() ? connection.connectionInfo()->deviceRole : 0, 0);
        reportToWorkgroup(unitKey, kUnknownUnit);
        return;
    }
    if (heartbeatMarksClosing(unitKey, monitor)) {
        connection.sendSessionFrame(kUnitClosing, answer);
        return;
    }
    if (refuseRejoin(connection, unitKey, portBit, answer))
        return;
    if (attachConnection(&connection, unitKey, portBit)) {
        const int32 role = connection.connectionInfo()->deviceRole;
        // If this was the unit's last port, attachConnection has already posted the create
        // message, so the answer is posted behind it.
        connectReply(role, portBit, kJoined);
        if (!monitor && portBit == UnitFrames::kControlPortBit && m_owner)
            m_owner->postCurrentDAW(role, 1);
    }
    // Presence shows the unit as joined only once all its ports are in, not at the first.
    const ExpectedUnit* unit = findExpectedByKey(unitKey);
    if (unit && unit->isComplete())
        setHeartbeatUnitStatus(unit->deviceRole, kStateMask, kStateJoined, monitor);
}

bool RCSessionBase::refuseRejoin(RCSessionRemote& connection, uint64 unitKey, uint16 portBit, uint8 answer)
{
    const ExpectedUnit* unit = findExpectedByKey(unitKey);
    // An unknown unit is not refused here; attachConnection turns it away. With port 1 joined, a
    // second join for port 1 is refused (1 & 1), while port 2 passes (1 & 2 is 0).
    if (!unit || (!unit->deviceCreated && (unit->connectedPortBits & portBit) == 0))
        return false;
    // A port of a unit whose device exists, or a port that joined already, would wait for
    // an answer for ever.
    connection.sendSessionFrame(kAlreadyJoined, answer);
    auto pending = std::find_if(m_pending.begin(), m_pending.end(),
        [&connection](const PendingConnection& candidate) { return candidate.connection.get() == &connection; });
    // A connection no longer pending, such as one attached already, gets the answer and is left as
    // it is.
    if (pending == m_pending.end())
        return true;
    std::unique_ptr<RCSessionRemote> taken = std::move(pending->connection);
    m_pending.erase(pending);
    retire(std::move(taken));
    return true;
}

bool RCSessionBase::attachConnection(RCSessionRemote* connection, uint64 unitKey, uint16 portBit)
{
    FLockGuard guard(&m_lock);
    ExpectedUnit* unit = findExpectedByKey(unitKey);
    if (!unit || unit->deviceCreated)
        return false;
    auto pending = std::find_if(m_pending.begin(), m_pending.end(),
        [connection](const PendingConnection& candidate) { return candidate.connection.get() == connection; });
    if (pending == m_pending.end())
        return false;
    std::unique_ptr<RCSessionRemote> taken = std::move(pending->connection);
    m_pending.erase(pending);
    // Done before the connection enters m_attached, because deleteAcceptPort and bindDevice use
    // the connection info of attached connections without a test.
    taken->attach(m_deviceRegistry, unitKey, unit->deviceRole, portBit);
    m_attached[unit->deviceRole].push_back(std::move(taken));
    unit->connectedPortBits = uint16(unit->connectedPortBits | portBit);
    // With two ports expected the first returns here; the second completes the unit and has the
    // owner create its device.
    if (!unit->isComplete())
        return true;
    postSessionMessage(createDeviceMessage(), unit->deviceRole, 0, int64(unitKey), m_owner);
    // Left running, the countdown would give up a complete unit.
    unit->joinCountdown = ExpectedUnit::kOff;
    return true;
}

void RCSessionBase::unitFellSilent(const RCSessionRemote& connection, int32 role, bool monitor)
{
    FLockGuard guard(&m_lock);
    // A connection already taken out must not mark a unit announced anew under the same role.
    if (holds(connection))
        setHeartbeatUnitStatus(role, kSilentBit, kSilentBit, monitor);
}

void RCSessionBase::connectionWentIdle(const RCSessionRemote& connection, int32 role)
{
    FLockGuard guard(&m_lock);
    // One already taken out would give up the role's unit of a new announcement.
    if (holds(connection))
        deleteAcceptPort(role, 0);
}

// One form serves three messages. OptionValue is the unit key when a device is to be created, the
// flag when a port is to close and the answer code in a connect reply.
void RCSessionBase::postSessionMessage(const char8* name, int32 role, int32 portRole, int64 option,
    IMessageReceiver* receiver)
{
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    message->setInt("deviceRole", role);
    message->setInt("PortRole", portRole);
    message->setInt("OptionValue", option);
    post(std::move(message), receiver);
}

void RCSessionBase::post(OPtr<FMessage> message, IMessageReceiver* receiver)
{
    FMessenger* messenger = FMessenger::instance();
    // shutdown sets m_shutDown under this lock and cancels the queue afterwards, so no message can
    // slip in behind the cancelling. A message that is not posted is released with its OPtr.
    FLockGuard guard(&m_lock);
    if (!messenger || !receiver || m_shutDown)
        return;
    messenger->postMessage(receiver, message.take());
}

void RCSessionBase::onTimer(TCPThread_Timer*)
{
    // Destroyed after the lock is released: their receive threads may wait for it.
    std::vector<std::unique_ptr<RCSessionRemote>> finished;
    FLockGuard guard(&m_lock);
    tickExpectedUnits();
    tickPendingConnections();
    finished = tickClosedConnections();
}

void RCSessionBase::tickExpectedUnits()
{
    // A unit removed meanwhile leaves its place to the next one; keys are unique.
    auto isStillAt = [this](size_t index, uint64 unitKey) {
        return index < m_expected.size() && m_expected[index]->unitKey == unitKey;
    };
    // With units A and B, A removed by its countdown moves B to index 0; the index stays, and B
    // still gets its tick in this round.
    for (size_t index = 0; index < m_expected.size();) {
        const uint64 unitKey = m_expected[index]->unitKey;
        tickJoinCountdown(*m_expected[index]);
        if (isStillAt(index, unitKey))
            tickCloseCountdown(*m_expected[index]);
        if (isStillAt(index, unitKey))
            ++index;
    }
}

void RCSessionBase::tickJoinCountdown(ExpectedUnit& unit)
{
    if (unit.joinCountdown == ExpectedUnit::kOff)
        return;
    // A countdown of 2 goes to 1 and 0 on two ticks, and the third gives the unit up.
    if (unit.joinCountdown > 0) {
        --unit.joinCountdown;
        return;
    }
    unit.joinCountdown = ExpectedUnit::kOff;
    // A unit with some ports joined stays listed until those close; with both countdowns off it is
    // not given up again on the next tick.
    unit.closeCountdown = ExpectedUnit::kOff;
    sayUnitGivenUp(unit, "it did not join all its ports within the join countdown's session ticks", kJoinTicks);
    const uint64 unitKey = unit.unitKey;
    // The unit may be gone afterwards.
    deleteAcceptPort(unit.deviceRole, 0);
    reportToWorkgroup(unitKey, kJoinTimedOut);
}

void RCSessionBase::tickCloseCountdown(ExpectedUnit& unit)
{
    if (unit.closeCountdown == ExpectedUnit::kOff)
        return;
    if (unit.closeCountdown > 0) {
        --unit.closeCountdown;
        return;
    }
    unit.joinCountdown = ExpectedUnit::kOff;
    unit.closeCountdown = ExpectedUnit::kOff;
    // The time is up, but the ports are closed only if the presence data still marks the unit as
    // closing; otherwise the countdown just ends.
    if (!heartbeatMarksClosing(unit.unitKey, m_kind == kMonitorSession))
        return;
    sayUnitGivenUp(unit, "asked to close, it did not close its ports within the session ticks", kCloseTicks);
    deleteAcceptPort(unit.deviceRole, 0);
}

void RCSessionBase::tickPendingConnections()
{
    for (size_t index = 0; index < m_pending.size();) {
        // Accepted with 0, a connection is retired on the tick that brings it to kPendingTicks.
        // The index stays after the erase, since the next entry has moved into its place.
        if (++m_pending[index].ticks < kPendingTicks) {
            ++index;
            continue;
        }
        std::unique_ptr<RCSessionRemote> expired = std::move(m_pending[index].connection);
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(index));
        retire(std::move(expired));
        char line[160];
        std::snprintf(line, sizeof line,
            "deskbridge: link ended: a connection to the %s session sent no join within %d session ticks\n",
            m_kind == kMonitorSession ? "monitor" : "remote-control", static_cast<int>(kPendingTicks));
        platform::debugOutput(line);
    }
}

void RCSessionBase::sayUnitGivenUp(const ExpectedUnit& unit, const char* why, int32 ticks) const
{
    char line[320];
    std::snprintf(line, sizeof line,
        "deskbridge: link ended: the %s of role %d (key %016" PRIx64 "), %s session: %s (%d); its ports close\n",
        ExpectedUnit::kindNameOf(ExpectedUnit::unitKindOf(unit.unitKey)), static_cast<int>(unit.deviceRole),
        static_cast<std::uint64_t>(unit.unitKey), m_kind == kMonitorSession ? "monitor" : "remote-control", why,
        static_cast<int>(ticks));
    platform::debugOutput(line);
}

std::vector<std::unique_ptr<RCSessionRemote>> RCSessionBase::tickClosedConnections()
{
    std::vector<std::unique_ptr<RCSessionRemote>> finished;
    for (size_t index = 0; index < m_closed.size();) {
        // A countdown of n lasts n ticks, and the tick after them hands the connection out. It is
        // returned, not destroyed, because onTimer still holds the lock.
        if (m_closed[index].countdown > 0) {
            --m_closed[index].countdown;
            ++index;
            continue;
        }
        finished.push_back(std::move(m_closed[index].connection));
        m_closed.erase(m_closed.begin() + std::ptrdiff_t(index));
    }
    return finished;
}

bool RCSessionBase::heartbeatMarksClosing(uint64 unitKey, bool monitor)
{
    // Without an owner or a heartbeat a unit never counts as closing, so its joins go on and its
    // close countdown ends without effect.
    Heartbeat* heartbeat = m_owner ? m_owner->heartbeat() : nullptr;
    return heartbeat && heartbeat->isUnitClosing(unitKey, monitor);
}

void RCSessionBase::setHeartbeatUnitStatus(int32 role, uint16 mask, uint16 bits, bool monitor)
{
    Heartbeat* heartbeat = m_owner ? m_owner->heartbeat() : nullptr;
    if (!heartbeat)
        return;
    if (monitor)
        heartbeat->setMonitorUnitStatus(static_cast<uint16>(role), mask, bits);
    else
        heartbeat->setRemoteUnitStatus(static_cast<uint16>(role), mask, bits);
}

void RCSessionBase::removeHeartbeatUnit(int32 role)
{
    Heartbeat* heartbeat = m_owner ? m_owner->heartbeat() : nullptr;
    if (!heartbeat)
        return;
    if (m_kind == kMonitorSession)
        heartbeat->removeMonitorUnit(static_cast<uint16>(role));
    else
        heartbeat->removeRemoteUnit(static_cast<uint16>(role));
}

bool RCSessionBase::heartbeatHolds(int32 role, bool monitorList)
{
    Heartbeat* heartbeat = m_owner ? m_owner->heartbeat() : nullptr;
    if (!heartbeat)
        return false;
    return monitorList ? heartbeat->hasMonitorUnit(static_cast<uint16>(role))
                       : heartbeat->hasRemoteUnit(static_cast<uint16>(role));
}

bool RCSessionBase::sendOnManagementConnection(const std::function<bool(KWSessionRemote&)>& send)
{
    // The counted reference keeps the workgroup session alive during the send, even if
    // setWorkgroupSession puts another in its place. The guard ends before the send, though a
    // caller such as joinConnection may still hold the lock.
    IPtr<KWSession> workgroup;
    {
        FLockGuard guard(&m_lock);
        workgroup = m_workgroupSession;
    }
    return workgroup && workgroup->sendOnRemote(KWSessionRemote::kManagement, send);
}

bool RCSessionBase::reportToWorkgroup(uint64 unitKey, uint16 code)
{
    const bool monitor = m_kind == kMonitorSession;
    return sendOnManagementConnection([&](KWSessionRemote& connection) {
        return monitor ? connection.sendMonitorUnitReport(unitKey, code) : connection.sendRemoteUnitReport(unitKey, code);
    });
}

bool RCSessionBase::reportUnitClosed()
{
    const bool monitor = m_kind == kMonitorSession;
    return sendOnManagementConnection([monitor](KWSessionRemote& connection) {
        return monitor ? connection.sendMonitorUnitClosed() : connection.sendRemoteUnitClosed();
    });
}

bool RCSessionBase::reportIsolation(uint16 result, int32 role)
{
    return sendOnManagementConnection(
        [&](KWSessionRemote& connection) { return connection.sendIsolateReply(result, uint16(role)); });
}

// The name alone tells the owner which session's unit it is about: the message carries role, port
// and option, but no session kind.
const char8* RCSessionBase::createDeviceMessage() const
{
    return m_kind == kRemoteSession ? "MsgCreateDeviceRemote" : "MsgCreateDeviceMonitor";
}

const char8* RCSessionBase::closePortMessage() const
{
    return m_kind == kRemoteSession ? "MsgClosePortRemote" : "MsgClosePortMonitor";
}

const char8* RCSessionBase::connectReplyMessage() const
{
    return m_kind == kRemoteSession ? "ControlSessionConnectReplyEvent" : "MonitorSessionConnectReplyEvent";
}

const char8* RCSessionBase::deleteSessionMessage() const
{
    return m_kind == kRemoteSession ? "MsgDeleteRemoteAcceptPort" : "MsgDeleteMonitorAcceptPort";
}

// Picks the first kind that serves both the role and the unit kind, else the first that serves the
// role. If kinds 0 and 2 hold the role and only 2 the unit kind, the result is 2; if neither holds
// the unit kind, it is 0.
int32 RCSessionBase::deviceKindOf(int32 role, uint64 unitKey) const
{
    const KIV_DeviceFactoryTable& kinds = unitKinds();
    const int32 unitKind = ExpectedUnit::unitKindOf(unitKey);
    int32 served = kNoDeviceKind;
    for (int32 kind = 0; kind < int32(kinds.size()); ++kind) {
        if (!kinds[kind].roles.holds(role))
            continue;
        if (kinds[kind].unitKinds.holds(unitKind)) {
            served = kind;
            break;
        }
        if (served == kNoDeviceKind)
            served = kind;
    }
    // A monitor session cannot use a kind without monitor ports, and no other kind is tried then.
    if (served != kNoDeviceKind && m_kind == kMonitorSession && kinds[served].monitorPortBits == 0)
        return kNoDeviceKind;
    return served;
}

void RCSessionBase::forgetUnit(ExpectedUnit& unit)
{
    // Copied first: removeExpected destroys the unit, and the caller's reference is invalid from
    // then on.
    const int32 role = unit.deviceRole;
    unit.connectedPortBits = 0;
    unit.deviceCreated = false;
    removeExpected(unit.unitKey);
    removeHeartbeatUnit(role);
}

// Tests isEmpty first, so that a session still in use does not set the flag; announceUnit clears
// it again.
void RCSessionBase::requestDeleteWhenEmpty()
{
    FLockGuard guard(&m_lock);
    // Once: a later request would reach a session that the core made afresh meanwhile.
    if (!isEmpty() || m_deleteRequested.exchange(true))
        return;
    post(adoptRef(new FMessage(deleteSessionMessage())), m_owner);
}

// Closes no listener: it drops the pending connections and has the role's ports closed through
// messages. A unit with no joined port is forgotten at once, as no close would ever come for it;
// with only port 1 of the expected bits 3 joined it stays until onClosePort takes that port.
void RCSessionBase::deleteAcceptPort(int32 role, int32 flag)
{
    FLockGuard guard(&m_lock);
    dropPendingConnections();
    ExpectedUnit* unit = findExpectedByRole(role);
    if (unit && (unit->connectedPortBits & unit->expectedPortBits) == 0)
        forgetUnit(*unit);
    requestDeleteWhenEmpty();
    for (RCSessionRemote* connection : attachedConnections(role))
        closePort(role, connection->connectionInfo()->portBit, flag);
}

void RCSessionBase::closePort(int32 role, uint16 portBits, int32 flag)
{
    postSessionMessage(closePortMessage(), role, portBits, flag != 0 ? 1 : 0, m_owner);
}

void RCSessionBase::connectReply(int32 role, uint16 portBit, uint16 code)
{
    // Sent to the session itself: notify looks the connection up again and writes the answer on
    // the main thread.
    postSessionMessage(connectReplyMessage(), role, portBit, code, this);
}

int32 RCSessionBase::notify(IMessage* message)
{
    auto* received = static_cast<FMessage*>(message);
    if (!received || !received->isMessage(connectReplyMessage()))
        return 0;
    FLockGuard guard(&m_lock);
    RCSessionRemote* connection = findConnection(int32(received->getInt("deviceRole")),
        uint16(received->getInt("PortRole")));
    if (connection)
        connection->sendSessionFrame(uint16(received->getInt("OptionValue")),
            m_kind == kRemoteSession ? UnitFrames::kJoinRemoteAnswer : UnitFrames::kJoinMonitorAnswer);
    return 0;
}

bool RCSessionBase::closeUnit(int32 role)
{
    FLockGuard guard(&m_lock);
    dropPendingConnections();
    if (ExpectedUnit* unit = findExpectedByRole(role))
        unit->closeCountdown = kCloseTicks;
    const std::vector<RCSessionRemote*> connections = attachedConnections(role);
    const uint8 command = m_kind == kRemoteSession ? UnitFrames::kCloseRemotePort : UnitFrames::kCloseMonitorPort;
    uint16 index = uint16(connections.size());
    // Numbers the frames downwards: three connections get 2, 1 and 0, so the last one carries 0.
    for (RCSessionRemote* connection : connections)
        connection->sendSessionFrame(--index, command);
    return !connections.empty();
}

// Makes the registry calls without taking the session lock, whose place is after the registry's.
// The role may have a device already, for instance from the unit's other session; then it is
// reused.
bool RCSessionBase::onCreateDevice(int32 role, uint64 unitKey)
{
    const int32 kind = deviceKindOf(role, unitKey);
    KIV_DeviceManager* registry = deviceRegistry();
    if (kind == kNoDeviceKind || !registry)
        return false;
    int32 deviceId = registry->deviceIdOfRole(role);
    const bool created = deviceId == 0;
    if (created && !registry->createDevice(kind, deviceId, m_owner, role, unitKey))
        return false;
    // The connections get the device id before the device starts, so that findPeerId and
    // queueOnUnit already find its ports.
    bindDevice(role, deviceId, false);
    // The remote-control session resumes a device that existed through the registry; the
    // monitor session starts it as a new one.
    if (created || m_kind == kMonitorSession)
        registry->startDevice(deviceId);
    else
        registry->resumeDevice(deviceId);
    // From now on refuseRejoin turns away further joins for the unit.
    bindDevice(role, deviceId, true);
    return true;
}

void RCSessionBase::bindDevice(int32 role, int32 deviceId, bool created)
{
    FLockGuard guard(&m_lock);
    if (!created) {
        for (RCSessionRemote* connection : attachedConnections(role))
            connection->connectionInfo()->deviceId.store(deviceId);
        return;
    }
    if (ExpectedUnit* unit = findExpectedByRole(role)) {
        unit->deviceId = deviceId;
        unit->deviceCreated = true;
    }
}

bool RCSessionBase::onClosePort(int32 role, uint16 portBits, bool flag, bool& unitGone)
{
    unitGone = false;
    std::unique_ptr<RCSessionRemote> closed;
    {
        FLockGuard guard(&m_lock);
        closed = takeAttached(role, portBits);
        ExpectedUnit* unit = closed ? findExpectedByRole(role) : nullptr;
        if (unit) {
            // With bits 3 joined, closing port 1 leaves 2 and the unit stays; closing port 2 then
            // leaves 0 and the unit is forgotten.
            unit->connectedPortBits = uint16(unit->connectedPortBits & ~portBits);
            unitGone = unit->connectedPortBits == 0;
            if (unitGone)
                forgetUnit(*unit);
        }
    }
    // The registry's lock comes before the session's: it is not held here.
    if (unitGone) {
        if (flag)
            reportUnitClosed();
        // Comes after forgetUnit, which took this session's heartbeat entry away; with the entry
        // in place releaseDevice would do nothing.
        releaseDevice(role);
    }
    FLockGuard guard(&m_lock);
    requestDeleteWhenEmpty();
    if (!closed)
        return false;
    retire(std::move(closed));
    return true;
}

void RCSessionBase::releaseDevice(int32 role)
{
    const bool monitor = m_kind == kMonitorSession;
    KIV_DeviceManager* registry = deviceRegistry();
    // An entry in this session's own list means that the role was announced anew meanwhile, and
    // the new unit keeps the device.
    if (!registry || heartbeatHolds(role, monitor))
        return;
    const int32 deviceId = registry->deviceIdOfRole(role);
    if (deviceId == 0)
        return;
    // A unit still in the other session keeps its device, shut down: the remote-control
    // session's with 1, the monitor session's with 0.
    if (heartbeatHolds(role, !monitor))
        registry->shutdownDevice(deviceId, monitor ? 0 : 1);
    else
        registry->removeDevice(deviceId);
}
