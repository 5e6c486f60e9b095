/*
 * Gives tests a TCP connection over ::1 whose far end they drive by hand, and builds the frames
 * they send through it. One constructor makes both ends itself, the other connects to a port that
 * is already listening. Every read goes through readExactly on the one peer socket, so reads
 * consume the stream in order, and one that fails midway leaves it inside a frame. The frame
 * builders share a layout: a four-letter tag, the total length at byte 4, then the fields.
 */
#include "extension/net/tests/LoopbackPeer.h"

#include "extension/protocol/UnitFrames.h"

#include <chrono>
#include <cstring>

using namespace Quillmark;

namespace {

// Applies to each wait for more bytes, not to a whole frame, so a frame that comes in pieces may
// take longer.
constexpr int kPeerPatienceMs = 10000;
// How long a session frame may take behind other frames: a minute, for the session's timers
// on a loaded machine.
constexpr int kSessionFramePatienceMs = 60000;

} // namespace

// Connects before accepting, on one thread. This does not block, because the kernel completes the
// connection into the listener's backlog. Any failure returns early and leaves isConnected()
// false.
LoopbackPeer::LoopbackPeer()
{
    platform::Socket listener;
    std::optional<platform::Endpoint6> local = platform::resolveListeningEndpoint6("::1", 0);
    if (!local || !listener.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0)
        || !listener.bind6(*local) || !listener.listen(1))
        return;
    // Binding to port 0 lets the system choose, so the real port is read back before the peer can
    // connect to it.
    local->port = listener.localEndpoint6().value_or(platform::Endpoint6 {}).port;
    if (!m_peer.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0) || !m_peer.connect6(*local))
        return;
    int accepted = listener.accept();
    if (accepted < 0)
        return;
    // The listener closes when the constructor ends; the accepted connection lives on in its own
    // socket.
    m_accepted = std::make_unique<platform::Socket>(accepted);
    m_connected = true;
}

LoopbackPeer::LoopbackPeer(int32 port)
{
    std::optional<platform::Endpoint6> target = platform::resolveListeningEndpoint6("::1", static_cast<uint16>(port));
    m_connected = target && m_peer.open(platform::kAddressFamilyInet6, platform::kSocketStream, 0)
        && m_peer.connect6(*target);
}

bool LoopbackPeer::write(const Bytes& bytes)
{
    return m_peer.sendAll(bytes.data(), static_cast<int>(bytes.size()));
}

// A stream may deliver a frame in pieces, so it keeps receiving until count bytes are there. End
// of stream and errors both give false, and the bytes read so far are not put back. A count of 0
// succeeds without waiting.
bool LoopbackPeer::readExactly(uint8* buffer, int count)
{
    int got = 0;
    while (got < count) {
        if (!m_peer.waitFor(platform::Socket::Condition::Readable, kPeerPatienceMs))
            return false;
        int chunk = m_peer.receive(buffer + got, count - got);
        if (chunk <= 0)
            return false;
        got += chunk;
    }
    return true;
}

std::optional<LoopbackPeer::Bytes> LoopbackPeer::nextSessionFrame()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSessionFramePatienceMs);
    // The deadline is looked at only between frames, so a read begun just before it can run past
    // it. A silence longer than kPeerPatienceMs ends the search earlier, since readFrame then
    // comes back empty.
    while (std::chrono::steady_clock::now() < deadline) {
        std::optional<Bytes> frame = readFrame();
        if (!frame || UnitFrames::hasMagic(frame->data(), "VRSM"))
            return frame;
    }
    return std::nullopt;
}

std::optional<LoopbackPeer::Bytes> LoopbackPeer::readFrame()
{
    Bytes frame(8);
    if (!readExactly(frame.data(), 8))
        return std::nullopt;
    uint32 total = UnitFrames::get32(frame.data() + 4);
    // The length includes the 8 bytes already read: a total of 24 leaves 16 to read. Less than 8
    // would make the rest negative, and more than 16 MiB is refused before memory is set aside for
    // it.
    if (total < 8 || total > (1u << 24))
        return std::nullopt;
    frame.resize(total);
    if (!readExactly(frame.data() + 8, static_cast<int>(total) - 8))
        return std::nullopt;
    return frame;
}

