#include "extension/net/KWSessionRemote.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/ISessionCore.h"
#include "extension/net/KWSession.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/RCSession.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/protocol/VkwpFrames.h"
#include "platform/network/Socket.h"

#include <algorithm>
#include <string>

using namespace Quillmark;

namespace {

enum WorkgroupCategory : uint8 {
    kWorkgroupKeepAliveCategory = 0,
    kWorkgroupSessionCategory = 1,
    kWorkgroupIdentifyCategory = 2,
    kWorkgroupDocumentCategory = 3,
    kWorkgroupMonitorCategory = 16,
    kWorkgroupHeadAmpCategory = 17,
};
// Commands by category: the session category's, then the monitor category's, then the
// head-amp category's.
enum WorkgroupCommand : uint8 {
    kWorkgroupKeepAlive = 1,
    kWorkgroupIdentify = 0,
    kWorkgroupHardwareSetup = 4,

    kWorkgroupManagementRequest = 0,
    kWorkgroupManagementReply = 1,
    kWorkgroupManagementClose = 2,
    kWorkgroupManagementCloseReply = 3,
    kWorkgroupInterruptRequest = 4,
    kWorkgroupInterruptReply = 5,
    kWorkgroupInterruptClose = 6,
    kWorkgroupInterruptCloseReply = 7,
    kWorkgroupAnnounceRemote = 8,
    kWorkgroupRemoteReply = 9,
    kWorkgroupRemoteReport = 10,
    kWorkgroupCloseRemote = 13,
    kWorkgroupRemoteClosed = 14,
    kWorkgroupSetId = 15,
    kWorkgroupIdReply = 16,
    kWorkgroupTakeoverRequest = 17,
    kWorkgroupSetNickname = 18,
    kWorkgroupNicknameReply = 19,

    kWorkgroupIsolate = 0,
    kWorkgroupIsolateReply = 1,
    kWorkgroupAnnounceMonitor = 2,
    kWorkgroupMonitorReply = 3,
    kWorkgroupMonitorReport = 4,
    kWorkgroupCloseMonitor = 7,
    kWorkgroupMonitorClosed = 8,

    kWorkgroupHeadAmpRequest = 1,
    kWorkgroupHeadAmpList = 2,
};
constexpr int32 kVkwpWorkgroupIdOffset = 20;
constexpr int32 kVkwpWorkgroupParameterOffset = 28;
constexpr int32 kVkwpHostRoleOffset = 32;
constexpr int32 kVkwpUnitKeyOffset = 28;
constexpr int32 kVkwpAnnouncedRoleOffset = 36;
constexpr int32 kVkwpClosedRoleOffset = 28;
constexpr int32 kVkwpFlagOffset = 28;
constexpr int32 kVkwpIsolatedRoleOffset = 28;
constexpr int32 kVkwpIsolationModeOffset = 30;
constexpr int32 kVkwpNicknameOffset = 28;
// The nickname's bytes are what the body holds beyond the workgroup id.
constexpr int32 kVkwpNicknameBodyBase = 16;
// A head-amp connection list: the count at 8 of the payload, entries of 12 bytes from 12,
// each with the head amp's id at 8 and its channel at 9.
constexpr int32 kVkwpHeadAmpCountOffset = 8;
constexpr int32 kVkwpHeadAmpEntriesOffset = 12;
constexpr int32 kVkwpHeadAmpEntryLength = 12;

uint16 vkwpWordAt(const uint8* bytes, int32 offset)
{
    return UnitFrames::get16(bytes + offset);
}

uint64 vkwpIdAt(const uint8* bytes, int32 offset)
{
    return UnitFrames::get64(bytes + offset);
}

} // namespace

KWSessionRemote::KWSessionRemote(ISessionCore* core, IHostServiceDirectory* hostContext, KWSession* session)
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
        return dispatchManagement(bytes, length);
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

void KWSessionRemote::onStreamEnded(TCPThread2*, StreamEnd)
{
    m_session->dropPending(this);
}

void KWSessionRemote::requestSession(const uint8* bytes)
{
    // Only the two requests have a workgroup id (their minimum lengths were checked).
    const uint8 command = bytes[VkwpFrames::kCommandOffset];
    if (command == kWorkgroupManagementRequest) {
        if (!m_session->claimSessionType(this, kManagement)) {
            sendManagementReply(deviceId(), kSessionTaken);
            m_sessionType.store(kManagementRefused);
            postClosePort();
            return;
        }
        m_core->selectInterface(m_session->interfaceId());
        openManagementSession(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset), vkwpWordAt(bytes, kVkwpWorkgroupParameterOffset),
            int16(vkwpWordAt(bytes, kVkwpHostRoleOffset)));
        m_sessionType.store(kManagement);
        sendHeadAmpStatus();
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
    openInterruptSession(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset));
    m_sessionType.store(kInterrupt);
}

