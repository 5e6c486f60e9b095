// What a DAW host sends the simulated fader unit: a stream of frames whose packets' items are
// read as the unit's trace has them, pictures decoded to their pixels.
#include "sim/common/UnitWire.h"
#include "sim/faderunit/SimFaderUnit.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const sim::FrameStream stream = sim::splitFrames(sim::Bytes(data, data + size));
    for (const sim::Bytes& frame : stream.frames) {
        std::optional<sim::VrcpPacket> packet = sim::parseVrcp(frame);
        for (const sim::VrcmItem& item : packet ? packet->items : std::vector<sim::VrcmItem> {})
            (void)sim::SimFaderUnit::read(item);
    }
    return 0;
}
