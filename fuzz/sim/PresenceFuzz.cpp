// A presence datagram as the simulated peers read it; what they read writes a datagram that
// reads back with the same device, port and lists.
#include "sim/common/Presence.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<sim::PresenceInfo> info = sim::parsePresence(sim::Bytes(data, data + size));
    if (!info)
        return 0;
    std::optional<sim::PresenceInfo> again = sim::parsePresence(sim::presenceDatagram(*info));
    if (!again || again->deviceId != info->deviceId || again->tcpPort != info->tcpPort
        || again->remoteList.size() != info->remoteList.size() || again->monitorList.size() != info->monitorList.size())
        std::abort();
    return 0;
}