bool KWSessionRemote::dispatchManagement(const uint8* bytes, int32 length)
{
    m_keepAliveTicks.store(0);
    const uint8 category = bytes[VkwpFrames::kCategoryOffset];
    const uint8 command = bytes[VkwpFrames::kCommandOffset];
    // Each handler's fields are within the message: the minimum lengths were checked.
    switch (category << 8 | command) {
    case kWorkgroupKeepAliveCategory << 8 | kWorkgroupKeepAlive:
        if (Heartbeat* heartbeat = m_core->heartbeat())
            heartbeat->changeManagementState(Heartbeat::kSilent, 0);
        break;
    case kWorkgroupSessionCategory << 8 | kWorkgroupManagementRequest:
        openManagementSession(
            vkwpIdAt(bytes, kVkwpWorkgroupIdOffset), vkwpWordAt(bytes, kVkwpWorkgroupParameterOffset), int16(vkwpWordAt(bytes, kVkwpHostRoleOffset)));
        break;
    case kWorkgroupSessionCategory << 8 | kWorkgroupManagementClose:
        closeManagementSession();
        break;
    case kWorkgroupSessionCategory << 8 | kWorkgroupAnnounceRemote:
        announceRemoteUnit(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset), vkwpIdAt(bytes, kVkwpUnitKeyOffset), vkwpWordAt(bytes, kVkwpAnnouncedRoleOffset));
        break;
    case kWorkgroupMonitorCategory << 8 | kWorkgroupAnnounceMonitor:
        announceMonitorUnit(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset), vkwpIdAt(bytes, kVkwpUnitKeyOffset), vkwpWordAt(bytes, kVkwpAnnouncedRoleOffset));
        break;
    case kWorkgroupSessionCategory << 8 | kWorkgroupCloseRemote:
        closeRemoteUnit(vkwpWordAt(bytes, kVkwpClosedRoleOffset));
        break;
    case kWorkgroupMonitorCategory << 8 | kWorkgroupCloseMonitor:
        closeMonitorUnit(vkwpWordAt(bytes, kVkwpClosedRoleOffset));
        break;
    case kWorkgroupSessionCategory << 8 | kWorkgroupSetId:
        setWorkgroupId(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset));
        break;
    case kWorkgroupSessionCategory << 8 | kWorkgroupSetNickname:
        setNickname(bytes, length);
        break;
    case kWorkgroupIdentifyCategory << 8 | kWorkgroupIdentify:
        identify(vkwpWordAt(bytes, kVkwpFlagOffset));
        break;
    case kWorkgroupMonitorCategory << 8 | kWorkgroupIsolate:
        isolateUnit(bytes);
        break;
    case kWorkgroupHeadAmpCategory << 8 | kWorkgroupHeadAmpRequest:
        sendHeadAmpStatus();
        break;
    case kWorkgroupHeadAmpCategory << 8 | kWorkgroupHeadAmpList:
        onZelk8Connection(bytes + VkwpFrames::kPayloadOffset, length - VkwpFrames::kPayloadOffset);
        break;
    default:
        break;
    }
    return true;
}

bool KWSessionRemote::dispatchInterrupt(const uint8* bytes)
{
    const uint8 category = bytes[VkwpFrames::kCategoryOffset];
    const uint8 command = bytes[VkwpFrames::kCommandOffset];
    if (category == kWorkgroupIdentifyCategory && command == kWorkgroupIdentify) {
        identify(vkwpWordAt(bytes, kVkwpFlagOffset));
        return true;
    }
    if (category != kWorkgroupSessionCategory)
        return true;
    switch (command) {
    case kWorkgroupManagementClose:
        requestTakeover();
        break;
    case kWorkgroupInterruptRequest:
        openInterruptSession(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset));
        break;
    case kWorkgroupInterruptClose:
        closeInterruptSession();
        break;
    case kWorkgroupSetId:
        setWorkgroupId(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset));
        break;
    default:
        break;
    }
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

bool KWSessionRemote::closeManagementSession()
{
    sendManagementCloseReply(kDone);
    postClosePort();
    m_closing.store(true);
    m_core->endManagementSession();
    // The workgroup program waiting on the interrupt session learns that the management
    // session is gone.
    m_core->sendOnInterruptConnection(
        [](KWSessionRemote& interrupt) { return interrupt.sendManagementCloseReply(kDone); });
    return true;
}

