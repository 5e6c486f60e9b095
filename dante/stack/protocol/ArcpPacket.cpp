/*
 * Builds request messages in place inside a dr_packet. The length field in the header doubles as
 * the write position: writing the header sets it to 10, and each later step reads it, checks the
 * capacity and moves it on. A body is either a reserved record array with a heap of strings behind
 * it, or an open list that grows record by record. The header must therefore come first, then the
 * start of the records or list, then the contents.
 */
#include "dante/stack/protocol/ArcpPacket.h"

#include "dante/stack/support/Bytes.h"
#include "dante/stack/protocol/Identifiers.h"

#include <cstring>
#include <initializer_list>

namespace dante {
namespace {

void setLength(dr_packet* packet, std::uint16_t length)
{
    aud_write_be16(packet->data + DR_OFFSET_LENGTH, length);
}

// Valid only once a body has been started, since the byte lies behind the header.
std::uint8_t count(const dr_packet* packet)
{
    return packet->data[DR_OFFSET_RECORD_COUNT];
}

// The last range of a range list, or null.
std::uint8_t* lastRange(dr_packet* packet)
{
    std::uint8_t records = count(packet);
    // Ranges are four bytes each, so with three of them the last starts at 12 + 8 = 20.
    return records ? packet->data + DR_RECORDS_START + (records - 1) * 4 : nullptr;
}

// A subscription record: channel id, then the offsets of the transmit channel's and the
// device's names.
constexpr std::uint16_t kSubscribeRecordSize = 6;
constexpr std::uint16_t kSubscribeChannelName = 2;
constexpr std::uint16_t kSubscribeDeviceName = 4;

// The offset of a name the subscription records taken so far already point to, else of a
// new copy: equal names share one copy in the heap.
std::uint16_t sharedString(dr_packet* packet, const char* text)
{
    // Covers the record being filled as well, since it is counted as soon as it is taken.
    for (std::uint8_t i = 0; i < count(packet); ++i) {
        const std::uint8_t* record = packet->data + DR_RECORDS_START + i * kSubscribeRecordSize;
        for (std::uint16_t field : { kSubscribeChannelName, kSubscribeDeviceName }) {
            std::uint16_t offset = aud_read_be16(record + field);
            // Offset 0 marks a field not filled in yet and must be skipped, or the header would be
            // compared as text.
            if (offset && std::strcmp(reinterpret_cast<const char*>(packet->data + offset), text) == 0)
                return offset;
        }
    }
    return dr_packet_add_string(packet, text);
}

} // namespace

std::uint16_t dr_packet_capacity(const dr_packet* packet)
{
    // The answer never passes the size of the data array, so a check against it also bounds every
    // write.
    return packet->capacity == 0 || packet->capacity > DR_PACKET_MAX ? DR_PACKET_MAX : packet->capacity;
}

std::uint16_t dr_packet_length(const dr_packet* packet)
{
    return aud_read_be16(packet->data + DR_OFFSET_LENGTH);
}

bool dr_packet_write_header(dr_packet* packet, std::uint16_t version, std::uint16_t sequence, std::uint16_t opcode)
{
    if (dr_packet_capacity(packet) < DR_HEADER_SIZE)
        return false;
    aud_write_be16(packet->data + DR_OFFSET_VERSION, version);
    // Setting the length back to the bare header drops any body from an earlier use of the packet.
    setLength(packet, DR_HEADER_SIZE);
    aud_write_be16(packet->data + DR_OFFSET_SEQUENCE, sequence);
    aud_write_be16(packet->data + DR_OFFSET_OPCODE, opcode);
    aud_write_be16(packet->data + DR_OFFSET_RESULT, 0);
    return true;
}

bool dr_packet_set_body_size(dr_packet* packet, std::uint16_t size)
{
    // The subtraction is done in int, so a capacity below the header size goes negative and
    // refuses every size.
    if (size > dr_packet_capacity(packet) - DR_HEADER_SIZE)
        return false;
    // Clears what an earlier message may have left, as unfilled fields are read as 0, meaning
    // absent.
    std::memset(packet->data + DR_HEADER_SIZE, 0, size);
    setLength(packet, static_cast<std::uint16_t>(DR_HEADER_SIZE + size));
    return true;
}

std::uint8_t* dr_packet_grow(dr_packet* packet, std::uint16_t size)
{
    std::uint16_t length = dr_packet_length(packet);
    if (length > dr_packet_capacity(packet) || size > dr_packet_capacity(packet) - length)
        return nullptr;
    std::uint8_t* block = packet->data + length;
    std::memset(block, 0, size);
    setLength(packet, static_cast<std::uint16_t>(length + size));
    return block;
}

// The alignment is an exponent and applies to the offset in the message, not to the memory
// address. With length 27, alignment 2 and size 8 the mask is 3, the block starts at 28 and the
// new length is 36.
std::uint8_t* dr_packet_allocate(dr_packet* packet, std::uint16_t size, unsigned alignment, std::uint16_t* offset)
{
    if (alignment > 8)
        return nullptr;
    std::uint16_t length = dr_packet_length(packet);
    unsigned mask = (1u << alignment) - 1;
    unsigned start = (length + mask) & ~mask;
    if (start + size > dr_packet_capacity(packet))
        return nullptr;
    // The padding is cleared together with the block, so no old bytes are sent.
    std::memset(packet->data + length, 0, start - length + size);
    setLength(packet, static_cast<std::uint16_t>(start + size));
    if (offset)
        *offset = static_cast<std::uint16_t>(start);
    return packet->data + start;
}

std::uint8_t* dr_packet_allocate_copy(dr_packet* packet, const void* data, std::uint16_t size, unsigned alignment,
    std::uint16_t* offset)
{
    std::uint8_t* block = dr_packet_allocate(packet, size, alignment, offset);
    // An empty block may come with null data, which memcpy must not be given.
    if (block && size)
        std::memcpy(block, data, size);
    return block;
}

std::uint16_t dr_packet_add_string(dr_packet* packet, const char* text)
{
    // No string can start at 0, where the header lies, so 0 can stand for both no text and no
    // room. Callers that care compare it with the text they passed.
    if (!text)
        return 0;
    std::size_t length = std::strlen(text);
    // Tested before the cast below, which would otherwise cut a very long length to a small one.
    if (length >= DR_PACKET_MAX)
        return 0;
    std::uint16_t offset = 0;
    if (!dr_packet_allocate_copy(packet, text, static_cast<std::uint16_t>(length + 1), 0, &offset))
        return 0;
    return offset;
}

bool dr_packet_start_records(dr_packet* packet, std::uint8_t records, std::uint16_t size)
{
    // Three records of 6 bytes need 12 + 18 = 30, and the first string then lands at offset 30.
    // This check covers the one in dr_packet_set_body_size, whose answer is therefore not looked
    // at.
    if (DR_RECORDS_START + records * size > dr_packet_capacity(packet))
        return false;
    dr_packet_set_body_size(packet, static_cast<std::uint16_t>(2 + records * size));
    packet->data[DR_OFFSET_RECORD_CAPACITY] = records;
    packet->data[DR_OFFSET_RECORD_COUNT] = 0;
    return true;
}

// The size must be the one given to dr_packet_start_records, as the position is worked out from
// it.
std::uint8_t* dr_packet_next_record(dr_packet* packet, std::uint16_t size)
{
    std::uint8_t taken = count(packet);
    if (taken >= packet->data[DR_OFFSET_RECORD_CAPACITY])
        return nullptr;
    packet->data[DR_OFFSET_RECORD_COUNT] = static_cast<std::uint8_t>(taken + 1);
    std::uint8_t* record = packet->data + DR_RECORDS_START + taken * size;
    std::memset(record, 0, size);
    return record;
}

bool dr_packet_start_list(dr_packet* packet)
{
    // The two bytes are the record capacity and count, both 0 at first.
    return dr_packet_set_body_size(packet, 2);
}

// Records must be appended one after another with the same size: anything allocated in between
// would end up inside the array.
std::uint8_t* dr_packet_append_record(dr_packet* packet, std::uint16_t size)
{
    std::uint8_t taken = count(packet);
    // The count is a single byte; testing it before growing leaves a full list unchanged.
    if (taken == 0xFF)
        return nullptr;
    std::uint8_t* record = dr_packet_grow(packet, size);
    if (!record)
        return nullptr;
    packet->data[DR_OFFSET_RECORD_COUNT] = static_cast<std::uint8_t>(taken + 1);
    // Capacity follows the count, so an open list never shows reserved but unused records.
    packet->data[DR_OFFSET_RECORD_CAPACITY] = static_cast<std::uint8_t>(taken + 1);
    return record;
}

bool dr_packet_append_range(dr_packet* packet, std::uint16_t first, std::uint16_t last)
{
    std::uint8_t* record = dr_packet_append_record(packet, 4);
    if (!record)
        return false;
    aud_write_be16(record, first);
    aud_write_be16(record + 2, last);
    return true;
}

// Ids 5, 6, 7, 9 become (0,5), then (5,6), then (5,7), and 9 opens (0,9). An id that repeats or
// goes back also opens a new range, which is why ascending input gives the shortest list.
bool dr_packet_append_range_id(dr_packet* packet, std::uint16_t id)
{
    if (std::uint8_t* range = lastRange(packet)) {
        std::uint16_t first = aud_read_be16(range);
        std::uint16_t last = aud_read_be16(range + 2);
        if (last != 0xFFFF && id == last + 1) {
            // A single id is stored with first 0, so its own value becomes the start once the
            // range grows.
            aud_write_be16(range, first ? first : last);
            aud_write_be16(range + 2, id);
            return true;
        }
    }
    return dr_packet_append_range(packet, 0, id);
}

bool dr_packet_append_property_id(dr_packet* packet, std::uint16_t id)
{
    std::uint8_t* record = dr_packet_append_record(packet, 2);
    if (!record)
        return false;
    aud_write_be16(record, id);
    return true;
}

bool dr_build_request(dr_packet* packet, std::uint16_t version, std::uint16_t sequence, std::uint16_t opcode)
{
    return dr_packet_write_header(packet, version, sequence, opcode);
}

// With no ids the message is an empty list of 12 bytes.
bool dr_build_range_query(dr_packet* packet, std::uint16_t version, std::uint16_t sequence, std::uint16_t opcode,
    const std::uint16_t* ids, std::size_t count)
{
    if (!dr_packet_write_header(packet, version, sequence, opcode) || !dr_packet_start_list(packet))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!dr_packet_append_range_id(packet, ids[i]))
            return false;
    }
    return true;
}

