#include "extension/protocol/UnitFrames.h"

#include <cstring>

using namespace Quillmark;

bool UnitFrames::hasMagic(const uint8* bytes, const char* magic)
{
    return std::memcmp(bytes, magic, 4) == 0;
}

bool UnitFrames::isSessionFrame(const uint8* bytes, int32 length)
{
    return length >= kEnvelopeLength && hasMagic(bytes, "VRSM");
}

bool UnitFrames::isPacket(const uint8* bytes, int32 length)
{
    return length >= kEnvelopeLength && hasMagic(bytes, "VRCP");
}

uint16 UnitFrames::portBitOfRole(uint8 portRole)
{
    switch (portRole) {
    case 0:
        return 8;
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 1;
    default:
        return 0xFFFF;
    }
}

uint8 UnitFrames::roleOfPortBit(uint16 portBit)
{
    switch (portBit) {
    case 8:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 1:
        return 3;
    default:
        return 0xFF;
    }
}

std::vector<uint8> UnitFrames::sessionFrame(uint8 command, uint16 code, uint64 unitKey, uint8 portRole)
{
    bool closing = command == kCloseRemotePort || command == kCloseMonitorPort;
    bool answering = command == kJoinRemoteAnswer || command == kCloseRemotePortAnswer
        || command == kJoinMonitorAnswer || command == kCloseMonitorPortAnswer || command == kResendRequest;
    if (!closing && !answering)
        return {};
    int32 total = closing ? kLongSessionFrameLength : kShortSessionFrameLength;
    std::vector<uint8> frame(static_cast<size_t>(total), 0);
    std::memcpy(frame.data(), "VRSM", 4);
    set32(frame.data() + kLengthOffset, static_cast<uint32>(total));
    set32(frame.data() + 12, static_cast<uint32>(total - 12));
    frame[kCommandOffset] = command;
    if (!closing) {
        set16(frame.data() + kSessionFieldsOffset, code);
        return frame;
    }
    set64(frame.data() + kSessionFieldsOffset, unitKey);
    frame[kPortRoleOffset] = portRole;
    frame[kCloseIndexOffset] = static_cast<uint8>(code);
    return frame;
}

void UnitFrames::writeVrcpHeader(int32 totalLength, int32 itemLength, uint8 itemType, std::vector<uint8>& buffer)
{
    size_t start = buffer.size();
    buffer.resize(start + kPacketHeaderLength + kItemHeaderLength, 0);
    uint8* packet = buffer.data() + start;
    std::memcpy(packet, "VRCP", 4);
    set32(packet + kLengthOffset, static_cast<uint32>(totalLength));
    set16(packet + kItemCountOffset, 1);
    uint8* item = packet + kPacketHeaderLength;
    std::memcpy(item, "VRCM", 4);
    set32(item + kLengthOffset, static_cast<uint32>(itemLength));
    item[kItemTypeOffset] = itemType;
}

std::optional<std::vector<UnitFrames::Item>> UnitFrames::splitItems(const uint8* bytes, int32 length)
{
    std::vector<Item> items;
    if (!splitItems(bytes, length, items))
        return std::nullopt;
    return items;
}

bool UnitFrames::splitItems(const uint8* bytes, int32 length, std::vector<Item>& items)
{
    items.clear();
    if (length < kPacketHeaderLength)
        return false;
    int32 count = get16(bytes + kItemCountOffset);
    int32 offset = kPacketHeaderLength;
    for (int32 index = 0; index < count; ++index) {
        const uint8* item = bytes + offset;
        if (length - offset < kItemHeaderLength) {
            items.clear();
            return false;
        }
        if (!hasMagic(item, "VRCM"))
            break;
        const int32 itemLength = UnitFrames::itemLength(item, length - offset);
        const int32 paddedLength = padded(itemLength);
        if (itemLength == 0 || paddedLength > length - offset) {
            items.clear();
            return false;
        }
        items.push_back({ offset, itemLength, paddedLength, item[kItemTypeOffset],
            get16(item + kItemSequenceOffset) });
        offset += paddedLength;
    }
    return true;
}

int32 UnitFrames::itemLength(const uint8* item, int32 available)
{
    if (!item || available < kItemHeaderLength)
        return 0;
    const uint32 length = get32(item + kLengthOffset);
    if (length < uint32(kItemHeaderLength) || length > uint32(available))
        return 0;
    return int32(length);
}

uint16 UnitFrames::get16(const uint8* bytes)
{
    return static_cast<uint16>(bytes[0] << 8 | bytes[1]);
}

uint32 UnitFrames::get32(const uint8* bytes)
{
    return uint32(bytes[0]) << 24 | uint32(bytes[1]) << 16 | uint32(bytes[2]) << 8 | bytes[3];
}

uint64 UnitFrames::get64(const uint8* bytes)
{
    return uint64(get32(bytes)) << 32 | get32(bytes + 4);
}

void UnitFrames::set16(uint8* bytes, uint16 value)
{
    bytes[0] = static_cast<uint8>(value >> 8);
    bytes[1] = static_cast<uint8>(value);
}

void UnitFrames::set32(uint8* bytes, uint32 value)
{
    set16(bytes, static_cast<uint16>(value >> 16));
    set16(bytes + 2, static_cast<uint16>(value));
}

void UnitFrames::set64(uint8* bytes, uint64 value)
{
    set32(bytes, static_cast<uint32>(value >> 32));
    set32(bytes + 4, static_cast<uint32>(value));
}

std::vector<uint8> UnitFrames::singleItemPacket(uint8 itemType, const std::vector<uint8>& payload)
{
    const int32 itemLength = kItemHeaderLength + int32(payload.size());
    const int32 total = kPacketHeaderLength + padded(itemLength);
    std::vector<uint8> packet;
    packet.reserve(size_t(total));
    writeVrcpHeader(total, itemLength, itemType, packet);
    packet.insert(packet.end(), payload.begin(), payload.end());
    packet.resize(size_t(total), 0);
    return packet;
}