bool KWSessionRemote::announceRemoteUnit(uint64 workgroupId, uint64 unitKey, int32 role)
{
    return announceUnit(false, workgroupId, unitKey, role);
}

bool KWSessionRemote::announceMonitorUnit(uint64 workgroupId, uint64 unitKey, int32 role)
{
    return announceUnit(true, workgroupId, unitKey, role);
}

bool KWSessionRemote::announceUnit(bool monitor, uint64 workgroupId, uint64 unitKey, int32 role)
{
    IPtr<RCSessionBase> session = m_core->unitSession(monitor);
    if (session && !canTakeUnit(*session, unitKey, role)) {
        sendUnitReply(monitor, unitKey, kUnitRefused, 0);
        return false;
    }
    if (!session) {
        if (monitor)
            m_core->createMonitorSession(m_session->interfaceId());
        else
            m_core->createRemoteSession(m_session->interfaceId());
    }
    Heartbeat* heartbeat = m_core->heartbeat();
    if (heartbeat && heartbeat->interruptState() == Heartbeat::kTakeoverAsked) {
        sendUnitReply(monitor, unitKey, kBeingTakenOver, 0);
        return false;
    }
    const uint16 fault = announcementFault(workgroupId, unitKey, role);
    if (fault != kDone) {
        sendUnitReply(monitor, 0, fault, 0);
        return false;
    }
    if (heartbeat && (monitor ? heartbeat->hasMonitorUnit(uint16(role)) : heartbeat->hasRemoteUnit(uint16(role)))) {
        sendUnitReply(monitor, unitKey, kRoleAnnounced, 0);
        return true;
    }
    session = m_core->unitSession(monitor);
    if (!session || session->port() == 0) {
        sendUnitReply(monitor, unitKey, kNoListeningPort, 0);
        return true;
    }
    if (!session->announceUnit(unitKey, role, monitor ? RCSessionBase::kMonitorSession : RCSessionBase::kRemoteSession)) {
        sendUnitReply(monitor, unitKey, kUnitRefused, 0);
        return false;
    }
    sendUnitReply(monitor, unitKey, kDone, uint16(session->port()));
    if (!monitor)
        m_core->postCurrentDAW(role, 0);
    return true;
}

bool KWSessionRemote::canTakeUnit(RCSessionBase& session, uint64 unitKey, int32 role) const
{
    return session.interfaceId() == m_session->interfaceId() && !session.isClosing() && !session.isExpected(unitKey)
        && !session.hasRole(role);
}

uint16 KWSessionRemote::announcementFault(uint64 workgroupId, uint64 unitKey, int32 role)
{
    if (!isValidWorkgroupId(workgroupId))
        return kInvalidWorkgroupId;
    if (unitKey == 0)
        return kUnitKeyZero;
    return isValidDeviceRole(role) ? kDone : kInvalidDeviceRole;
}

bool KWSessionRemote::sendUnitReply(bool monitor, uint64 unitKey, uint16 result, uint16 port)
{
    return monitor ? sendMonitorUnitReply(unitKey, result, port) : sendRemoteUnitReply(unitKey, result, port);
}

bool KWSessionRemote::closeRemoteUnit(int32 role)
{
    return closeUnit(false, role);
}

bool KWSessionRemote::closeMonitorUnit(int32 role)
{
    return closeUnit(true, role);
}

bool KWSessionRemote::closeUnit(bool monitor, int32 role)
{
    if (Heartbeat* heartbeat = m_core->heartbeat()) {
        if (monitor)
            heartbeat->setMonitorUnitStatus(uint16(role), PresenceUnitEntry::kStateMask, PresenceUnitEntry::kStateClosing);
        else
            heartbeat->setRemoteUnitStatus(uint16(role), PresenceUnitEntry::kStateMask, PresenceUnitEntry::kStateClosing);
    }
    if (IPtr<RCSessionBase> session = m_core->unitSession(monitor))
        session->closeUnit(role);
    return true;
}

void KWSessionRemote::sendHeadAmpStatus()
{
    postToCore(adoptRef(new FMessage(ISessionCore::kHeadAmpStatusMessage)));
}

bool KWSessionRemote::setWorkgroupId(uint64 workgroupId)
{
    if (!isValidWorkgroupId(workgroupId)) {
        sendWorkgroupIdReply(kInvalidWorkgroupId);
        return false;
    }
    NetworkSetup* setup = m_core->ownNetworkSetup();
    if (HostUserSetting* current = setup ? setup->currentSetting() : nullptr)
        current->setWorkgroupId(workgroupId);
    sendWorkgroupIdReply(kDone);
    return true;
}

