#pragma once

#include "dante/stack/protocol/ArcpMessage.h"

#include <cstddef>
#include <cstdint>

// Building routing requests in a bounded packet. Every builder call fails (answering
// false, 0 or null) when its result would pass the packet's capacity, and then leaves the
// packet as it was.
namespace dante {

struct dr_packet {
    // 0 means DR_PACKET_MAX; larger values count as DR_PACKET_MAX.
    std::uint16_t capacity { 0 };
    std::uint8_t data[DR_PACKET_MAX] {};
};

std::uint16_t dr_packet_capacity(const dr_packet* packet);
// The length the header holds.
std::uint16_t dr_packet_length(const dr_packet* packet);

// Length 10, result 0.
bool dr_packet_write_header(dr_packet* packet, std::uint16_t version, std::uint16_t sequence, std::uint16_t opcode);
// Length 10 + size; the body is zeroed.
bool dr_packet_set_body_size(dr_packet* packet, std::uint16_t size);
// Zeroed bytes at the end.
std::uint8_t* dr_packet_grow(dr_packet* packet, std::uint16_t size);
// A zeroed block of size bytes at an offset that is a multiple of 2^alignment: the
// length is padded first. Answers its address and its offset.
std::uint8_t* dr_packet_allocate(dr_packet* packet, std::uint16_t size, unsigned alignment, std::uint16_t* offset);
std::uint8_t* dr_packet_allocate_copy(dr_packet* packet, const void* data, std::uint16_t size, unsigned alignment,
    std::uint16_t* offset);
// The string and its terminator as a block; its offset, 0 for a null string or no room.
std::uint16_t dr_packet_add_string(dr_packet* packet, const char* text);

// Reserves count records of size bytes after the record-array header.
bool dr_packet_start_records(dr_packet* packet, std::uint8_t count, std::uint16_t size);
// The next zeroed reserved record; null once all are taken.
std::uint8_t* dr_packet_next_record(dr_packet* packet, std::uint16_t size);
// An open record list: records are appended and the message grows with them.
bool dr_packet_start_list(dr_packet* packet);
std::uint8_t* dr_packet_append_record(dr_packet* packet, std::uint16_t size);

// Ranges of ids (u16 first, u16 last; first 0 for a single id given as last).
bool dr_packet_append_range(dr_packet* packet, std::uint16_t first, std::uint16_t last);
// Extends the last range when id follows it, else appends (0, id).
bool dr_packet_append_range_id(dr_packet* packet, std::uint16_t id);
bool dr_packet_append_property_id(dr_packet* packet, std::uint16_t id);

// Requests of the routing layer.
struct dr_rename_entry {
    std::uint16_t channel;
    const char* name; // null: back to the default name
};
struct dr_subscribe_entry {
    std::uint16_t channel;
    const char* txChannel;
    const char* device; // "." for this device
};

// A request without a body.
bool dr_build_request(dr_packet* packet, std::uint16_t version, std::uint16_t sequence, std::uint16_t opcode);
// A query of the ids (ascending) as a range list.
bool dr_build_range_query(dr_packet* packet, std::uint16_t version, std::uint16_t sequence, std::uint16_t opcode,
    const std::uint16_t* ids, std::size_t count);
bool dr_build_properties_query(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const std::uint16_t* ids, std::size_t count);
// INVALIDPARAMETER for an invalid name, TRUNCATED when the packet is full.
aud_error_t dr_build_rx_rename(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const dr_rename_entry* entries, std::uint8_t count);
aud_error_t dr_build_rx_subscribe(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const dr_subscribe_entry* entries, std::uint8_t count);
bool dr_build_rx_unsubscribe(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const std::uint16_t* channels, std::size_t count);

// 1 to 32 characters, none of ".", "=", "@"; with allowSelf the single "." too.
bool dr_name_is_valid(const char* name, bool allowSelf);

} // namespace dante
