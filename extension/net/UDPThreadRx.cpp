/*
 * Receives presence datagrams, keeps the latest nickname of each device id and posts a message to
 * a group when a known device changes its nickname. The constructor binds the socket; run joins
 * the multicast group on the listed interfaces and passes each datagram through parsing, recording
 * and, if needed, posting. The nickname table is shared with callers of nicknameOf under its own
 * lock.
 */
#include "extension/net/UDPThreadRx.h"

#include "base/core/object/OPtr.h"
#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/net/NetworkInterfaceList.h"
#include "extension/net/TransportClock.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/network/Socket.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Quillmark;

UDPThreadRx::UDPThreadRx(NetworkInterfaceList& interfaces, int32 messageGroup, uint16 port)
    : FThread("UDPThreadRx")
    , m_interfaces(interfaces)
    , m_messageGroup(messageGroup)
    , m_port(port)
{
    // Made before the thread starts, so that only stop() and the thread's reads touch it.
    m_bound = m_socket.open(platform::kAddressFamilyInet6, platform::kSocketDatagram, 0)
        && m_socket.setOption(platform::Socket::Option::ReuseAddress, 1)
        && m_socket.bind6(platform::Endpoint6 { {}, m_port, 0 });
}

UDPThreadRx::~UDPThreadRx()
{
    stop();
    waitDone(kStopWaitMs);
    waitDone(-1);
    // Comes after the waits, because the thread posts to this group while it runs.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->removeGroup(m_messageGroup);
}

void UDPThreadRx::stop()
{
    // The flag is set before the close, so that a wait ended by the close finds it set.
    m_stop.store(true);
    m_socket.close();
}

uint32 UDPThreadRx::run()
{
    platform::Socket& socket = m_socket;
    // When opening, setting the option or binding failed, the thread ends at once and never counts
    // as listening.
    if (!m_bound)
        return 0;
    // Holds only the interfaces whose join succeeded, so that just those are left at the end. The
    // list is walked once, under its lock; an interface added later is not joined by this run.
    std::vector<int> joined;
    {
        FLockGuard guard(&m_interfaces.lock());
        for (int32 i = 0; i < m_interfaces.count(); ++i) {
            int index = int(m_interfaces.at(i)->interfaceIndex);
            if (socket.joinGroup6(Heartbeat::kAllNodes, index))
                joined.push_back(index);
        }
    }
    m_listening.store(true);
    // One buffer serves every receive, so bytes of an earlier, longer datagram can lie beyond the
    // received count. Parsing must stay within that count.
    std::vector<uint8> buffer(kReceiveSize, 0);
    while (!m_stop.load()) {
        if (!socket.waitFor(platform::Socket::Condition::Readable, TransportClock::period(kWaitMs)))
            continue;
        platform::Endpoint6 sender;
        // An empty datagram or a failed receive is passed over: neither ends the listener.
        int received = socket.receiveFrom6(buffer.data(), kReceiveSize, sender);
        if (received > 0)
            recordDatagram(buffer.data(), received);
    }
    m_listening.store(false);
    for (int index : joined)
        socket.leaveGroup6(Heartbeat::kAllNodes, index);
    return 0;
}

std::optional<UDPThreadRx::Presence> UDPThreadRx::readPresence(const uint8* bytes, int32 length)
{
    // The length is tested before any byte is read. kMinimumLength must also cover the device id,
    // since get64 is given no length.
    if (!bytes || length < kMinimumLength || std::memcmp(bytes, "VKWP", 4) != 0)
        return std::nullopt;
    Presence presence;
    presence.deviceId = UnitFrames::get64(bytes + Heartbeat::kDeviceIdOffset);
    // Bytes beyond the datagram count as zero; the text ends at its first zero unit.
    std::u16string text;
    const int32 end = std::min(length, Heartbeat::kNicknameOffset + HostUserSetting::kNicknameSize);
    // Units are two bytes, low byte first: 0x41 0x00 gives 0x0041, "A". A single byte left over at
    // the end is ignored.
    for (int32 offset = Heartbeat::kNicknameOffset; offset + 1 < end; offset += 2) {
        char16 unit = char16(bytes[offset] | (bytes[offset + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    presence.nickname.assign(text.c_str(), int32(text.size()));
    return presence;
}

void UDPThreadRx::recordDatagram(const uint8* bytes, int32 length)
{
    std::optional<Presence> presence = readPresence(bytes, length);
    if (!presence)
        return;
    // Copied out under the lock, so that comparing and posting run without holding it.
    String previous;
    {
        std::lock_guard<std::mutex> guard(m_nicknamesLock);
        auto found = m_nicknames.find(presence->deviceId);
        // A device's first nickname is stored without a message. Once kMaxSenders ids are held,
        // new ids are ignored while known ones are still updated.
        if (found == m_nicknames.end()) {
            if (m_nicknames.size() < kMaxSenders)
                m_nicknames.emplace(presence->deviceId, presence->nickname);
            return;
        }
        previous = found->second;
        found->second = presence->nickname;
    }
    // A change from "Anna" to "anna" is stored but not posted, and neither is one from an empty
    // nickname to "Anna".
    if (!previous.isEmpty() && previous.compare(presence->nickname, ConstString::kIgnoreCase) != 0)
        postNicknameChange(presence->deviceId, presence->nickname);
}

void UDPThreadRx::postNicknameChange(uint64 deviceId, const String& nickname)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    OPtr<FMessage> message = adoptRef(new FMessage);
    // The id travels as a signed value: one of 2^63 or more turns negative, and a cast back to
    // uint64 restores it.
    message->setInt("", int64(deviceId));
    message->setString16("Nickname", nickname.wideText());
    messenger->postToGroup(m_messageGroup, message.take());
}

// Returns a copy, since the receive thread may overwrite the entry once the lock is released. An
// empty result means an unknown id or an empty nickname.
String UDPThreadRx::nicknameOf(uint64 deviceId)
{
    std::lock_guard<std::mutex> guard(m_nicknamesLock);
    auto found = m_nicknames.find(deviceId);
    return found == m_nicknames.end() ? String() : found->second;
}