bool KWSessionRemote::setNickname(const uint8* message, int32 length)
{
    if (!isValidWorkgroupId(vkwpIdAt(message, kVkwpWorkgroupIdOffset))) {
        sendNicknameReply(kInvalidWorkgroupId);
        return false;
    }
    // As many bytes as the body says, but none beyond the message and at most the nickname.
    const int64 bodyLength = UnitFrames::get32(message + VkwpFrames::kBodyLengthOffset);
    const int32 count = int32(std::clamp<int64>(
        std::min<int64>(bodyLength - kVkwpNicknameBodyBase, length - kVkwpNicknameOffset), 0, HostUserSetting::kNicknameSize));
    const uint8* nickname = message + kVkwpNicknameOffset;
    if (Heartbeat* heartbeat = m_core->heartbeat())
        heartbeat->setNickname(nickname, count);
    NetworkSetup* setup = m_core->ownNetworkSetup();
    if (HostUserSetting* current = setup ? setup->currentSetting() : nullptr)
        current->setNickname(nickname, count);
    sendNicknameReply(kDone);
    return true;
}

bool KWSessionRemote::identify(uint16 flag)
{
    if (flag != 0)
        postToCore(adoptRef(new FMessage("MsgIdentify")));
    return true;
}

bool KWSessionRemote::onZelk8Connection(const uint8* payload, int32 length)
{
    if (length < kVkwpHeadAmpEntriesOffset)
        return false;
    const int32 count = UnitFrames::get16(payload + kVkwpHeadAmpCountOffset);
    OPtr<FMessage> message = adoptRef(new FMessage("MsgZelk8Connection"));
    // Only the entries the payload holds whole are read, and counted.
    int32 read = 0;
    for (; read < count; ++read) {
        const int32 entry = kVkwpHeadAmpEntriesOffset + kVkwpHeadAmpEntryLength * read;
        if (entry + kVkwpHeadAmpEntryLength > length)
            break;
        const std::string index = std::to_string(read);
        message->setInt(("ID" + index).c_str(), payload[entry + 8]);
        message->setInt(("Ch" + index).c_str(), payload[entry + 9]);
    }
    message->setInt("", read);
    postToCore(std::move(message));
    return true;
}

bool KWSessionRemote::isolateUnit(const uint8* bytes)
{
    IPtr<RCSession> session = m_core->remoteSession();
    if (!session)
        return false;
    session->postIsolateSwitch(int64(vkwpIdAt(bytes, kVkwpWorkgroupIdOffset)), vkwpWordAt(bytes, kVkwpIsolatedRoleOffset),
        bytes[kVkwpIsolationModeOffset]);
    return true;
}

bool KWSessionRemote::requestTakeover()
{
    Heartbeat* heartbeat = m_core->heartbeat();
    if (heartbeat && heartbeat->hasAnnouncedUnits()) {
        sendManagementCloseReply(kTakeoverRefused);
        return false;
    }
    if (!m_session->findRemote(kManagement))
        return false;
    if (heartbeat)
        heartbeat->changeInterruptState(Heartbeat::kSessionOpen, Heartbeat::kTakeoverAsked);
    const uint64 id = deviceId();
    m_session->sendOnRemote(kManagement, [id](KWSessionRemote& management) { return management.sendTakeoverRequest(id); });
    return true;
}

bool KWSessionRemote::closeInterruptSession()
{
    sendInterruptCloseReply();
    if (Heartbeat* heartbeat = m_core->heartbeat())
        heartbeat->changeInterruptState(Heartbeat::kSessionBits, 0);
    postClosePort();
    m_closing.store(true);
    return true;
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
    m_core->endManagementSession();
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

void KWSessionRemote::postToCore(OPtr<FMessage> message)
{
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<IMessageReceiver*>(m_core), message.take());
}

bool KWSessionRemote::sendManagementReply(uint64 id, uint16 result)
{
    return sendIdentityReply(kWorkgroupManagementReply, id, result);
}

bool KWSessionRemote::sendManagementCloseReply(uint16 result)
{
    return sendResultReply(kWorkgroupSessionCategory, kWorkgroupManagementCloseReply, result);
}

bool KWSessionRemote::sendInterruptReply(uint64 id, uint16 result)
{
    return sendIdentityReply(kWorkgroupInterruptReply, id, result);
}

