// The messages of a host as the simulated workgroup program prints them, one answer line
// each, from a byte stream cut into frames.
#include "sim/common/UnitWire.h"
#include "sim/common/WorkgroupMessages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const sim::FrameStream stream = sim::splitFrames(sim::Bytes(data, data + size));
    for (const sim::Bytes& frame : stream.frames) {
        // One line per message: a line break inside would split the program's output.
        if (sim::workgroup::answerLine(frame).find('\n') != std::string::npos)
            std::abort();
    }
    return 0;
}
