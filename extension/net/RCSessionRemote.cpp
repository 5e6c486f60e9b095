#include "extension/net/RCSessionRemote.h"

#include "base/core/thread/FLockGuard.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/net/ConnectionInfo.h"
#include "extension/net/ExpectedUnit.h"
#include "extension/net/RCSessionBase.h"
#include "extension/net/TCPThread2.h"
#include "extension/net/TCPThread_Timer.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/system/DebugOutput.h"
#include "platform/network/Socket.h"

#include <cinttypes>
#include <cstdio>
#include <string>

using namespace Quillmark;

RCSessionRemote::RCSessionRemote(RCSessionBase* session)
    : m_session(session)
{
}

RCSessionRemote::~RCSessionRemote()
{
    m_closing.store(true);
    // The threads end while the record is still there for them.
    if (m_info)
        m_info->stopThreads();
    m_info.reset();
}

bool RCSessionRemote::open(std::unique_ptr<platform::Socket> socket)
{
    if (m_info || !socket)
        return false;
    // Each packet goes out as it is queued: held back for the peer's delayed acknowledgement,
    // a fader's motor position or a display picture would wait tens of milliseconds.
    socket->setOption(platform::Socket::Option::NoDelay, 1);
    socket->setOption(platform::Socket::Option::ReceiveBufferSize, kReceiveBufferBytes);
    m_info = std::make_unique<ConnectionInfo>(std::move(socket), this, "TxQueRCS");
    m_info->startReceiving();
    return true;
}

void RCSessionRemote::close()
{
    if (m_info)
        m_info->close();
}

void RCSessionRemote::stopTicks()
{
    if (m_info)
        m_info->stopTicks();
}

void RCSessionRemote::attach(KIV_DeviceManager* deviceRegistry, uint64 unitKey, int32 deviceRole, uint16 portBit)
{
    m_deviceRegistry = deviceRegistry;
    if (!m_info)
        return;
    m_info->unitKey = unitKey;
    m_info->unitKind = static_cast<int32>(unitKey & 0xFFFF);
    m_info->deviceRole = deviceRole;
    m_info->portBit = portBit;
    // A motor position or an LED goes out from the thread that made it, without waiting for
    // the send thread to be scheduled. Pictures come in bulk: the send thread writes them,
    // so that the main thread does not pay for their writes.
    if (portBit == UnitFrames::kControlPortBit)
        m_info->queue->writeThrough(m_info->socket);
}

bool RCSessionRemote::onFrame(TCPThread2*, const uint8* bytes, int32 length)
{
    if (m_state.load() == kNew)
        return join(bytes, length);
    return parse(bytes, length);
}

bool RCSessionRemote::join(const uint8* bytes, int32 length)
{
    if (!m_session || !m_info || length < kJoinLength || !UnitFrames::isSessionFrame(bytes, length))
        return false;
    const uint8 command = bytes[UnitFrames::kCommandOffset];
    if (command != UnitFrames::kJoinRemote && command != UnitFrames::kJoinMonitor)
        return false;
    const bool monitor = command == UnitFrames::kJoinMonitor;
    m_session->joinConnection(*this, monitor, UnitFrames::get64(bytes + UnitFrames::kSessionFieldsOffset),
        UnitFrames::portBitOfRole(bytes[UnitFrames::kPortRoleOffset]));
    // Joined whatever the outcome: a second join is answered kAlreadyJoined.
    m_state.store(monitor ? kJoinedMonitor : kJoinedRemote);
    m_info->idleTicks.store(0);
    m_idleWatch.store(true);
    return true;
}

bool RCSessionRemote::parse(const uint8* bytes, int32 length)
{
    if (m_info && length > 4)
        m_info->idleTicks.store(0);
    if (UnitFrames::isSessionFrame(bytes, length))
        return parseSessionFrame(bytes, length);
    if (UnitFrames::isPacket(bytes, length))
        return parsePacket(bytes, length);
    return false;
}

bool RCSessionRemote::parseSessionFrame(const uint8* bytes, int32 length)
{
    if (length < UnitFrames::kShortSessionFrameLength || !m_info)
        return false;
    const uint8 command = bytes[UnitFrames::kCommandOffset];
    const uint16 code = UnitFrames::get16(bytes + UnitFrames::kSessionFieldsOffset);
    switch (command) {
    case UnitFrames::kJoinRemote:
        sendSessionFrame(RCSessionBase::kAlreadyJoined, UnitFrames::kJoinRemoteAnswer);
        return true;
    case UnitFrames::kJoinMonitor:
        sendSessionFrame(RCSessionBase::kAlreadyJoined, UnitFrames::kJoinMonitorAnswer);
        return true;
    case UnitFrames::kCloseRemotePort:
    case UnitFrames::kCloseMonitorPort:
        return closeRequested(bytes, length);
    case UnitFrames::kCloseRemotePortAnswer:
    case UnitFrames::kCloseMonitorPortAnswer:
        if (code == 0 && m_session)
            m_session->closePort(m_info->deviceRole, m_info->portBit, 1);
        return true;
    case UnitFrames::kResendRequest:
        if (!m_info->history.resendFrom(*m_info->queue, uint16(code + 1), m_info->lastReceivedSequence.load()))
            fail("the unit asked again for items that are no longer held");
        return true;
    default:
        return false;
    }
}

