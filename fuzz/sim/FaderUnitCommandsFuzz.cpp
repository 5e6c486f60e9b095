// The simulated fader unit's command lines, each line of the input one command, checked and
// turned into the unit's items.
#include "sim/common/ControlItems.h"
#include "sim/faderunit/FaderCommand.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const sim::FaderCommand command = sim::FaderCommand::parse(input.substr(start, end - start));
        for (const sim::control::UnitInput& item : command.inputs)
            (void)sim::control::inputPayload(item);
        start = end + 1;
    }
    return 0;
}
