#include "sim/common/UnitWire.h"

#include <cstring>

namespace sim {

namespace {

bool carriesUnitKey(std::uint8_t command)
{
    return command == 0 || command == 2 || command == 5 || command == 7;
}

bool startsWith(const Bytes& bytes, std::size_t offset, const char* magic)
{
    return offset + 4 <= bytes.size() && std::memcmp(bytes.data() + offset, magic, 4) == 0;
}

std::uint32_t read32(const Bytes& bytes, std::size_t offset)
{
    return std::uint32_t(get16(bytes, offset)) << 16 | get16(bytes, offset + 2);
}

} // namespace

Bytes vrsmFrame(const VrsmFrame& frame)
{
    std::uint32_t total = carriesUnitKey(frame.command) ? 32 : 24;
    Bytes bytes { 'V', 'R', 'S', 'M' };
    put32(bytes, total);
    put32(bytes, 0);
    put32(bytes, total - 12);
    bytes.push_back(0);
    bytes.push_back(frame.command);
    put16(bytes, 0);
    if (!carriesUnitKey(frame.command)) {
        put16(bytes, frame.code);
        put16(bytes, 0);
        return bytes;
    }
    put64(bytes, frame.unitKey);
    bytes.push_back(frame.portRole);
    bytes.push_back(frame.index);
    put16(bytes, 0);
    return bytes;
}

std::optional<VrsmFrame> parseVrsm(const Bytes& bytes)
{
    if (!startsWith(bytes, 0, "VRSM") || bytes.size() < 24 || read32(bytes, 4) != bytes.size())
        return std::nullopt;
    VrsmFrame frame;
    frame.command = bytes[17];
    if (!carriesUnitKey(frame.command)) {
        frame.code = get16(bytes, 20);
        return frame;
    }
    if (bytes.size() < 30)
        return std::nullopt;
    frame.unitKey = get64(bytes, 20);
    frame.portRole = bytes[28];
    frame.index = bytes[29];
    return frame;
}

Bytes vrcpPacket(const VrcpPacket& packet)
{
    Bytes bytes { 'V', 'R', 'C', 'P' };
    put32(bytes, 0);
    put16(bytes, packet.acknowledged);
    put16(bytes, static_cast<std::uint16_t>(packet.items.size()));
    put32(bytes, 0);
    for (const VrcmItem& item : packet.items) {
        bytes.insert(bytes.end(), { 'V', 'R', 'C', 'M' });
        put32(bytes, static_cast<std::uint32_t>(16 + item.payload.size()));
        bytes.push_back(0);
        bytes.push_back(item.type);
        put16(bytes, item.sequence);
        put32(bytes, 0);
        bytes.insert(bytes.end(), item.payload.begin(), item.payload.end());
        bytes.resize((bytes.size() + 3) & ~std::size_t(3), 0);
    }
    set32(bytes, 4, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

std::optional<VrcpPacket> parseVrcp(const Bytes& bytes)
{
    if (!startsWith(bytes, 0, "VRCP") || bytes.size() < 16 || read32(bytes, 4) != bytes.size())
        return std::nullopt;
    VrcpPacket packet;
    packet.acknowledged = get16(bytes, 8);
    std::size_t count = get16(bytes, 10);
    std::size_t offset = 16;
    for (std::size_t index = 0; index < count; ++index) {
        if (!startsWith(bytes, offset, "VRCM") || offset + 16 > bytes.size())
            return std::nullopt;
        std::size_t length = read32(bytes, offset + 4);
        std::size_t padded = (length + 3) & ~std::size_t(3);
        if (length < 16 || padded > bytes.size() - offset)
            return std::nullopt;
        VrcmItem item;
        item.type = bytes[offset + 9];
        item.sequence = get16(bytes, offset + 10);
        item.payload.assign(bytes.begin() + std::ptrdiff_t(offset + 16), bytes.begin() + std::ptrdiff_t(offset + length));
        packet.items.push_back(std::move(item));
        offset += padded;
    }
    return packet;
}

FrameStream splitFrames(const Bytes& stream)
{
    FrameStream split;
    std::size_t offset = 0;
    while (offset + 8 <= stream.size()) {
        std::size_t total = read32(stream, offset + 4);
        if (total < 8 || total > stream.size() - offset) {
            split.whole = false;
            return split;
        }
        split.frames.emplace_back(stream.begin() + std::ptrdiff_t(offset), stream.begin() + std::ptrdiff_t(offset + total));
        offset += total;
    }
    return split;
}

} // namespace sim