bool RCSessionRemote::closeRequested(const uint8* bytes, int32 length)
{
    if (length < kJoinLength)
        return false;
    const uint8 command = bytes[UnitFrames::kCommandOffset];
    sendSessionFrame(0,
        command == UnitFrames::kCloseRemotePort ? UnitFrames::kCloseRemotePortAnswer
                                                : UnitFrames::kCloseMonitorPortAnswer);
    if (m_session)
        m_session->closePort(m_info->deviceRole, UnitFrames::portBitOfRole(bytes[UnitFrames::kPortRoleOffset]), 0);
    return true;
}

bool RCSessionRemote::parsePacket(const uint8* bytes, int32 length)
{
    if (!m_deviceRegistry || !m_info)
        return false;
    // A packet with an item that is too short or runs past its end is dropped whole.
    std::optional<std::vector<UnitFrames::Item>> items = UnitFrames::splitItems(bytes, length);
    if (!items)
        return false;
    m_info->history.acknowledge(UnitFrames::get16(bytes + UnitFrames::kAcknowledgedOffset));
    for (size_t index = 0; index < items->size(); ++index) {
        const UnitFrames::Item& item = (*items)[index];
        const auto left = int32(items->size() - index);
        if (m_resendPending.load()) {
            if (item.sequence != m_awaitedSequence.load())
                return skipWhileAwaiting(left);
            m_resendPending.store(false);
        }
        uint16 expected = static_cast<uint16>(m_info->lastReceivedSequence.load() + 1);
        if (item.sequence != expected) {
            m_awaitedSequence.store(expected);
            m_info->resendRetryTicks.store(0);
            m_resendPending.store(true);
            m_skippedWhileAwaiting = 0;
            sendResendRequest();
            return skipWhileAwaiting(left);
        }
        if (UnitFrames::isHandedToDevice(item.type))
            deliverItem(bytes + item.offset, item.length);
        m_info->lastReceivedSequence.store(item.sequence);
    }
    return true;
}

bool RCSessionRemote::skipWhileAwaiting(int32 count)
{
    // Once half the numbers have passed, the awaited item could no longer be told from a
    // new one of the same number: the unit will not send it again, and what follows it
    // would be lost unsaid.
    m_skippedWhileAwaiting += count;
    if (m_skippedWhileAwaiting > kMaxSkippedWhileAwaiting)
        fail("the unit did not send again an item that it left out");
    return true;
}

void RCSessionRemote::deliverItem(const uint8* item, int32 length)
{
    if (m_deviceRegistry)
        m_deviceRegistry->deliver(m_info->deviceId.load(), item, length, m_state.load() == kJoinedMonitor);
}

bool RCSessionRemote::sendResendRequest()
{
    return sendSessionFrame(static_cast<uint16>(m_awaitedSequence.load() - 1), UnitFrames::kResendRequest);
}

bool RCSessionRemote::sendSessionFrame(uint16 code, uint8 command)
{
    if (!m_info)
        return false;
    std::vector<uint8> frame
        = UnitFrames::sessionFrame(command, code, m_info->unitKey, UnitFrames::roleOfPortBit(m_info->portBit));
    return !frame.empty() && sendPacket(frame.data(), static_cast<int32>(frame.size()), false);
}

bool RCSessionRemote::queuePacket(const std::vector<uint8>& buffer, bool sequenced)
{
    return !buffer.empty() && sendPacket(buffer.data(), static_cast<int32>(buffer.size()), sequenced);
}

bool RCSessionRemote::sendPacket(const uint8* bytes, int32 length, bool sequenced, bool wake)
{
    if (!m_info || !bytes || length <= 0)
        return false;
    m_info->keepAliveTicks.store(0);
    FLockGuard guard(&m_info->history.lock());
    // Numbered in a buffer of the connection's own, which keeps its storage from packet to
    // packet.
    std::vector<uint8>& packet = m_outgoing;
    packet.assign(bytes, bytes + length);
    if (sequenced && !UnitFrames::isPacket(packet.data(), length))
        return false;
    if (sequenced && !numberItems(packet))
        return false;
    if (m_info->queue->add(packet.data(), length, wake))
        return true;
    fail("the unit took too little of what was sent to it");
    return false;
}

