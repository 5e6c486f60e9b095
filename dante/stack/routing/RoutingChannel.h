#pragma once

#include "dante/stack/protocol/ArcpReader.h"

#include <cstdint>

// The transmit and receive channels a routing device mirrors, ids 1..n.
namespace dante {

struct dr_device;
struct dr_devices;
struct dr_request;

inline constexpr std::size_t DR_CHANNEL_NAME_SIZE = 33;
inline constexpr std::uint16_t DR_VALUE_NONE = 0x7FFF;

struct dr_txchannel {
    dr_device* device;
    std::uint16_t id;
    bool stale;
    std::uint8_t mode;
    char name[DR_CHANNEL_NAME_SIZE];
    dr_format format;
    std::uint16_t value;
};

struct dr_rxchannel {
    dr_device* device;
    std::uint16_t id;
    bool stale;
    char name[DR_CHANNEL_NAME_SIZE];
    dr_format format;
    std::uint8_t status;
    std::uint8_t mode;
    std::uint16_t latency;
    std::uint8_t slots;
    std::uint8_t activeSlots;
    char txChannel[DR_CHANNEL_NAME_SIZE];
    char txDevice[DR_CHANNEL_NAME_SIZE];
    char joint[2 * DR_CHANNEL_NAME_SIZE];
    std::uint16_t subscriptionStatus;
    // The receive flow carrying the channel, and its 1-based slot in a multicast-kind flow
    // (0 for none); the marker is set while the receive flows are refreshed.
    std::uint16_t flowId;
    std::uint8_t flowSlot;
    bool flowMarker;
};

using dr_channel_callback = void (*)(dr_device* device, dr_request* request, aud_error_t result);

// Renames the channel on the device (null name: back to its default).
aud_error_t dr_rxchannel_set_name(dr_rxchannel* channel, dr_channel_callback callback, dr_request** out,
    const char* name);
// Subscribes the channel to txChannel@device ("." for this device), or ends its
// subscription when txChannel is null.
aud_error_t dr_rxchannel_subscribe(dr_rxchannel* channel, dr_channel_callback callback, dr_request** out,
    const char* device, const char* txChannel);
// The channel's subscription as "channel@device"; null when it has none.
const char* dr_rxchannel_get_subscription(const dr_rxchannel* channel);

dr_txchannel* dr_device_txchannel(dr_device* device, std::uint16_t id);
dr_rxchannel* dr_device_rxchannel(dr_device* device, std::uint16_t id);

// Handlers of the channel query responses, for the device's dispatch.
void dr_device_handle_tx_channels(dr_device* device, dr_request* request, dr_message message);
void dr_device_handle_tx_channel_values(dr_device* device, dr_request* request, dr_message message);
void dr_device_handle_rx_channels(dr_device* device, dr_request* request, dr_message message);
// Sends the query of the component from its first stale channel; false when none is stale.
bool dr_device_first_stale_channel(const dr_device* device, int component, std::uint16_t* id);

} // namespace dante