bool dr_build_properties_query(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const std::uint16_t* ids, std::size_t count)
{
    if (!dr_packet_write_header(packet, version, sequence, DR_OP_PROPERTIES) || !dr_packet_start_list(packet))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!dr_packet_append_property_id(packet, ids[i]))
            return false;
    }
    return true;
}

aud_error_t dr_build_rx_rename(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const dr_rename_entry* entries, std::uint8_t count)
{
    // All names are checked before the first write, so an invalid one leaves the packet unchanged.
    for (std::uint8_t i = 0; i < count; ++i) {
        if (entries[i].name && !dr_name_is_valid(entries[i].name, false))
            return AUD_ERR_INVALIDPARAMETER;
    }
    if (!dr_packet_write_header(packet, version, sequence, DR_OP_RX_CHANNEL_RENAME)
        || !dr_packet_start_records(packet, count, 4))
        return AUD_ERR_TRUNCATED;
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint16_t name = dr_packet_add_string(packet, entries[i].name);
        // Offset 0 is right for a null name, which asks for the default; for a real name it means
        // the heap is full.
        if (entries[i].name && !name)
            return AUD_ERR_TRUNCATED;
        std::uint8_t* record = dr_packet_next_record(packet, 4);
        aud_write_be16(record, entries[i].channel);
        aud_write_be16(record + 2, name);
    }
    return AUD_SUCCESS;
}