bool KWSessionRemote::sendInterruptCloseReply()
{
    return sendResultReply(kWorkgroupSessionCategory, kWorkgroupInterruptCloseReply, kDone);
}

bool KWSessionRemote::sendRemoteUnitReply(uint64 unitKey, uint16 result, uint16 port)
{
    return sendUnitMessage(kWorkgroupSessionCategory, kWorkgroupRemoteReply, result, port, unitKey);
}

bool KWSessionRemote::sendRemoteUnitReport(uint64 unitKey, uint16 result)
{
    return sendUnitMessage(kWorkgroupSessionCategory, kWorkgroupRemoteReport, result, 0, unitKey);
}

bool KWSessionRemote::sendRemoteUnitClosed()
{
    return sendResultReply(kWorkgroupSessionCategory, kWorkgroupRemoteClosed, kDone);
}

bool KWSessionRemote::sendMonitorUnitReply(uint64 unitKey, uint16 result, uint16 port)
{
    return sendUnitMessage(kWorkgroupMonitorCategory, kWorkgroupMonitorReply, result, port, unitKey);
}

bool KWSessionRemote::sendMonitorUnitReport(uint64 unitKey, uint16 result)
{
    return sendUnitMessage(kWorkgroupMonitorCategory, kWorkgroupMonitorReport, result, 0, unitKey);
}

bool KWSessionRemote::sendMonitorUnitClosed()
{
    return sendResultReply(kWorkgroupMonitorCategory, kWorkgroupMonitorClosed, kDone);
}

bool KWSessionRemote::sendWorkgroupIdReply(uint16 result)
{
    return sendResultReply(kWorkgroupSessionCategory, kWorkgroupIdReply, result);
}

bool KWSessionRemote::sendTakeoverRequest(uint64 id)
{
    std::vector<uint8> payload;
    VkwpFrames::put64(payload, id);
    return sendMessage(kWorkgroupSessionCategory, kWorkgroupTakeoverRequest, payload);
}

bool KWSessionRemote::sendNicknameReply(uint16 result)
{
    return sendResultReply(kWorkgroupSessionCategory, kWorkgroupNicknameReply, result);
}

bool KWSessionRemote::sendIsolateReply(uint16 result, uint16 role)
{
    return sendResultReply(kWorkgroupMonitorCategory, kWorkgroupIsolateReply, result, role);
}

bool KWSessionRemote::sendHardwareSetup(const uint8* document, int32 length)
{
    if (!document || length < 0 || !m_core)
        return false;
    const uint32 padding = uint32(-length) & 3u;
    const uint32 total = uint32(VkwpFrames::kPayloadOffset + 8 + length) + padding;
    std::vector<uint8> message;
    message.reserve(total);
    writeVkwpHeader(total, message);
    writeVkwpFields(uint32(length) + 16, kWorkgroupDocumentCategory, kWorkgroupHardwareSetup, message);
    VkwpFrames::put64(message, m_core->workgroupId());
    message.insert(message.end(), document, document + length);
    message.resize(total, 0);
    return queuePacket(message);
}

bool KWSessionRemote::sendMessage(uint8 category, uint8 command, const std::vector<uint8>& payload)
{
    const uint32 total = uint32(VkwpFrames::kPayloadOffset + payload.size());
    std::vector<uint8> message;
    message.reserve(total);
    writeVkwpHeader(total, message);
    writeVkwpFields(total - VkwpFrames::kBodyLengthBase, category, command, message);
    message.insert(message.end(), payload.begin(), payload.end());
    return queuePacket(message);
}

bool KWSessionRemote::sendResultReply(uint8 category, uint8 command, uint16 result, uint16 word)
{
    std::vector<uint8> payload;
    VkwpFrames::put16(payload, result);
    VkwpFrames::put16(payload, word);
    return sendMessage(category, command, payload);
}

bool KWSessionRemote::sendIdentityReply(uint8 command, uint64 id, uint16 result)
{
    std::vector<uint8> payload;
    VkwpFrames::put64(payload, id);
    VkwpFrames::put16(payload, result);
    VkwpFrames::put16(payload, 0);
    return sendMessage(kWorkgroupSessionCategory, command, payload);
}

bool KWSessionRemote::sendUnitMessage(uint8 category, uint8 command, uint16 result, uint16 port, uint64 unitKey)
{
    std::vector<uint8> payload;
    VkwpFrames::put16(payload, result);
    VkwpFrames::put16(payload, port);
    VkwpFrames::put64(payload, unitKey);
    return sendMessage(category, command, payload);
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
