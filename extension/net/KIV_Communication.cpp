#include "extension/net/KIV_Communication.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/core/runtime/Timer.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KWSession.h"
#include "extension/net/KWSessionRemote.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSessionBase.h"
#include "extension/net/TransportClock.h"
#include "extension/net/UDPThreadRx.h"
#include "platform/InterfaceChangeWatch.h"

#include <algorithm>

using namespace Quillmark;

KIV_Communication::KIV_Communication(int16 hostProductKind, INetworkInterfaceSource& source, bool followSystemChanges)
    : m_hostProductKind(hostProductKind)
    , m_interfaceSource(source)
    , m_followSystemChanges(followSystemChanges)
{
    if (FMessenger* messenger = FMessenger::instance())
        m_messageGroup = messenger->createGroup();
}

// Stops what runs on other threads before what those threads use goes: the interface
// watch and the workgroup sessions before the heartbeat that they change, the heartbeat
// before the network setup it reads, the presence listener before the interface list.
KIV_Communication::~KIV_Communication()
{
    if (m_sessionTimer)
        m_sessionTimer->stop();
    m_sessionTimer = nullptr;
    m_interfaceWatch.reset();
    std::vector<OPtr<KWSession>> sessions;
    {
        FLockGuard guard(&m_lock);
        for (const OPtr<KWSession>& session : m_workgroupSessions)
            session->stopConnectionTicks();
        std::lock_guard<std::mutex> portsGuard(m_portsLock);
        sessions = std::move(m_workgroupSessions);
        m_workgroupSessions.clear();
        m_currentWorkgroup = nullptr;
    }
    sessions.clear();
    m_heartbeat = nullptr;
    m_presenceListener.reset();
    m_networkSetup.reset();
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    messenger->cancelMessages(static_cast<IMessageReceiver*>(this));
    messenger->removeGroup(m_messageGroup);
    m_messageGroup = 0;
}

tresult KIV_Communication::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMessageReceiver>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 KIV_Communication::notify(IMessage*)
{
    return 0;
}

bool KIV_Communication::startup(IHostServiceDirectory* hostContext, KIV_DeviceManager* deviceRegistry)
{
    m_hostContext = hostContext;
    m_deviceRegistry = deviceRegistry;
    m_networkSetup = std::make_unique<NetworkSetup>(this, m_hostProductKind, m_interfaceSource);
    FMessenger* messenger = FMessenger::instance();
    m_presenceListener
        = std::make_unique<UDPThreadRx>(*m_networkSetup->interfaces(), messenger ? messenger->createGroup() : 0);
    m_presenceListener->start();
    m_heartbeat = adoptRef(new Heartbeat(this));
    {
        FLockGuard guard(&m_lock);
        for (const NetworkInterface& record : m_networkSetup->interfaces()->records())
            addWorkgroupSession(record.interfaceId);
    }
    m_sessionTimer = adoptRef(Timer::create(this, TransportClock::period(kSessionTimerMs)));
    m_heartbeat->startInterval();
    if (!m_followSystemChanges)
        return true;
    // The first notice comes at once; with unchanged interfaces it changes nothing. Without
    // the system's notices the interfaces stay as they were read.
    auto watch = platform::InterfaceChangeWatch::start([this] { NetworkSetup::onInterfaceChange(this); }, true);
    if (!watch.isError())
        m_interfaceWatch = std::move(watch.value());
    return true;
}

void KIV_Communication::addWorkgroupSession(uint64 interfaceId)
{
    OPtr<KWSession> session = adoptRef(new KWSession(this, interfaceId, m_hostContext));
    std::lock_guard<std::mutex> portsGuard(m_portsLock);
    m_workgroupSessions.push_back(std::move(session));
}

void KIV_Communication::interfacesReplaced()
{
    if (m_heartbeat)
        m_heartbeat->updateInterfaces();
    rebuildWorkgroupSessions();
}

void KIV_Communication::rebuildWorkgroupSessions()
{
    // Sessions that go are destroyed outside the lock: their receive threads may wait for it.
    std::vector<OPtr<KWSession>> dropped;
    FLockGuard guard(&m_lock);
    if (!m_networkSetup)
        return;
    const std::vector<NetworkInterface> records = m_networkSetup->interfaces()->records();
    for (size_t index = 0; index < m_workgroupSessions.size();) {
        const uint64 interfaceId = m_workgroupSessions[index]->interfaceId();
        bool present = std::any_of(records.begin(), records.end(),
            [interfaceId](const NetworkInterface& record) { return record.interfaceId == interfaceId; });
        if (present)
            ++index;
        else
            dropped.push_back(dropWorkgroupSession(index));
    }
    for (const NetworkInterface& record : records) {
        if (!findWorkgroupSession(record.interfaceId))
            addWorkgroupSession(record.interfaceId);
    }
}

OPtr<KWSession> KIV_Communication::dropWorkgroupSession(size_t index)
{
    // The management session of the workgroup program closed with the interface.
    if (m_heartbeat) {
        m_heartbeat->changeManagementState(Heartbeat::kSilent, 0);
        m_heartbeat->changeManagementState(Heartbeat::kSessionBits, 0);
    }
    m_networkSetup->setHostRole(-1);
    KWSession* session = m_workgroupSessions[index].get();
    if (m_currentWorkgroup == session)
        m_currentWorkgroup = nullptr;
    session->stopConnectionTicks();
    std::lock_guard<std::mutex> portsGuard(m_portsLock);
    OPtr<KWSession> dropped = std::move(m_workgroupSessions[index]);
    m_workgroupSessions.erase(m_workgroupSessions.begin() + std::ptrdiff_t(index));
    return dropped;
}

