// The serial head amps' receive path: the input arrives in writes whose sizes its first
// byte chooses, and every frame is taken out and decoded after each write.
#include "headamp/Zelk8Codec.h"

#include <cstddef>
#include <cstdint>

using namespace PRAM;

namespace {

void check(const Zelk8Packet& packet)
{
    if (packet.kind < kZelk8None || packet.kind >= kZelk8Kinds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    resetZelk8Deframer();
    if (size == 0)
        return 0;
    std::size_t chunk = data[0] % 16 + 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        std::size_t count = size - at < chunk ? size - at : chunk;
        Zelk8Packet packet {};
        int32_t taken = decodeZelk8Packet(data + at, static_cast<int32_t>(count), &packet);
        check(packet);
        while (taken > 0) {
            packet = {};
            taken = decodeZelk8Packet(nullptr, 0, &packet);
            check(packet);
        }
    }
    return 0;
}
