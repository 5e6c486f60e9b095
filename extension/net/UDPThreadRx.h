#pragma once

#include "base/core/string/String.h"
#include "base/core/thread/FThread.h"
#include "extension/net/Heartbeat.h"
#include "extension/net/NetworkSetup.h"
#include "platform/network/Socket.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

// The presence listener: receives the presence datagrams of other senders on the presence
// port (the heartbeat's group on every interface present when it starts) and keeps their
// nicknames by
// their device id. A nickname that changes other than in the case of its letters is
// posted to the listener's message group: a message without a name with the device id as
// integer under the empty name and the nickname as text under "Nickname".
class UDPThreadRx : public Quillmark::FThread {
public:
    static constexpr Quillmark::int32 kReceiveSize = 2048;
    // A datagram that ends before the nickname tells nothing.
    static constexpr Quillmark::int32 kMinimumLength = Heartbeat::kNicknameOffset;
    static constexpr Quillmark::int32 kWaitMs = 2000;
    static constexpr Quillmark::int32 kStopWaitMs = 5000;
    // Senders beyond this many are not recorded: the map stays bounded on a busy LAN.
    static constexpr size_t kMaxSenders = 1024;

    // What a presence datagram tells the listener.
    struct Presence {
        Quillmark::uint64 deviceId { 0 };
        Quillmark::String nickname;
    };

    // interfaces must outlive the listener; messageGroup belongs to the listener, which
    // removes it at its end. The port is the presence port but in tests.
    UDPThreadRx(NetworkInterfaceList& interfaces, Quillmark::int32 messageGroup, Quillmark::uint16 port = NetworkSetup::kPresencePort);
    // Stops the thread, waits for it and removes the message group.
    ~UDPThreadRx() override;

    Quillmark::uint32 run() override;
    // Sets the stop flag and closes the socket, which ends the wait for a datagram.
    void stop() override;

    // The sender's device id and nickname; empty for a datagram shorter than
    // kMinimumLength or without the magic "VKWP".
    static std::optional<Presence> readPresence(const Quillmark::uint8* bytes, Quillmark::int32 length);
    // Records the nickname of a received datagram and posts the notice of a change.
    void recordDatagram(const Quillmark::uint8* bytes, Quillmark::int32 length);
    // The nickname last recorded for the device id; empty when none.
    Quillmark::String nicknameOf(Quillmark::uint64 deviceId);
    // Whether the socket is bound and the loop runs.
    bool isListening() const { return m_listening.load(); }

private:
    void postNicknameChange(Quillmark::uint64 deviceId, const Quillmark::String& nickname);

    NetworkInterfaceList& m_interfaces;
    Quillmark::int32 m_messageGroup;
    Quillmark::uint16 m_port;
    platform::Socket m_socket;
    bool m_bound { false };
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_listening { false };
    std::mutex m_nicknamesLock;
    std::map<Quillmark::uint64, Quillmark::String> m_nicknames;
};
