// A byte stream of unit frames as the simulated units cut and read it; a packet or session
// frame read writes one that reads back the same.
#include "sim/common/UnitWire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkPacket(const sim::VrcpPacket& packet)
{
    std::optional<sim::VrcpPacket> again = sim::parseVrcp(sim::vrcpPacket(packet));
    if (!again || again->acknowledged != packet.acknowledged || again->items.size() != packet.items.size())
        std::abort();
    for (std::size_t index = 0; index < packet.items.size(); ++index) {
        if (again->items[index].type != packet.items[index].type
            || again->items[index].sequence != packet.items[index].sequence)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const sim::FrameStream stream = sim::splitFrames(sim::Bytes(data, data + size));
    for (const sim::Bytes& frame : stream.frames) {
        if (std::optional<sim::VrcpPacket> packet = sim::parseVrcp(frame))
            checkPacket(*packet);
        if (std::optional<sim::VrsmFrame> session = sim::parseVrsm(frame)) {
            std::optional<sim::VrsmFrame> again = sim::parseVrsm(sim::vrsmFrame(*session));
            if (!again || again->unitKey != session->unitKey)
                std::abort();
        }
    }
    return 0;
}
