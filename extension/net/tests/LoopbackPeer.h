#pragma once

#include "base/core/object/Types.h"
#include "platform/network/Socket.h"

#include <memory>
#include <optional>
#include <vector>

// A connection over ::1: the side the extension accepted, and the peer's side, which a
// test drives by hand.
class LoopbackPeer {
public:
    using Bytes = std::vector<Quillmark::uint8>;

    LoopbackPeer();
    // A unit's side only: connects to a listening port on ::1; nothing is accepted here.
    explicit LoopbackPeer(Quillmark::int32 port);

    bool isConnected() const { return m_connected; }
    // The accepted socket, handed over once.
    std::unique_ptr<platform::Socket> takeAccepted() { return std::move(m_accepted); }
    platform::Socket& peer() { return m_peer; }

    bool write(const Bytes& bytes);
    // The next frame the extension sent (magic, length and body), empty when none came
    // within the patience or the connection ended.
    std::optional<Bytes> readFrame();
    // The next session frame ("VRSM"), skipping the other frames (the keep-alive packets);
    // empty when the connection ended or none came within a minute, however many others
    // came meanwhile.
    std::optional<Bytes> nextSessionFrame();
    // The next count bytes the extension sent, none when they did not all come, each part
    // within the patience.
    std::optional<Bytes> read(size_t count);
    // True when no byte arrives within the time.
    bool staysQuiet(int milliseconds);

private:
    bool readExactly(Quillmark::uint8* buffer, int count);

    platform::Socket m_peer;
    std::unique_ptr<platform::Socket> m_accepted;
    bool m_connected { false };
};

// Frames as the tests write them by hand.
namespace LoopbackFrames {
// A VRCP packet acknowledging ack with items of (type, sequence, payload length).
struct ItemFields {
    Quillmark::uint8 type;
    Quillmark::uint16 sequence;
    Quillmark::int32 payloadLength;
};
LoopbackPeer::Bytes packet(Quillmark::uint16 ack, const std::vector<ItemFields>& items);
LoopbackPeer::Bytes resendRequest(Quillmark::uint16 lastInOrder);
// A unit's VRSM command with the unit key and the port role (join 0 or 5, close 2 or 7) in
// 32 bytes, cut to total when that is shorter.
LoopbackPeer::Bytes unitCommand(Quillmark::uint8 command, Quillmark::uint64 unitKey, Quillmark::uint8 portRole,
    Quillmark::uint32 total = 32);
// The sequence numbers of the items of a received packet.
std::vector<Quillmark::uint16> sequences(const LoopbackPeer::Bytes& packet);
} // namespace LoopbackFrames
