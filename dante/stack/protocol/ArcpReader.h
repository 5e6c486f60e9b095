#pragma once

#include "dante/stack/protocol/ArcpMessage.h"

#include <cstddef>
#include <cstdint>

// Reading routing responses. Every offset found in a message is checked before it is
// followed, and nothing past the message's end is read: the end is the smaller of the
// length the header gives and the bytes received. A failed check makes the body invalid
// (INVALIDDATA); failures are logged at error level through env (which may be null).
namespace dante {

struct aud_env;

struct dr_message {
    const std::uint8_t* data;
    std::size_t size; // bytes received
};

// The message's end: 0 when it has no whole header.
std::uint16_t dr_message_length(dr_message message);
std::uint16_t dr_message_version(dr_message message);
std::uint16_t dr_message_opcode(dr_message message);
std::uint16_t dr_message_result(dr_message message);
std::uint8_t dr_message_record_count(dr_message message);

// The block at offset within [max(lower, 10), end), where end is upper (when not 0) or
// the message's end, with at least minSize bytes before the end and an offset that is a
// multiple of 2^alignment. Answers its address and the bytes available; null when any
// check fails, and for offset 0 (absent, not logged).
const std::uint8_t* dgcp_offset_resolve_sized(aud_env* env, dr_message message, std::uint16_t offset,
    std::uint16_t lower, std::uint16_t upper, unsigned alignment, std::size_t minSize, std::size_t* available);
// A NUL-terminated string at offset; null when its NUL is not within the message.
const char* dr_resolve_string(aud_env* env, dr_message message, std::uint16_t offset, std::size_t* length);
// A block in the heap of a record array: never inside the header or the records.
const std::uint8_t* dr_resolve_heap(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    unsigned alignment, std::size_t minSize, std::size_t* available);
const char* dr_resolve_heap_string(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize);
// Record index of a record array; null when index is not below the count or the record
// does not lie within the message.
const std::uint8_t* dr_record(dr_message message, std::size_t index, std::uint16_t size);
// A counted array of 16-bit words at offset (its first byte the count): answers its
// address and the count; null when it does not lie within the message.
const std::uint8_t* dr_resolve_counted(aud_env* env, dr_message message, std::uint16_t offset,
    std::uint16_t recordSize, std::uint8_t* words);
// The 4-byte property record of that id; null when there is none.
const std::uint8_t* dr_find_property(dr_message message, std::uint16_t id);

// Normalises a requested range against a component of n ids; false when it is invalid.
bool dr_range_normalise(std::uint16_t first, std::uint16_t last, std::uint16_t n, std::uint16_t* outFirst,
    std::uint16_t* outLast);

struct dr_device_info {
    std::uint16_t capabilities;
    std::uint16_t txChannels;
    std::uint16_t rxChannels;
    std::uint16_t maxTxFlowSlots;
    std::uint16_t maxRxFlowSlots;
    std::uint16_t txFlows;
    std::uint16_t rxFlows;
    std::uint16_t txLabels;
    std::uint16_t interfaces;
    std::uint32_t nameFlags;
};
aud_error_t dr_read_device_info(aud_env* env, dr_message message, dr_device_info* out);

struct dr_device_names {
    const char* deviceName; // 0x1002
    const char* defaultName; // 0x1003 ...
    const char* secondName;
    const char* friendlyName;
    std::uint32_t versionBytes;
    std::uint16_t arcpVersion;
};
aud_error_t dr_read_device_names(aud_env* env, dr_message message, dr_device_names* out);

struct dr_property {
    std::uint16_t id;
    std::uint32_t value;
    const char* text; // 0x8021 only
};
// Whether a property's value lies at an offset (a u32, or text for 0x8021).
bool dr_property_is_indirect(std::uint16_t id);
aud_error_t dr_read_property(aud_env* env, dr_message message, std::size_t index, dr_property* out);
// The capability bits of the availability records: those readable (flag bit 0) and those
// writable (flag bit 1).
aud_error_t dr_read_property_availability(aud_env* env, dr_message message, std::uint16_t* readable,
    std::uint16_t* writable);

// A channel's sample formats in their kept form.
struct dr_format {
    std::uint32_t rate;
    std::uint16_t words[3];
    std::uint8_t encodingCount;
    std::uint16_t encodings[10];
};
aud_error_t dr_read_format(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    dr_format* out);

struct dr_tx_channel {
    std::uint16_t id;
    std::uint16_t flags;
    dr_format format;
    const char* name;
};
aud_error_t dr_read_tx_channel(aud_env* env, dr_message message, std::size_t index, dr_tx_channel* out);

struct dr_rx_channel {
    std::uint16_t id;
    std::uint16_t flags;
    dr_format format;
    const char* txChannel;
    const char* device;
    const char* name;
    std::uint8_t slots;
    std::uint8_t activeSlots;
    std::uint16_t subscriptionStatus;
    // 0x7FFF when the device gives none.
    std::uint16_t latency;
};
aud_error_t dr_read_rx_channel(aud_env* env, dr_message message, std::size_t index, dr_rx_channel* out);

struct dr_tx_label {
    std::uint16_t id;
    std::uint16_t channel;
    const char* name;
};
aud_error_t dr_read_tx_label(aud_env* env, dr_message message, std::size_t index, dr_tx_label* out);

struct dr_value_range {
    std::uint16_t first;
    std::uint16_t last;
    std::uint16_t value;
};
aud_error_t dr_read_value_range(aud_env* env, dr_message message, std::size_t index, dr_value_range* out);
aud_error_t dr_read_device_values(aud_env* env, dr_message message, std::uint16_t* first, std::uint16_t* second);

// An interface address of a flow; family 0 when it is not IPv4.
struct dr_address {
    std::uint8_t family;
    std::uint16_t port;
    std::uint32_t address; // network order
};

inline constexpr std::size_t DR_FLOW_MAX_INTERFACES = 2;
inline constexpr std::size_t DR_FLOW_MAX_SLOTS = 64;

// The protocol information of a flow: its flags say which values it holds.
struct dr_protocol_info {
    bool present;
    std::uint16_t flags;
    std::uint16_t value16;
    std::uint64_t value64[2];
    std::uint32_t value32;
};

struct dr_flow_info {
    const char* name;
    const char* secondName;
    std::uint16_t value;
    const char* text;
    std::uint32_t value32;
    std::uint16_t protocol; // below 2 unicast, 3 with protocol information
    dr_protocol_info protocolInfo;
};

struct dr_tx_flow {
    std::uint16_t id;
    std::uint16_t flags;
    std::uint32_t rate;
    std::uint16_t encoding;
    std::uint16_t formatWord;
    std::uint16_t interfaceCount;
    std::uint16_t slotCount;
    dr_address addresses[DR_FLOW_MAX_INTERFACES];
    std::uint16_t slots[DR_FLOW_MAX_SLOTS];
    dr_flow_info info;
};
aud_error_t dr_read_tx_flow(aud_env* env, dr_message message, std::size_t index, dr_tx_flow* out);

struct dr_rx_flow {
    std::uint16_t id;
    std::uint16_t flags;
    std::uint32_t rate;
    std::uint16_t encoding;
    std::uint16_t formatWord;
    std::uint16_t interfaceCount;
    std::uint16_t slotCount;
    std::uint16_t bitmapSize;
    dr_address addresses[DR_FLOW_MAX_INTERFACES];
    // Per slot: the bitmap of receive channels (bit j-1 of its big-endian words for channel j).
    const std::uint8_t* slotBitmaps[DR_FLOW_MAX_SLOTS];
    // The flow-information block (from version 0x2600) and what it holds.
    bool hasInfo;
    std::uint16_t infoFlags;
    std::uint16_t activeInterfaces;
    std::uint32_t infoValue;
    std::uint16_t protocol;
    dr_protocol_info protocolInfo;
};
aud_error_t dr_read_rx_flow(aud_env* env, dr_message message, std::size_t index, dr_rx_flow* out);
// Whether a slot's bitmap of size bytes holds receive channel j (from 1).
bool dr_bitmap_has_channel(const std::uint8_t* bitmap, std::size_t size, std::uint16_t channel);

} // namespace dante
