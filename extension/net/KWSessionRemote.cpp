#include "extension/net/KWSessionRemote.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/KWSession.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/UnitFrames.h"
#include "extension/net/VkwpFrames.h"
#include "platform/Socket.h"

#include <string>

using namespace Quillmark;

namespace {

enum WorkgroupCategory : uint8 {
    kWorkgroupKeepAliveCategory = 0,
    kWorkgroupSessionCategory = 1,
};
enum WorkgroupCommand : uint8 {
    kWorkgroupKeepAlive = 1,
    kWorkgroupManagementRequest = 0,
    kWorkgroupManagementReply = 1,
    kWorkgroupInterruptRequest = 4,
    kWorkgroupInterruptReply = 5,
};
constexpr int32 kWorkgroupIdOffset = 20;
constexpr int32 kWorkgroupParameterOffset = 28;
constexpr int32 kHostRoleOffset = 32;
constexpr uint32 kIdentityReplyLength = 32;

} // namespace

KWSessionRemote::KWSessionRemote(KIV_Communication* core, IHostServiceDirectory* hostContext, KWSession* session)
    : m_core(core)
    , m_hostContext(hostContext)
    , m_session(session)
{
}

KWSessionRemote::~KWSessionRemote()
{
    m_closing.store(true);
    // The threads end while the record is still there for them.
    if (m_info)
        m_info->stopThreads();
    m_info.reset();
}

bool KWSessionRemote::open(std::unique_ptr<platform::Socket> socket)
{
    if (m_info || !socket)
        return false;
    m_info = std::make_unique<ConnectionInfo>(std::move(socket), this, "TxQueKWS");
    m_info->startReceiving();
    return true;
}

void KWSessionRemote::close()
{
    if (m_info)
        m_info->close();
}

bool KWSessionRemote::onFrame(TCPThread2*, const uint8* bytes, int32 length)
{
    if (!VkwpFrames::isFrame(bytes, length))
        return false;
    // A message shorter than the fields its handler reads is refused whole.
    const uint8 category = bytes[VkwpFrames::kCategoryOffset];
    const uint8 command = bytes[VkwpFrames::kCommandOffset];
    if (length < VkwpFrames::minimumLength(category, command))
        return false;
    switch (m_sessionType.load()) {
    case kManagement:
        return dispatchManagement(bytes);
    case kInterrupt:
        return dispatchInterrupt(bytes);
    case kNew:
        if (category == kWorkgroupSessionCategory)
            requestSession(bytes);
        return false;
    default:
        return false;
    }
}

void KWSessionRemote::requestSession(const uint8* bytes)
{
    const uint8 command = bytes[VkwpFrames::kCommandOffset];
    const uint64 workgroupId = UnitFrames::get64(bytes + kWorkgroupIdOffset);
    if (command == kWorkgroupManagementRequest) {
        if (!m_session->claimSessionType(this, kManagement)) {
            sendManagementReply(deviceId(), kSessionTaken);
            m_sessionType.store(kManagementRefused);
            postClosePort();
            return;
        }
        m_core->selectInterface(m_session->interfaceId());
        openManagementSession(workgroupId, UnitFrames::get16(bytes + kWorkgroupParameterOffset),
            int16(UnitFrames::get16(bytes + kHostRoleOffset)));
        m_sessionType.store(kManagement);
        return;
    }
    if (command != kWorkgroupInterruptRequest)
        return;
    if (!m_session->claimSessionType(this, kInterrupt)) {
        sendInterruptReply(deviceId(), kSessionTaken);
        m_sessionType.store(kInterruptRefused);
        postClosePort();
        return;
    }
    openInterruptSession(workgroupId);
    m_sessionType.store(kInterrupt);
}

bool KWSessionRemote::dispatchManagement(const uint8* bytes)
{
    m_keepAliveTicks.store(0);
    const uint8 category = bytes[VkwpFrames::kCategoryOffset];
    const uint8 command = bytes[VkwpFrames::kCommandOffset];
    Heartbeat* heartbeat = m_core->heartbeat();
    if (category == kWorkgroupKeepAliveCategory && command == kWorkgroupKeepAlive && heartbeat)
        heartbeat->changeManagementState(Heartbeat::kSilent, 0);
    if (category == kWorkgroupSessionCategory && command == kWorkgroupManagementRequest)
        openManagementSession(UnitFrames::get64(bytes + kWorkgroupIdOffset),
            UnitFrames::get16(bytes + kWorkgroupParameterOffset), int16(UnitFrames::get16(bytes + kHostRoleOffset)));
    return true;
}

