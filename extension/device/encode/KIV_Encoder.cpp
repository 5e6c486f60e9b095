/*
 * Holds the shared steps of the encoders: writing headers, splitting data into items, copying
 * input and queueing the result. dataItemsPacket writes one packet header, then an item header and
 * a chunk for each item. An empty vector means that no packet could be built, and both queue
 * functions answer it with false.
 */
#include "extension/device/encode/KIV_Encoder.h"

#include "base/core/runtime/Assert.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/protocol/UnitFrames.h"

#include <cstring>
#include <limits>
#include <new>

using namespace Quillmark;

void KIV_Encoder::writeVrcpHeaderCounted(int32 totalLength, uint16 itemCount, uint8* destination)
{
    // Clearing first leaves the fields not set here, such as the sequence numbers, at 0.
    std::memset(destination, 0, UnitFrames::kPacketHeaderLength);
    std::memcpy(destination, "VRCP", 4);
    UnitFrames::set32(destination + UnitFrames::kLengthOffset, static_cast<uint32>(totalLength));
    UnitFrames::set16(destination + UnitFrames::kItemCountOffset, itemCount);
}

void KIV_Encoder::writeDataItemHeader(int32 itemLength, uint8 kind, uint8 byte2, uint8 byte3, uint8* destination)
{
    // Clears the item header only; destination needs room for four more bytes, the payload's
    // start.
    std::memset(destination, 0, UnitFrames::kItemHeaderLength);
    std::memcpy(destination, "VRCM", 4);
    UnitFrames::set32(destination + UnitFrames::kLengthOffset, static_cast<uint32>(itemLength));
    destination[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    uint8* payload = destination + UnitFrames::kItemHeaderLength;
    payload[0] = kClassData;
    payload[1] = kind;
    payload[2] = byte2;
    payload[3] = byte3;
}

std::vector<uint8> KIV_Encoder::dataItemsPacket(uint8 kind, uint8 areaId, uint8 elementId, const uint8* data,
    uint32 length, uint16 count)
{
    QM_ASSERT(count > 0);
    // Keeps a zero count from reaching the division below.
    if (count == 0)
        return {};
    // 10 bytes over 3 items give chunks of 3, and the last byte is dropped.
    const int64 chunk = length / count;
    const int64 itemLength = chunk + UnitFrames::kItemHeaderLength + 4;
    // Rounds up to a multiple of 4: 23 becomes 24, and 24 stays. The item's length field holds the
    // unpadded itemLength, while the packet's total counts the padding.
    const int64 stride = (itemLength + 3) & ~int64(3);
    const int64 total = UnitFrames::kPacketHeaderLength + count * stride;
    // The sums are 64-bit so that a large length is caught here before the total is narrowed to
    // int32.
    if (total > std::numeric_limits<int32>::max())
        return {};
    std::vector<uint8> packet(static_cast<size_t>(total), 0);
    writeVrcpHeaderCounted(int32(total), count, packet.data());
    for (int64 index = 0; index < count; ++index) {
        uint8* item = packet.data() + UnitFrames::kPacketHeaderLength + index * stride;
        writeDataItemHeader(int32(itemLength), kind, areaId, elementId, item);
        if (data && chunk > 0)
            std::memcpy(item + UnitFrames::kItemHeaderLength + 4, data + index * chunk, size_t(chunk));
    }
    return packet;
}

std::unique_ptr<uint8[]> KIV_Encoder::copyData(const uint8* data, uint32& length)
{
    // Null data or a zero length also ends with no copy and length 0, so the caller's length
    // always matches what it holds.
    std::unique_ptr<uint8[]> copy(data && length > 0 ? new (std::nothrow) uint8[length] : nullptr);
    if (!copy) {
        length = 0;
        return nullptr;
    }
    std::memcpy(copy.get(), data, length);
    return copy;
}

bool KIV_Encoder::queuePacket(IUnitCommunication* communication, int32 deviceId, uint16 portBit,
    const std::vector<uint8>& packet, uint8 useMonitor)
{
    // The reserved byte of the send helpers is passed as 1.
    return communication && !packet.empty() && communication->sendToUnit(deviceId, portBit, packet, 1, useMonitor) != 0;
}

bool KIV_Encoder::queueDataItems(IUnitCommunication* communication, int32 deviceId, uint16 portBit,
    const std::vector<uint8>& packet, uint8 useMonitor)
{
    return communication && !packet.empty()
        && communication->sendToUnitChunked(deviceId, portBit, packet.data(), int32(packet.size()), 1, useMonitor) != 0;
}