KWSession* KIV_Communication::findWorkgroupSession(uint64 interfaceId)
{
    for (const OPtr<KWSession>& session : m_workgroupSessions) {
        if (session->interfaceId() == interfaceId)
            return session.get();
    }
    return nullptr;
}

std::optional<uint16> KIV_Communication::workgroupPort(uint64 interfaceId)
{
    std::lock_guard<std::mutex> portsGuard(m_portsLock);
    KWSession* session = findWorkgroupSession(interfaceId);
    if (!session)
        return std::nullopt;
    return uint16(session->port());
}

bool KIV_Communication::selectInterface(uint64 interfaceId)
{
    FLockGuard guard(&m_lock);
    KWSession* session = findWorkgroupSession(interfaceId);
    if (!session)
        return false;
    m_currentInterfaceId = interfaceId;
    m_currentWorkgroup = session;
    NetworkInterfaceList* interfaces = m_networkSetup ? m_networkSetup->interfaces() : nullptr;
    if (!interfaces)
        return true;
    FLockGuard listGuard(&interfaces->lock());
    const int32 index = interfaces->indexOf(interfaceId);
    if (index != -1)
        interfaces->setCurrentIndex(index);
    return true;
}

KWSessionRemote* KIV_Communication::findWorkgroupConnection()
{
    FLockGuard guard(&m_lock);
    for (const OPtr<KWSession>& session : m_workgroupSessions) {
        if (KWSessionRemote* connection = session->findRemote(KWSessionRemote::kInterrupt))
            return connection;
    }
    return nullptr;
}

bool KIV_Communication::hasOpenWorkgroupConnection(int32 sessionType)
{
    FLockGuard guard(&m_lock);
    return std::any_of(m_workgroupSessions.begin(), m_workgroupSessions.end(),
        [sessionType](const OPtr<KWSession>& session) { return session->hasOpenConnection(sessionType); });
}

String KIV_Communication::unitNickname(uint64 unitKey)
{
    return m_presenceListener ? m_presenceListener->nicknameOf(unitKey) : String();
}

std::vector<IPtr<KWSession>> KIV_Communication::workgroupSessions()
{
    FLockGuard guard(&m_lock);
    return std::vector<IPtr<KWSession>>(m_workgroupSessions.begin(), m_workgroupSessions.end());
}

void KIV_Communication::onTimer(Timer*)
{
    for (const IPtr<KWSession>& session : workgroupSessions())
        session->tickDeferredDeletions();
}

std::vector<uint64> KIV_Communication::workgroupInterfaces()
{
    std::vector<uint64> ids;
    for (const IPtr<KWSession>& session : workgroupSessions())
        ids.push_back(session->interfaceId());
    return ids;
}

std::optional<uint64> KIV_Communication::currentWorkgroupInterface()
{
    FLockGuard guard(&m_lock);
    if (!m_currentWorkgroup)
        return std::nullopt;
    return m_currentWorkgroup->interfaceId();
}

RCSessionBase* KIV_Communication::remoteSession()
{
    FLockGuard guard(&m_lock);
    return m_remoteSession;
}

RCSessionBase* KIV_Communication::monitorSession()
{
    FLockGuard guard(&m_lock);
    return m_monitorSession;
}

bool KIV_Communication::hasConnectionKind(int32 unitKind)
{
    RCSessionBase* remote = remoteSession();
    if (remote && remote->hasConnectionKind(unitKind))
        return true;
    RCSessionBase* monitor = monitorSession();
    return monitor && monitor->hasConnectionKind(unitKind);
}

uint8 KIV_Communication::sendToUnit(int32 deviceId, uint16 portBit, const std::vector<uint8>& packet, uint8,
    uint8 useMonitor)
{
    return queueOnUnitConnection(deviceId, portBit, packet.data(), int32(packet.size()), useMonitor != 0);
}

uint8 KIV_Communication::sendToUnitChunked(int32 deviceId, uint16 portBit, const uint8* buffer, int32 length, uint8,
    uint8 useMonitor)
{
    return queueOnUnitConnection(deviceId, portBit, buffer, length, useMonitor != 0);
}

uint8 KIV_Communication::queueOnUnitConnection(int32 deviceId, uint16 portBit, const uint8* bytes, int32 length,
    bool useMonitor)
{
    if (m_unitPacketSink)
        return m_unitPacketSink(deviceId, portBit, bytes, length, useMonitor);
    RCSessionBase* session = useMonitor ? monitorSession() : remoteSession();
    return session ? session->queueOnUnit(deviceId, portBit, bytes, length) : 0;
}

void KIV_Communication::postCurrentDAW(int32 deviceRole, uint8 status)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    OPtr<FMessage> message = adoptRef(new FMessage("MsgCurrenttDAW"));
    message->setInt("TagCurrenttDAW", deviceRole);
    message->setInt("TagStatusDAW", status);
    messenger->postToGroup(m_messageGroup, message.take());
}
