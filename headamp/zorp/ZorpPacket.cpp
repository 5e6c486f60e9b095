#include "headamp/zorp/ZorpPacket.h"

#include "platform/system/Assert.h"

#include <algorithm>
#include <cstring>

namespace ZORP {

namespace {

constexpr std::uint8_t kZorpMagic[kZorpMagicBytes] = { 'Z', 'O', 'R', 'P' };
constexpr std::uint32_t kLengthOffset = 4;
constexpr std::uint32_t kFlagsOffset = 6;
constexpr std::uint32_t kFamilyOffset = 7;
constexpr std::uint32_t kAddressOffset = 8;
constexpr std::uint32_t kHardwareOffset = 24;
constexpr std::uint32_t kNameLengthOffset = 30;
constexpr std::uint32_t kNameOffset = 31;
// The kinds whose datagrams query.
constexpr std::uint8_t kQueryingKindBit = 0x02;
constexpr std::uint8_t kFlagField3Mask = 0x07;
constexpr std::uint8_t kFlagField4Mask = 0x0f;
constexpr int kFlagField3Shift = 4;

std::uint16_t readBigEndian16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

void writeBigEndian16(std::uint8_t* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}

bool sameBytes(const std::uint8_t* first, const std::uint8_t* second, std::uint32_t length)
{
    return compareBytes(first, second, length) == 0;
}

} // namespace

ZorpResult buildPacket(const ZorpPacketFields& fields, std::uint8_t (&datagram)[kZorpDatagramBytes],
    std::uint32_t* datagramLength)
{
    QM_ASSERT(datagramLength, "no place for the datagram's length");
    std::uint32_t total = kZorpHeaderBytes + fields.nameLength + fields.payloadLength;
    if (total > kZorpDatagramBytes)
        return kZorpTooLong;
    std::memset(datagram, 0, total);
    std::memcpy(datagram, kZorpMagic, kZorpMagicBytes);
    writeBigEndian16(datagram + kLengthOffset, total - kZorpLengthFieldBytes);
    std::uint8_t flags = (fields.kind & kQueryingKindBit) ? 0 : kZorpAnnouncementFlag;
    flags |= static_cast<std::uint8_t>((fields.flagField3 & kFlagField3Mask) << kFlagField3Shift);
    flags |= fields.flagField4 & kFlagField4Mask;
    datagram[kFlagsOffset] = flags;
    bool ipv4 = fields.localAddress.family == kZorpFamilyIPv4;
    datagram[kFamilyOffset] = static_cast<std::uint8_t>(ipv4 ? kZorpFamilyIPv4 : kZorpFamilyIPv6);
    std::memcpy(datagram + kAddressOffset, fields.localAddress.address,
        ipv4 ? kZorpIPv4Bytes : kZorpAddressBytes);
    if (fields.hardwareAddress)
        std::memcpy(datagram + kHardwareOffset, fields.hardwareAddress, kZorpHardwareAddressBytes);
    datagram[kNameLengthOffset] = fields.nameLength;
    if (fields.nameLength)
        std::memcpy(datagram + kNameOffset, fields.name, fields.nameLength);
    std::uint8_t* payloadLength = datagram + kNameOffset + fields.nameLength;
    writeBigEndian16(payloadLength, fields.payloadLength);
    if (fields.payloadLength)
        std::memcpy(payloadLength + 2, fields.payload, fields.payloadLength);
    *datagramLength = total;
    return kZorpOk;
}

ZorpResult parsePacket(ZorpPacketView* view, const std::uint8_t* received, std::uint32_t length)
{
    if (!view || !received)
        return kZorpMissingArgument;
    if (length < kZorpShortestDatagram)
        return kZorpBadDatagram;
    *view = {};
    if (std::memcmp(received, kZorpMagic, kZorpMagicBytes) != 0)
        return kZorpBadDatagram;
    std::uint32_t total = readBigEndian16(received + kLengthOffset) + kZorpLengthFieldBytes;
    if (total < kZorpLeastLength + kZorpLengthFieldBytes
        || total > kZorpGreatestLength + kZorpLengthFieldBytes || total > length)
        return kZorpBadDatagram;
    std::uint8_t nameLength = received[kNameLengthOffset];
    if (nameLength == 0 || kNameOffset + nameLength + 2 > total)
        return kZorpBadDatagram;
    std::uint16_t payloadLength = readBigEndian16(received + kNameOffset + nameLength);
    if (payloadLength > kZorpPayloadBytes || kZorpHeaderBytes + nameLength + payloadLength != total)
        return kZorpBadDatagram;
    view->datagram = received;
    view->flags = received[kFlagsOffset];
    view->family = received[kFamilyOffset];
    view->address = received + kAddressOffset;
    view->hardwareAddress = received + kHardwareOffset;
    view->nameLength = nameLength;
    view->name = received + kNameOffset;
    view->payloadLength = payloadLength;
    view->payload = received + kNameOffset + nameLength + 2;
    return kZorpOk;
}

ZorpResult toHostInfo(ZorpHostInfo* info, const ZorpPacketView* view, const ZorpAddress* sender,
    const ZorpAddress* local)
{
    if (!info || !view || !view->datagram || !sender || !local)
        return kZorpMissingArgument;
    *info = {};
    info->rawFlags = view->flags;
    info->rawFamily = view->family;
    std::memcpy(info->magic, view->datagram, kZorpMagicBytes);
    info->kind = (view->flags & kZorpAnnouncementFlag) ? kZorpHostAnnouncement : kZorpHostQuery;
    info->flagField3 = (view->flags >> kFlagField3Shift) & kFlagField3Mask;
    info->flagField4 = view->flags & kFlagField4Mask;
    bool ipv6 = view->family == kZorpFamilyIPv6;
    info->address.family = ipv6 ? kZorpFamilyIPv6 : kZorpFamilyIPv4;
    std::memcpy(info->address.address, view->address, ipv6 ? kZorpAddressBytes : kZorpIPv4Bytes);
    std::memcpy(info->hardwareAddress, view->hardwareAddress, kZorpHardwareAddressBytes);
    info->nameLength = view->nameLength;
    std::memcpy(info->name, view->name, view->nameLength);
    info->payloadLength = view->payloadLength;
    std::memcpy(info->payload, view->payload, view->payloadLength);
    info->senderAddress = *sender;
    info->localAddress = *local;
    return kZorpOk;
}

bool sameHost(const ZorpHostInfo& first, const ZorpHostInfo& second)
{
    return first.kind == second.kind && sameAddress(first.address, second.address)
        && sameAddress(first.senderAddress, second.senderAddress)
        && sameAddress(first.localAddress, second.localAddress)
        && first.nameLength == second.nameLength
        && sameBytes(first.name, second.name, first.nameLength);
}

bool sameHostContent(const ZorpHostInfo& first, const ZorpHostInfo& second)
{
    auto payloadLength = std::min<std::uint32_t>(first.payloadLength, kZorpPayloadBytes);
    return first.kind == second.kind && first.flagField3 == second.flagField3
        && first.flagField4 == second.flagField4 && sameAddress(first.address, second.address)
        && sameBytes(first.hardwareAddress, second.hardwareAddress, kZorpHardwareAddressBytes)
        && first.nameLength == second.nameLength
        && sameBytes(first.name, second.name, first.nameLength)
        && first.payloadLength == second.payloadLength
        && sameBytes(first.payload, second.payload, payloadLength)
        && sameAddress(first.localAddress, second.localAddress)
        && sameAddress(first.senderAddress, second.senderAddress);
}

ZorpResult compareBytes(const std::uint8_t* first, const std::uint8_t* second, std::uint32_t length)
{
    if (!first || !second)
        return kZorpMissingRange;
    int order = length ? std::memcmp(first, second, length) : 0;
    if (order == 0)
        return 0;
    return order < 0 ? 2 : 1;
}

} // namespace ZORP
