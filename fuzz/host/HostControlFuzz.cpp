// The simulated host's line commands, as a peer sends them through the control socket: each
// line of the input is one command. Lines that load a module are left out, as they name a
// library to run. The host has one mixer channel, "Ch 1", for the commands that set one.
#include "host/core/Host.h"
#include "host/program/HostControl.h"
#include "host/mixer/channels/HostMixer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    hostsim::Host host;
    host.mixer().addChannel("Ch 1", hostsim::HostMixer::kAudioChannel, 0x336699);
    hostsim::HostControl control(host);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < input.size() && !control.quitRequested()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string line = input.substr(start, end - start);
        if (line.compare(0, 4, "load") != 0)
            (void)control.execute(line);
        start = end + 1;
    }
    return 0;
}