// Two entries for channels "L" and "R" of device "amp" reserve bytes 12 to 23. The heap then holds
// "L" at 24, "amp" at 26 and "R" at 30, and the second record points to 26 again.
aud_error_t dr_build_rx_subscribe(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const dr_subscribe_entry* entries, std::uint8_t count)
{
    for (std::uint8_t i = 0; i < count; ++i) {
        if (!dr_name_is_valid(entries[i].txChannel, false) || !dr_name_is_valid(entries[i].device, true))
            return AUD_ERR_INVALIDPARAMETER;
    }
    if (!dr_packet_write_header(packet, version, sequence, DR_OP_RX_SUBSCRIBE)
        || !dr_packet_start_records(packet, count, kSubscribeRecordSize))
        return AUD_ERR_TRUNCATED;
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint8_t* record = dr_packet_next_record(packet, kSubscribeRecordSize);
        aud_write_be16(record, entries[i].channel);
        std::uint16_t channel = sharedString(packet, entries[i].txChannel);
        // Stored before the device is looked up, so that a device named like its channel can share
        // this copy.
        aud_write_be16(record + kSubscribeChannelName, channel);
        std::uint16_t device = sharedString(packet, entries[i].device);
        aud_write_be16(record + kSubscribeDeviceName, device);
        if (!channel || !device)
            return AUD_ERR_TRUNCATED;
    }
    return AUD_SUCCESS;
}

bool dr_build_rx_unsubscribe(dr_packet* packet, std::uint16_t version, std::uint16_t sequence,
    const std::uint16_t* channels, std::size_t count)
{
    if (!dr_packet_write_header(packet, version, sequence, DR_OP_RX_UNSUBSCRIBE) || !dr_packet_start_list(packet))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        // Each channel gets a record of its own, even when the numbers follow each other, so at
        // most 255 fit in one request.
        if (!dr_packet_append_range(packet, 0, channels[i]))
            return false;
    }
    return true;
}

bool dr_name_is_valid(const char* name, bool allowSelf)
{
    // Only a device name may be the single dot; channel names are checked with allowSelf false.
    if (allowSelf && name && std::strcmp(name, ".") == 0)
        return true;
    return aud_name_is_valid(name);
}

} // namespace dante