void RCSessionRemote::wakeSender()
{
    if (m_info)
        m_info->queue->wake();
}

bool RCSessionRemote::numberItems(std::vector<uint8>& packet)
{
    int32 length = static_cast<int32>(packet.size());
    if (!UnitFrames::splitItems(packet.data(), length, m_outgoingItems))
        return false;
    UnitFrames::set16(packet.data() + UnitFrames::kAcknowledgedOffset, m_info->lastReceivedSequence.load());
    for (const UnitFrames::Item& item : m_outgoingItems) {
        uint16 sequence = static_cast<uint16>(m_info->outgoingSequence + 1);
        UnitFrames::set16(packet.data() + item.offset + UnitFrames::kItemSequenceOffset, sequence);
        if (!m_info->history.add(sequence, packet.data() + item.offset, item.paddedLength)) {
            fail("the unit acknowledged too few of the items sent to it");
            return false;
        }
        m_info->outgoingSequence = sequence;
    }
    return true;
}

void RCSessionRemote::fail(const char* why)
{
    // Said once: the connection's later failures follow from the first.
    if (!m_closing.exchange(true))
        sayEnded(why);
    m_info->socket->close();
}

void RCSessionRemote::sayEnded(const char* why) const
{
    char line[320];
    std::snprintf(line, sizeof line,
        "deskbridge: link ended: port role %d of the %s of role %d (key %016" PRIx64 "), %s session: %s\n",
        static_cast<int>(UnitFrames::roleOfPortBit(m_info->portBit)), ExpectedUnit::kindNameOf(m_info->unitKind),
        static_cast<int>(m_info->deviceRole), static_cast<std::uint64_t>(m_info->unitKey),
        m_state.load() == kJoinedMonitor ? "monitor" : "remote-control", why);
    platform::debugOutput(line);
}

void RCSessionRemote::onStreamEnded(TCPThread2*, StreamEnd end)
{
    // A connection that never joined belongs to no unit; it ends with the pending ones. One
    // being torn down is closed by this side.
    if (end != StreamEnd::kPeerClosed || !m_idleWatch.load() || !m_info || m_closing.load())
        return;
    sayEnded("the unit closed the connection; the unit's ports in the session close now");
    // Nothing comes on a closed connection: waiting for the idle watch would only refuse the
    // unit's return for its 12 s. The watch's end runs at the next tick.
    m_peerClosed.store(true);
    m_info->idleTicks.store(kIdleTicks);
}

void RCSessionRemote::onTimer(TCPThread_Timer* timerThread)
{
    if (m_state.load() == kNew || !m_info)
        return;
    if (m_info->keepAliveTicks.load() >= kKeepAliveTicks) {
        std::vector<uint8> keepAlive;
        UnitFrames::writeVrcpHeader(UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength,
            UnitFrames::kItemHeaderLength, UnitFrames::kItemKeepAlive, keepAlive);
        queuePacket(keepAlive, true);
    } else {
        m_info->keepAliveTicks.fetch_add(1);
    }
    if (m_idleWatch.load())
        watchIdle(timerThread);
    if (!m_resendPending.load())
        return;
    if (m_info->resendRetryTicks.load() < kResendRetryTicks) {
        m_info->resendRetryTicks.fetch_add(1);
        return;
    }
    m_info->resendRetryTicks.store(0);
    sendResendRequest();
}

void RCSessionRemote::watchIdle(TCPThread_Timer* timerThread)
{
    // The receive thread resets the count at a frame and moves it to kIdleTicks when the
    // unit closes the connection: a count that changed under this tick is taken at the next.
    int32 idle = m_info->idleTicks.load();
    if (idle == kSilentTicks) {
        if (m_info->idleTicks.compare_exchange_strong(idle, kSilentTicks + 1) && m_session)
            m_session->unitFellSilent(*this, m_info->deviceRole, m_state.load() == kJoinedMonitor);
        return;
    }
    if (idle != kIdleTicks) {
        m_info->idleTicks.compare_exchange_strong(idle, idle + 1);
        return;
    }
    m_info->idleTicks.store(kIdleTicks + 1);
    // A connection that this side failed, or whose unit closed it, has said why already.
    if (!m_peerClosed.load() && !m_closing.load()) {
        char why[160];
        std::snprintf(why, sizeof why,
            "the unit sent nothing on it for the idle watch's %d ticks of %d ms; the unit's ports in the session close",
            static_cast<int>(kIdleTicks), static_cast<int>(TCPThread_Timer::kPeriodMs));
        sayEnded(why);
    }
    if (timerThread)
        timerThread->stop();
    if (m_session)
        m_session->connectionWentIdle(*this, m_info->deviceRole);
}
