#include "extension/net/KIV_Communication.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSessionBase.h"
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
// watch before the network setup it reads.
KIV_Communication::~KIV_Communication()
{
    m_interfaceWatch.reset();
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
    std::vector<uint64> followed;
    for (const NetworkInterface& record : m_networkSetup->interfaces()->records())
        followed.push_back(record.interfaceId);
    {
        FLockGuard guard(&m_lock);
        m_workgroupInterfaces = std::move(followed);
    }
    if (!m_followSystemChanges)
        return true;
    // The first notice comes at once; with unchanged interfaces it changes nothing. Without
    // the system's notices the interfaces stay as they were read.
    auto watch = platform::InterfaceChangeWatch::start([this] { NetworkSetup::onInterfaceChange(this); }, true);
    if (!watch.isError())
        m_interfaceWatch = std::move(watch.value());
    return true;
}

void KIV_Communication::interfacesReplaced()
{
    rebuildWorkgroupSessions();
}

void KIV_Communication::rebuildWorkgroupSessions()
{
    FLockGuard guard(&m_lock);
    if (!m_networkSetup)
        return;
    const std::vector<NetworkInterface> records = m_networkSetup->interfaces()->records();
    for (size_t index = 0; index < m_workgroupInterfaces.size();) {
        const uint64 interfaceId = m_workgroupInterfaces[index];
        bool present = std::any_of(records.begin(), records.end(),
            [interfaceId](const NetworkInterface& record) { return record.interfaceId == interfaceId; });
        if (present)
            ++index;
        else
            dropWorkgroupInterface(index);
    }
    for (const NetworkInterface& record : records) {
        if (!followsInterface(record.interfaceId))
            m_workgroupInterfaces.push_back(record.interfaceId);
    }
}

void KIV_Communication::dropWorkgroupInterface(size_t index)
{
    // The management session of the workgroup program closed with it.
    m_networkSetup->setHostRole(-1);
    if (m_currentWorkgroup == m_workgroupInterfaces[index])
        m_currentWorkgroup.reset();
    m_workgroupInterfaces.erase(m_workgroupInterfaces.begin() + std::ptrdiff_t(index));
}

bool KIV_Communication::followsInterface(uint64 interfaceId) const
{
    return std::find(m_workgroupInterfaces.begin(), m_workgroupInterfaces.end(), interfaceId)
        != m_workgroupInterfaces.end();
}

bool KIV_Communication::selectInterface(uint64 interfaceId)
{
    FLockGuard guard(&m_lock);
    if (!followsInterface(interfaceId))
        return false;
    m_currentInterfaceId = interfaceId;
    m_currentWorkgroup = interfaceId;
    NetworkInterfaceList* interfaces = m_networkSetup ? m_networkSetup->interfaces() : nullptr;
    if (!interfaces)
        return true;
    FLockGuard listGuard(&interfaces->lock());
    const int32 index = interfaces->indexOf(interfaceId);
    if (index != -1)
        interfaces->setCurrentIndex(index);
    return true;
}

std::vector<uint64> KIV_Communication::workgroupInterfaces()
{
    FLockGuard guard(&m_lock);
    return m_workgroupInterfaces;
}

std::optional<uint64> KIV_Communication::currentWorkgroupInterface()
{
    FLockGuard guard(&m_lock);
    return m_currentWorkgroup;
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