std::optional<LoopbackPeer::Bytes> LoopbackPeer::read(size_t count)
{
    Bytes bytes(count);
    if (!readExactly(bytes.data(), static_cast<int>(count)))
        return std::nullopt;
    return bytes;
}

bool LoopbackPeer::staysQuiet(int milliseconds)
{
    return !m_peer.waitFor(platform::Socket::Condition::Readable, milliseconds);
}

// A 16-byte header, then the items one after another, each with a 16-byte header of its own.
// Without items the packet is just the header.
LoopbackPeer::Bytes LoopbackFrames::packet(uint16 ack, const std::vector<ItemFields>& items)
{
    LoopbackPeer::Bytes bytes(16, 0);
    std::memcpy(bytes.data(), "VRCP", 4);
    UnitFrames::set16(bytes.data() + 8, ack);
    UnitFrames::set16(bytes.data() + 10, static_cast<uint16>(items.size()));
    for (const ItemFields& fields : items) {
        size_t offset = bytes.size();
        int32 length = 16 + fields.payloadLength;
        // Growing the vector can move its bytes, so the item is reached by offset and data() is
        // asked for anew each time. The space is padded, but the length field holds the unpadded
        // length.
        bytes.resize(offset + static_cast<size_t>(UnitFrames::padded(length)), 0);
        std::memcpy(bytes.data() + offset, "VRCM", 4);
        UnitFrames::set32(bytes.data() + offset + 4, static_cast<uint32>(length));
        bytes[offset + 9] = fields.type;
        UnitFrames::set16(bytes.data() + offset + 10, fields.sequence);
        // Each payload byte is its own index within the item: a payload of 4 gives length 20 and
        // the bytes 16, 17, 18, 19. From index 256 on the values wrap round to 0.
        for (int32 index = 16; index < length; ++index)
            bytes[offset + static_cast<size_t>(index)] = static_cast<uint8>(index);
    }
    // Written last, because the total is known only once all items and their padding are in.
    UnitFrames::set32(bytes.data() + 4, static_cast<uint32>(bytes.size()));
    return bytes;
}

LoopbackPeer::Bytes LoopbackFrames::resendRequest(uint16 lastInOrder)
{
    LoopbackPeer::Bytes bytes(24, 0);
    std::memcpy(bytes.data(), "VRSM", 4);
    UnitFrames::set32(bytes.data() + 4, 24);
    // Twelve less than the frame's 24 bytes; unitCommand likewise writes 20 for its 32.
    UnitFrames::set32(bytes.data() + 12, 12);
    bytes[17] = 10;
    UnitFrames::set16(bytes.data() + 20, lastInOrder);
    return bytes;
}

std::vector<uint16> LoopbackFrames::sequences(const LoopbackPeer::Bytes& packet)
{
    std::vector<uint16> numbers;
    // A packet that cannot be split gives an empty result, just as one without items does.
    std::optional<std::vector<UnitFrames::Item>> items = UnitFrames::splitItems(packet.data(), int32(packet.size()));
    if (items)
        for (const UnitFrames::Item& item : *items)
            numbers.push_back(item.sequence);
    return numbers;
}

LoopbackPeer::Bytes LoopbackFrames::unitCommand(uint8 command, uint64 unitKey, uint8 portRole, uint32 total)
{
    LoopbackPeer::Bytes bytes(32, 0);
    std::memcpy(bytes.data(), "VRSM", 4);
    UnitFrames::set32(bytes.data() + 12, 20);
    bytes[UnitFrames::kCommandOffset] = command;
    UnitFrames::set64(bytes.data() + UnitFrames::kSessionFieldsOffset, unitKey);
    bytes[UnitFrames::kPortRoleOffset] = portRole;
    // Cut only after the fields are in, so they are always written into the full 32 bytes. The
    // field at byte 12 still says 20 in a shortened frame, while byte 4 gets the shortened total.
    // That total must be at least 8, as the length itself fills bytes 4 to 7.
    bytes.resize(total);
    UnitFrames::set32(bytes.data() + 4, total);
    return bytes;
}
