#pragma once

#include "dante/stack/protocol/ArcpReader.h"
#include "dante/stack/routing/RoutingChannel.h"

#include <cstdint>
#include <vector>

// The transmit and receive flows of a routing device: the streams its channels travel
// in, as the device reports them.
namespace dante {

struct dr_device;
struct dr_request;

// Protocol kinds of a flow.
enum : std::uint8_t {
    DR_FLOW_PROTOCOL_OTHER = 0,
    DR_FLOW_PROTOCOL_UNICAST = 1,
    DR_FLOW_PROTOCOL_MULTICAST = 2,
};

struct dr_txflow {
    std::uint16_t id;
    std::uint16_t flags;
    std::uint32_t rate;
    std::uint16_t encoding;
    // One transmit channel per slot (null for an empty slot).
    std::vector<dr_txchannel*> slots;
    // One per interface; family 0 when the interface has no IPv4 address.
    std::vector<dr_address> addresses;
    char name[DR_CHANNEL_NAME_SIZE];
    char secondName[DR_CHANNEL_NAME_SIZE];
    char text[DR_CHANNEL_NAME_SIZE];
    std::uint16_t value;
    std::uint32_t value32;
    std::uint8_t protocol;
    dr_protocol_info protocolInfo;
};

struct dr_rxflow {
    std::uint16_t id;
    std::uint16_t flags;
    // 1920 when bit 0 of the flow flags is clear (from version 0x2600), else 0.
    std::uint16_t value1920;
    std::uint32_t rate;
    std::uint16_t encoding;
    // Per slot, the receive channels it feeds.
    std::vector<std::vector<std::uint16_t>> slots;
    std::vector<dr_address> addresses;
    std::uint16_t activeInterfaces;
    std::uint32_t value32;
    std::uint16_t infoFlags;
    std::uint8_t protocol;
    dr_protocol_info protocolInfo;
};

// Empties the table and asks for every flow.
aud_error_t dr_device_start_tx_flow_query(dr_device* device, dr_request* request);
aud_error_t dr_device_start_rx_flow_query(dr_device* device, dr_request* request);
void dr_device_handle_tx_flows(dr_device* device, dr_request* request, dr_message message);
void dr_device_handle_rx_flows(dr_device* device, dr_request* request, dr_message message);

// By index in the table; null beyond it.
const dr_txflow* dr_device_txflow_at(const dr_device* device, std::size_t index);
const dr_rxflow* dr_device_rxflow_at(const dr_device* device, std::size_t index);

} // namespace dante
