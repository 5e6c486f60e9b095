// The host's framebuffer server as the master unit's relay reads it from the tunnel: the
// handshake, then updates, colour maps, bells and cut texts, in the relay's own RFB client.
// Whatever comes, the relay answers only with whole client messages and ends when closed.
#include "sim/masterunit/PanelRelay.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sim::PanelRelay::Hooks hooks;
    hooks.forward = [](const std::uint8_t* bytes, std::size_t count) {
        if (bytes == nullptr || count == 0)
            std::abort();
        return true;
    };
    hooks.trace = [](const std::string&) {};
    hooks.viewerLeft = [] {};
    sim::PanelRelay relay(hooks, std::chrono::milliseconds(0));
    relay.fromHost(sim::Bytes(data, data + size));
    relay.close();
    return 0;
}
