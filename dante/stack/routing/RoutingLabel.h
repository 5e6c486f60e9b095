#pragma once

#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/protocol/ArcpReader.h"
#include "dante/stack/routing/RoutingChannel.h"

#include <cstddef>
#include <cstdint>

// The transmit labels of a routing device (ids 1..n): further names of its transmit
// channels.
namespace dante {

struct dr_device;
struct dr_request;

struct dr_txlabel {
    std::uint16_t id;
    // 0 while the label names no channel.
    std::uint16_t channel;
    bool stale;
    char name[DR_CHANNEL_NAME_SIZE];
};

dr_txlabel* dr_device_txlabel(dr_device* device, std::uint16_t id);
bool dr_device_first_stale_label(const dr_device* device, std::uint16_t* id);
// The label query: the ranges of every stale label from the first stale one.
bool dr_device_build_label_query(dr_device* device, dr_packet* packet);
void dr_device_handle_tx_labels(dr_device* device, dr_request* request, dr_message message);

// The labels naming the channel, at most capacity of them; answers how many there are.
std::size_t dr_txchannel_labels(const dr_txchannel* channel, const dr_txlabel** out, std::size_t capacity);

enum : unsigned {
    DR_FIND_BY_CHANNEL_NAME = 0x1,
    DR_FIND_BY_LABEL = 0x2,
};
// The transmit channel of that name (options: by the channel's own name, by a label that
// names it; labels compare without regard to case); null when none.
dr_txchannel* dr_device_txchannel_by_name(dr_device* device, const char* name, unsigned options);

} // namespace dante
