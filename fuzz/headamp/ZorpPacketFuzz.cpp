// The discovery datagram parser: every accepted datagram is described as a host and written
// again from that description, which must give the same length, name and payload.
#include "headamp/zorp/ZorpPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace ZORP;

// Parses the input, describes it as a host, rebuilds a datagram from that description and compares
// the two. A refused input ends the run normally; once it is accepted, a failure in a later step
// traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZorpPacketView view;
    // Longer input is cut rather than skipped, so its first kZorpDatagramBytes still get parsed.
    auto length = static_cast<std::uint32_t>(size > kZorpDatagramBytes ? kZorpDatagramBytes : size);
    if (parsePacket(&view, data, length) != kZorpOk)
        return 0;
    // May be less than length, as trailing bytes are allowed; the rebuilt size is therefore held
    // to total.
    std::uint32_t total = kZorpHeaderBytes + view.nameLength + view.payloadLength;
    if (view.nameLength == 0 || view.payloadLength > kZorpPayloadBytes || total > length)
        __builtin_trap();
    ZorpAddress sender;
    sender.family = kZorpFamilyIPv4;
    ZorpHostInfo info;
    if (toHostInfo(&info, &view, &sender, &sender) != kZorpOk)
        __builtin_trap();
    ZorpPacketFields fields;
    fields.kind = info.kind;
    fields.flagField3 = info.flagField3;
    fields.flagField4 = info.flagField4;
    fields.localAddress = info.address;
    fields.hardwareAddress = info.hardwareAddress;
    fields.nameLength = info.nameLength;
    fields.name = info.name;
    fields.payloadLength = info.payloadLength;
    fields.payload = info.payload;
    std::uint8_t rebuilt[kZorpDatagramBytes];
    std::uint32_t rebuiltLength = 0;
    if (buildPacket(fields, rebuilt, &rebuiltLength) != kZorpOk || rebuiltLength != total)
        __builtin_trap();
    // Of the first 24 bytes just byte 6 is compared; the others may differ.
    if (rebuilt[6] != data[6] || std::memcmp(rebuilt + 24, data + 24, total - 24) != 0)
        __builtin_trap();
    return 0;
}