bool KWSessionRemote::dispatchInterrupt(const uint8* bytes)
{
    const uint8 category = bytes[VkwpFrames::kCategoryOffset];
    const uint8 command = bytes[VkwpFrames::kCommandOffset];
    if (category == kWorkgroupSessionCategory && command == kWorkgroupInterruptRequest)
        openInterruptSession(UnitFrames::get64(bytes + kWorkgroupIdOffset));
    return true;
}

bool KWSessionRemote::openManagementSession(uint64 workgroupId, uint16 workgroupParameter, int16 hostRole)
{
    uint16 result = kDone;
    if (m_sessionType.load() != kNew)
        result = kAlreadyInSession;
    else if (!isValidWorkgroupId(workgroupId))
        result = kInvalidWorkgroupId;
    else if (!isValidDeviceRole(hostRole))
        result = kInvalidDeviceRole;
    if (result == kDone) {
        if (NetworkSetup* setup = m_core->ownNetworkSetup())
            setup->setHostRole(hostRole);
        if (Heartbeat* heartbeat = m_core->heartbeat()) {
            heartbeat->setWorkgroupParameter(workgroupParameter);
            heartbeat->changeManagementState(Heartbeat::kTakeoverAsked, Heartbeat::kSessionOpen);
        }
    }
    sendManagementReply(deviceId(), result);
    return result == kDone;
}

bool KWSessionRemote::openInterruptSession(uint64 workgroupId)
{
    uint16 result = kDone;
    if (m_sessionType.load() != kNew)
        result = kAlreadyInSession;
    else if (!isValidWorkgroupId(workgroupId))
        result = kInvalidWorkgroupId;
    Heartbeat* heartbeat = m_core->heartbeat();
    if (result == kDone && heartbeat)
        heartbeat->changeInterruptState(Heartbeat::kTakeoverAsked, Heartbeat::kSessionOpen);
    sendInterruptReply(deviceId(), result);
    return result == kDone;
}

void KWSessionRemote::onTimer(TCPThread_Timer*)
{
    if (m_sessionType.load() != kManagement)
        return;
    const int32 ticks = m_keepAliveTicks.load();
    Heartbeat* heartbeat = m_core->heartbeat();
    if (ticks == kSilentTicks) {
        m_keepAliveTicks.store(kSilentTicks + 1);
        if (heartbeat)
            heartbeat->changeManagementState(0, Heartbeat::kSilent);
        return;
    }
    if (ticks != kCloseTicks) {
        m_keepAliveTicks.fetch_add(1);
        return;
    }
    m_keepAliveTicks.store(kCloseTicks + 1);
    if (heartbeat) {
        heartbeat->changeManagementState(Heartbeat::kSilent, 0);
        heartbeat->changeManagementState(Heartbeat::kSessionBits, 0);
    }
    if (NetworkSetup* setup = m_core->ownNetworkSetup())
        setup->setHostRole(-1);
    postClosePort();
    m_closing.store(true);
}

bool KWSessionRemote::queuePacket(const std::vector<uint8>& message)
{
    if (message.empty() || !m_info || !m_info->queue)
        return false;
    return m_info->queue->add(message.data(), int32(message.size()));
}

void KWSessionRemote::postClosePort()
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    OPtr<FMessage> message = adoptRef(new FMessage("ClosePort"));
    message->setInt("SessionType", m_sessionType.load());
    messenger->postMessage(static_cast<IMessageReceiver*>(m_session), message.take());
}

bool KWSessionRemote::sendManagementReply(uint64 id, uint16 result)
{
    return sendIdentityReply(kWorkgroupManagementReply, id, result);
}

bool KWSessionRemote::sendInterruptReply(uint64 id, uint16 result)
{
    return sendIdentityReply(kWorkgroupInterruptReply, id, result);
}

bool KWSessionRemote::sendIdentityReply(uint8 command, uint64 id, uint16 result)
{
    std::vector<uint8> message;
    writeVkwpHeader(kIdentityReplyLength, message);
    writeVkwpFields(kIdentityReplyLength - VkwpFrames::kBodyLengthBase, kWorkgroupSessionCategory, command, message);
    VkwpFrames::put64(message, id);
    VkwpFrames::put16(message, result);
    VkwpFrames::put16(message, 0);
    return queuePacket(message);
}

uint64 KWSessionRemote::deviceId() const
{
    NetworkSetup* setup = m_core->ownNetworkSetup();
    HostUserSetting* current = setup ? setup->currentSetting() : nullptr;
    return current ? current->deviceId() : 0;
}

bool KWSessionRemote::isValidWorkgroupId(uint64 workgroupId)
{
    switch (workgroupId & 0xFFFF) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 0x10:
    case 0x30:
        return true;
    default:
        return false;
    }
}

bool KWSessionRemote::isValidDeviceRole(int32 role)
{
    return (role >= 0 && role <= 2) || role == 32 || (role >= 64 && role <= 66) || (role >= 96 && role <= 103);
}
