// The device's reading of a received item as a setup document: the payload it finds lies
// within the item and is as long as the item says.
#include "extension/device/KIV_Device.h"
#include "extension/protocol/UnitFrames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(std::numeric_limits<int>::max()))
        return 0;
    const int length = static_cast<int>(size);
    const std::uint8_t* payload = nullptr;
    int payloadLength = -1;
    if (!KIV_Device::findSetupPayload(data, length, payload, payloadLength))
        return 0;
    const std::uint32_t stated = UnitFrames::get32(data + UnitFrames::kLengthOffset);
    if (payload != data + UnitFrames::kItemHeaderLength || payloadLength < 0
        || std::uint32_t(payloadLength) + UnitFrames::kItemHeaderLength != stated
        || payload + payloadLength > data + size)
        std::abort();
    return 0;
}
