#include "extension/protocol/VkwpFrames.h"

#include "extension/protocol/UnitFrames.h"

#include <cstring>

using namespace Quillmark;

namespace {

// The received messages with fields, by category and command, and their end.
struct VkwpMinimum {
    uint8 category;
    uint8 command;
    int32 length;
};

constexpr VkwpMinimum vkwpMinimums[] = {
    { 1, 0, 34 }, // management-session request: host role at 32
    { 1, 4, 28 }, // interrupt-session request: workgroup id at 20
    { 1, 8, 38 }, // announce remote-control unit: device role at 36
    { 1, 13, 30 }, // close remote-control unit: device role at 28
    { 1, 15, 28 }, // set workgroup id
    { 1, 18, 28 }, // set nickname: workgroup id, then the nickname's bytes
    { 2, 0, 30 }, // identify: flag at 28
    { 16, 0, 31 }, // isolation switch: mode at 30
    { 16, 2, 38 }, // announce monitor unit
    { 16, 7, 30 }, // close monitor unit
    { 17, 2, 32 }, // head-amp connection list: the count at 28
};

} // namespace

bool VkwpFrames::isFrame(const uint8* bytes, int32 length)
{
    if (!bytes || length < kHeaderLength || std::memcmp(bytes, "VKWP", 4) != 0)
        return false;
    return uint64(UnitFrames::get32(bytes + 4)) >= uint64(UnitFrames::get32(bytes + kBodyLengthOffset)) + kBodyLengthBase;
}

int32 VkwpFrames::minimumLength(uint8 category, uint8 command)
{
    for (const VkwpMinimum& minimum : vkwpMinimums) {
        if (minimum.category == category && minimum.command == command)
            return minimum.length;
    }
    return kHeaderLength;
}

void VkwpFrames::put16(std::vector<uint8>& out, uint16 value)
{
    out.resize(out.size() + 2);
    UnitFrames::set16(out.data() + out.size() - 2, value);
}

void VkwpFrames::put32(std::vector<uint8>& out, uint32 value)
{
    out.resize(out.size() + 4);
    UnitFrames::set32(out.data() + out.size() - 4, value);
}

void VkwpFrames::put64(std::vector<uint8>& out, uint64 value)
{
    out.resize(out.size() + 8);
    UnitFrames::set64(out.data() + out.size() - 8, value);
}

void writeVkwpHeader(uint32 totalLength, std::vector<uint8>& out)
{
    out.insert(out.end(), { 'V', 'K', 'W', 'P' });
    VkwpFrames::put32(out, totalLength);
    VkwpFrames::put32(out, 0);
}

void writeVkwpFields(uint32 bodyLength, uint8 category, uint8 command, std::vector<uint8>& out)
{
    VkwpFrames::put32(out, bodyLength);
    out.push_back(category);
    out.push_back(command);
    VkwpFrames::put16(out, 0);
}
