// A conmon channel's check of received datagrams: each input is one datagram, heard on
// the first network and then, as a possible duplicate, on the second.
#include "dante/stack/control/ConmonChannels.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    conmon_channels* channels = nullptr;
    if (conmon_channels_new(nullptr, 1u << 5, false, &channels) != AUD_SUCCESS)
        return 0;
    conmon_channel* channel = conmon_channels_get(channels, 5);
    channel->mode = CONMON_CHANNEL_REMOTE_MULTICAST;
    ccl_networks networks {};
    networks.count = 2;
    aud_interface interfaces[2] {};
    interfaces[0].index = 3;
    interfaces[1].index = 4;
    conmon_channels_set_networks(channels, &networks, interfaces, 2);
    aud_sockaddr_in from;
    aud_sockaddr_in to;
    aud_sockaddr_from_text(&from, AUD_AF_INET, "10.0.0.2", 8705);
    aud_sockaddr_from_text(&to, AUD_AF_INET, "224.0.0.232", 8705);
    conmon_channel_receive(channel, data, size, &from, &to, 3);
    conmon_channel_receive(channel, data, size, &from, &to, 4);
    conmon_channels_delete(channels);
    return 0;
}
