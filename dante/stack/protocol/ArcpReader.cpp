/*
 * Decodes received routing messages into plain structures, checking bounds before each read.
 * dr_message_length gives the usable size; records are reached through dr_record, and whatever
 * they point to through the offset resolvers, which all end in dgcp_offset_resolve_sized. Offset 0
 * mostly means an absent value and is accepted, while an offset that cannot be resolved makes the
 * reader answer INVALIDDATA. Strings and bitmaps are handed out as pointers into the message, so
 * its bytes must outlive the results. A reader that fails may have filled part of its output.
 */
#include "dante/stack/protocol/ArcpReader.h"

#include "dante/stack/support/Bytes.h"
#include "dante/stack/io/Logging.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dante {
namespace {

constexpr const char* kResolver = "dgcp_offset_resolve_sized";

// Does no checking: the caller must already have shown that both bytes are inside the message.
std::uint16_t word(const std::uint8_t* base, std::size_t offset)
{
    return aud_read_be16(base + offset);
}

// The end is exclusive. A malformed message has length 0 and so fails for every end used here.
bool hasFixed(dr_message message, std::size_t end)
{
    return dr_message_length(message) >= end;
}

std::uint16_t heapStart(dr_message message, std::uint16_t recordSize)
{
    // The heap begins behind the counted records: three records of 20 bytes put it at 12 + 60 =
    // 72.
    std::size_t start = DR_RECORDS_START + dr_message_record_count(message) * std::size_t(recordSize);
    // Held at the largest offset instead of wrapping, as a wrapped bound would let offsets point
    // back into the records.
    return static_cast<std::uint16_t>(std::min<std::size_t>(start, 0xFFFF));
}

// An optional string: absent is fine, a bad offset is not.
bool optionalString(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    const char** out)
{
    *out = nullptr;
    // Leaves the string null, which is how readers of the result see that it is absent.
    if (offset == 0)
        return true;
    *out = dr_resolve_heap_string(env, message, offset, recordSize);
    return *out != nullptr;
}

aud_error_t readAddress(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    dr_address* out)
{
    *out = {};
    if (offset == 0)
        return AUD_SUCCESS;
    const std::uint8_t* block = dr_resolve_heap(env, message, offset, recordSize, 1, 8, nullptr);
    if (!block)
        return AUD_ERR_INVALIDDATA;
    // A block of another family is not an error; the address just stays zeroed. The four address
    // bytes are copied unswapped and so keep their network order, while the port is converted.
    if (block[1] == 2) {
        out->family = 2;
        out->port = word(block, 2);
        std::memcpy(&out->address, block + 4, 4);
    }
    return AUD_SUCCESS;
}

// The protocol information of a flow: a counted array whose word 1 holds flags telling
// which values follow.
aud_error_t readProtocolInfo(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    dr_protocol_info* info)
{
    // Values are packed in flag order without gaps, so where one lies depends on the flags before
    // it. Flags 0x0B put value16 at byte 4, value64[0] at 6 and value32 at 14, which takes 18
    // bytes or 9 words.
    std::uint8_t words = 0;
    const std::uint8_t* block = dr_resolve_counted(env, message, offset, recordSize, &words);
    // The resolver answers null both for an absent block and for a bad one; the offset tells them
    // apart.
    if (!block)
        return offset ? AUD_ERR_INVALIDDATA : AUD_SUCCESS;
    info->present = true;
    // Word 0 holds the count itself, so a block of one word has no flags and is valid.
    if (words <= 1)
        return AUD_SUCCESS;
    std::size_t size = words * 2u;
    std::size_t at = 2;
    info->flags = word(block, at);
    at += 2;
    // Hands out the next bytes only if they end within the counted size, which dr_resolve_counted
    // has checked against the message.
    auto take = [&](std::size_t bytes) {
        bool fits = at + bytes <= size;
        std::size_t from = at;
        at += bytes;
        return fits ? block + from : nullptr;
    };
    if (info->flags & 1) {
        const std::uint8_t* p = take(2);
        if (!p)
            return AUD_ERR_INVALIDDATA;
        info->value16 = word(p, 0);
    }
    for (int i = 0; i < 2; ++i) {
        // Bits 2 and 4 announce the two 64-bit values independently; the second moves forward when
        // the first is missing.
        if (info->flags & (2 << i)) {
            const std::uint8_t* p = take(8);
            if (!p)
                return AUD_ERR_INVALIDDATA;
            info->value64[i] = aud_read_be64(p);
        }
    }
    if (info->flags & 8) {
        const std::uint8_t* p = take(4);
        if (!p)
            return AUD_ERR_INVALIDDATA;
        info->value32 = aud_read_be32(p);
    }
    return AUD_SUCCESS;
}

// The flow-information block of a transmit flow (a counted array of words).
aud_error_t readTxFlowInfo(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    dr_flow_info* info)
{
    *info = {};
    if (offset == 0)
        return AUD_SUCCESS;
    // The block may be cut short after any field, and its word count tells how far it goes. Word n
    // lies at byte 2n, so a field is read only when the count passes its last word.
    std::uint8_t words = 0;
    const std::uint8_t* block = dr_resolve_counted(env, message, offset, recordSize, &words);
    if (!block)
        return AUD_ERR_INVALIDDATA;
    // Once a string has failed the later ones are not resolved, but the plain values are still
    // read.
    bool good = true;
    if (words >= 3)
        good = good && optionalString(env, message, word(block, 4), recordSize, &info->name);
    if (words >= 4)
        good = good && optionalString(env, message, word(block, 6), recordSize, &info->secondName);
    if (words >= 5)
        info->value = word(block, 8);
    if (words >= 6)
        good = good && optionalString(env, message, word(block, 10), recordSize, &info->text);
    // A 32-bit value in words 6 and 7, hence eight words and not seven.
    if (words >= 8)
        info->value32 = aud_read_be32(block + 12);
    if (words >= 9) {
        info->protocol = word(block, 16);
        if (info->protocol == 3 && words >= 10 && good)
            return readProtocolInfo(env, message, word(block, 18), recordSize, &info->protocolInfo);
    }
    return good ? AUD_SUCCESS : AUD_ERR_INVALIDDATA;
}

// The fields that lead both flow records.
template<typename Flow>
void readFlowHead(const std::uint8_t* flow, Flow* out)
{
    // Reads 16 bytes, so callers must have resolved a block at least that long.
    out->id = word(flow, 0);
    out->flags = word(flow, 2);
    out->rate = aud_read_be32(flow + 4);
    out->encoding = word(flow, 8);
    out->formatWord = word(flow, 10);
    out->interfaceCount = word(flow, 12);
    out->slotCount = word(flow, 14);
}

// The interface addresses a flow record lists from byte first; addresses beyond the
// kept maximum are checked but not stored.
aud_error_t readFlowAddresses(aud_env* env, dr_message message, const std::uint8_t* flow, std::size_t first,
    std::size_t count, dr_address* addresses)
{
    for (std::size_t i = 0; i < count; ++i) {
        dr_address address;
        // The 2 is the size of the message's records, which hold one offset each; it fixes where
        // the heap starts. The caller has already checked that the list of offsets lies inside the
        // flow block.
        if (readAddress(env, message, word(flow, first + 2 * i), 2, &address) != AUD_SUCCESS)
            return AUD_ERR_INVALIDDATA;
        if (i < DR_FLOW_MAX_INTERFACES)
            addresses[i] = address;
    }
    return AUD_SUCCESS;
}

} // namespace

std::uint16_t dr_message_length(dr_message message)
{
    if (!message.data || message.size < DR_HEADER_SIZE)
        return 0;
    // The smaller of the stated and the received length counts: a header that says 200 in a
    // message of 120 bytes gives 120, and bytes behind the stated length are ignored.
    std::size_t length = std::min<std::size_t>(aud_read_be16(message.data + DR_OFFSET_LENGTH), message.size);
    return length < DR_HEADER_SIZE ? 0 : static_cast<std::uint16_t>(length);
}

std::uint16_t dr_message_version(dr_message message)
{
    // A nonzero length is at least the whole header, so the word can be read. A malformed message
    // gives 0, which lies below every version the readers compare with.
    return dr_message_length(message) ? word(message.data, DR_OFFSET_VERSION) : 0;
}

std::uint16_t dr_message_opcode(dr_message message)
{
    return dr_message_length(message) ? word(message.data, DR_OFFSET_OPCODE) : 0;
}

std::uint16_t dr_message_result(dr_message message)
{
    return dr_message_length(message) ? word(message.data, DR_OFFSET_RESULT) : 0;
}

std::uint8_t dr_message_record_count(dr_message message)
{
    // A message too short for the record header counts as having no records.
    return hasFixed(message, DR_RECORDS_START) ? message.data[DR_OFFSET_RECORD_COUNT] : 0;
}

// Returns the address of an offset after checking range, room and alignment. Lower is raised to at
// least the header size, upper 0 means up to the end of the message, and the alignment is an
// exponent. With length 100, offset 40, alignment 2 and minimum 8, 60 bytes are left and 40 is a
// multiple of 4, so it passes.
const std::uint8_t* dgcp_offset_resolve_sized(aud_env* env, dr_message message, std::uint16_t offset,
    std::uint16_t lower, std::uint16_t upper, unsigned alignment, std::size_t minSize, std::size_t* available)
{
    // Absent rather than wrong, so nothing is logged.
    if (offset == 0)
        return nullptr;
    std::size_t lowerBound = std::max<std::size_t>(lower, DR_HEADER_SIZE);
    std::size_t end = dr_message_length(message);
    if (upper) {
        if (upper <= lowerBound) {
            aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: upper bound %u < lower bound %u", kResolver, upper,
                static_cast<unsigned>(lowerBound));
            return nullptr;
        }
        end = std::min<std::size_t>(upper, end);
    }
    // Must come before the subtraction below, which would wrap for an offset past the end.
    if (offset < lowerBound || offset >= end) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: offset %u not in range %u .. %u", kResolver, offset,
            static_cast<unsigned>(lowerBound), static_cast<unsigned>(end));
        return nullptr;
    }
    std::size_t left = end - offset;
    if (left < minSize) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: max size %u < min size %u", kResolver, static_cast<unsigned>(left),
            static_cast<unsigned>(minSize));
        return nullptr;
    }
    // Limits the shift to a valid width; from 16 up every nonzero offset is refused.
    unsigned mask = alignment < 16 ? (1u << alignment) - 1 : 0xFFFF;
    if (offset & mask) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: offset %u mismatched alignment %u (%x)", kResolver, offset,
            alignment, mask);
        return nullptr;
    }
    // Written on success only. Callers use it to check blocks whose full size is known only after
    // reading their first bytes.
    if (available)
        *available = left;
    return message.data + offset;
}

const char* dr_resolve_string(aud_env* env, dr_message message, std::uint16_t offset, std::size_t* length)
{
    std::size_t available = 0;
    // The bounds of 0 allow any place behind the header, unlike the heap variant, which also keeps
    // out of the records.
    const std::uint8_t* text = dgcp_offset_resolve_sized(env, message, offset, 0, 0, 0, 1, &available);
    if (!text)
        return nullptr;
    // The search stops at the end of the message, so callers can use the result as an ordinary C
    // string.
    const void* end = std::memchr(text, 0, available);
    if (!end) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: string at %u not terminated", "dr_resolve_string", offset);
        return nullptr;
    }
    if (length)
        *length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - text);
    return reinterpret_cast<const char*>(text);
}

// The record size must be the one the message really uses. Too small a value would let an offset
// point into the record array.
const std::uint8_t* dr_resolve_heap(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    unsigned alignment, std::size_t minSize, std::size_t* available)
{
    return dgcp_offset_resolve_sized(env, message, offset, heapStart(message, recordSize), 0, alignment, minSize,
        available);
}

const char* dr_resolve_heap_string(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize)
{
    std::size_t available = 0;
    const std::uint8_t* text = dr_resolve_heap(env, message, offset, recordSize, 0, 1, &available);
    // The terminator must be found within the message, since later code runs strlen on the result.
    if (!text || !std::memchr(text, 0, available))
        return nullptr;
    return reinterpret_cast<const char*>(text);
}

const std::uint8_t* dr_record(dr_message message, std::size_t index, std::uint16_t size)
{
    // The count byte alone is not enough: the record must also end inside the message. Record 2 of
    // size 8 starts at 28 and needs a length of 36.
    if (index >= dr_message_record_count(message))
        return nullptr;
    std::size_t start = DR_RECORDS_START + index * size;
    if (start + size > dr_message_length(message))
        return nullptr;
    return message.data + start;
}

const std::uint8_t* dr_resolve_counted(aud_env* env, dr_message message, std::uint16_t offset,
    std::uint16_t recordSize, std::uint8_t* words)
{
    std::size_t available = 0;
    // The minimum of 2 makes the count byte readable before the real size is known.
    const std::uint8_t* block = dr_resolve_heap(env, message, offset, recordSize, 1, 2, &available);
    if (!block)
        return nullptr;
    // The count is in 16-bit words and includes the word it stands in, so a count of 9 needs 18
    // bytes.
    if (block[0] * 2u > available) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: %u words at %u pass the end", "dr_resolve_counted", block[0], offset);
        return nullptr;
    }
    *words = block[0];
    return block;
}

const std::uint8_t* dr_find_property(dr_message message, std::uint16_t id)
{
    // Ends at the first record that is not there, be it past the count or past the end of the
    // message. With a repeated id the first record wins.
    for (std::size_t i = 0; const std::uint8_t* record = dr_record(message, i, 4); ++i) {
        if (word(record, 0) == id)
            return record;
    }
    return nullptr;
}

// Turns a range as requests carry it into plain bounds within 1 to n. With n = 64, (5,0) and
// (5,200) both give 5 to 64, (0,7) gives 7 to 7, and (70,0) is refused because the cut end lies
// before the start. With n = 0 nothing passes, and the outputs are left alone on refusal.
bool dr_range_normalise(std::uint16_t first, std::uint16_t last, std::uint16_t n, std::uint16_t* outFirst,
    std::uint16_t* outLast)
{
    if (first) {
        if (last == 0 || last > n)
            last = n;
        if (last < first)
            return false;
    } else {
        if (last < 1 || last > n)
            return false;
        first = last;
    }
    *outFirst = first;
    *outLast = last;
    return true;
}

aud_error_t dr_read_device_info(aud_env*, dr_message message, dr_device_info* out)
{
    std::uint16_t version = dr_message_version(message);
    // Later versions have a longer body, so the version decides how many bytes must be there
    // before the fixed offsets are read.
    std::size_t end = version >= 0x2703 ? 36 : version >= 0x2600 ? 32
                                                                 : 22;
    if (!hasFixed(message, end))
        return AUD_ERR_INVALIDDATA;
    const std::uint8_t* m = message.data;
    *out = {};
    out->capabilities = word(m, 10);
    out->txChannels = word(m, 12);
    out->rxChannels = word(m, 14);
    out->maxTxFlowSlots = word(m, 18);
    out->maxRxFlowSlots = word(m, 20);
    // The short form has no interface count; one is assumed until a newer message replaces it.
    out->interfaces = 1;
    if (version >= 0x2600) {
        out->txFlows = word(m, 22);
        out->rxFlows = word(m, 24);
        out->txLabels = word(m, 26);
        out->interfaces = word(m, 30);
    }
    if (version >= 0x2703)
        out->nameFlags = aud_read_be32(m + 32);
    return AUD_SUCCESS;
}

aud_error_t dr_read_device_names(aud_env* env, dr_message message, dr_device_names* out)
{
    *out = {};
    // This opcode carries a single string right behind the header; any other opcode is read as the
    // extended form with its two offsets.
    if (dr_message_opcode(message) == DR_OP_DEVICE_NAMES) {
        out->deviceName = dr_resolve_string(env, message, DR_HEADER_SIZE, nullptr);
        return out->deviceName ? AUD_SUCCESS : AUD_ERR_INVALIDDATA;
    }
    if (!hasFixed(message, 16))
        return AUD_ERR_INVALIDDATA;
    // The name table is required, so here offset 0 is an error too. The lower bound 16 keeps it
    // behind the fixed fields.
    const std::uint8_t* names = dgcp_offset_resolve_sized(env, message, word(message.data, 12), 16, 0, 1, 8, nullptr);
    if (!names)
        return AUD_ERR_INVALIDDATA;
    const char** targets[3] = { &out->defaultName, &out->secondName, &out->friendlyName };
    for (int i = 0; i < 3; ++i) {
        std::uint16_t offset = word(names, 2 + 2 * i);
        // A zero offset leaves that name null; only one that fails to resolve ends the reading.
        if (offset && !(*targets[i] = dr_resolve_string(env, message, offset, nullptr)))
            return AUD_ERR_INVALIDDATA;
    }
    // This second block may be absent, and its two values then stay 0.
    if (std::uint16_t offset = word(message.data, 14)) {
        const std::uint8_t* block = dgcp_offset_resolve_sized(env, message, offset, 16, 0, 1, 16, nullptr);
        if (!block)
            return AUD_ERR_INVALIDDATA;
        out->versionBytes = aud_read_be32(block + 4);
        out->arcpVersion = word(block, 8);
    }
    return AUD_SUCCESS;
}

// For these ids the second word of a property record is an offset to the value; for all others it
// is the value itself. An id missing here would have its offset reported as its value.
bool dr_property_is_indirect(std::uint16_t id)
{
    switch (id) {
    case 0x8060:
    case 0x8204:
    case 0x8205:
    case 0x8301:
    case 0x8302:
    case 0x8304:
    case 0x8306:
    case 0x8021:
        return true;
    default:
        return false;
    }
}

aud_error_t dr_read_property(aud_env* env, dr_message message, std::size_t index, dr_property* out)
{
    const std::uint8_t* record = dr_record(message, index, 4);
    if (!record)
        return AUD_ERR_INVALIDDATA;
    *out = { word(record, 0), word(record, 2), nullptr };
    if (!dr_property_is_indirect(out->id))
        return AUD_SUCCESS;
    std::uint16_t offset = word(record, 2);
    // Clears the offset that was stored as a value above, so an absent indirect value reads as 0.
    out->value = 0;
    // The one indirect property that points to text instead of a 32-bit number.
    if (out->id == 0x8021) {
        std::size_t length = 0;
        const char* text = nullptr;
        if (offset) {
            text = dr_resolve_heap_string(env, message, offset, 4);
            length = text ? std::strlen(text) : 0;
        }
        // No text at all is accepted; a bad offset or more than 16 characters is not.
        if ((offset && !text) || length > 16)
            return AUD_ERR_INVALIDDATA;
        out->text = text;
        return AUD_SUCCESS;
    }
    if (offset == 0)
        return AUD_SUCCESS;
    const std::uint8_t* value = dr_resolve_heap(env, message, offset, 4, 1, 4, nullptr);
    if (!value)
        return AUD_ERR_INVALIDDATA;
    out->value = aud_read_be32(value);
    return AUD_SUCCESS;
}

aud_error_t dr_read_property_availability(aud_env*, dr_message message, std::uint16_t* readable,
    std::uint16_t* writable)
{
    // The position in this table is the bit number in both masks, so the order must not change:
    // 0x0210 stands third and sets 0x0004.
    static constexpr std::uint16_t kIds[16] = { 0x8204, 0x8205, 0x0210, 0x0211, 0x8301, 0x8302, 0x8306, 0x8304,
        0x0310, 0x0311, 0x0303, 0x8021, 0x00F0, 0x0022, 0x0201, 0x8060 };
    std::uint8_t count = dr_message_record_count(message);
    // Checks all records at once, which is why the loop can use dr_record without testing for
    // null.
    if (!hasFixed(message, DR_RECORDS_START + count * 4u))
        return AUD_ERR_INVALIDDATA;
    *readable = 0;
    *writable = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = dr_record(message, i, 4);
        const std::uint16_t* found = std::find(std::begin(kIds), std::end(kIds), word(record, 0));
        // Ids outside the table have no bit and are passed over.
        if (found == std::end(kIds))
            continue;
        unsigned bit = 1u << (found - std::begin(kIds));
        std::uint16_t flags = word(record, 2);
        if (flags & 1)
            *readable = static_cast<std::uint16_t>(*readable | bit);
        if (flags & 2)
            *writable = static_cast<std::uint16_t>(*writable | bit);
    }
    return AUD_SUCCESS;
}

aud_error_t dr_read_format(aud_env* env, dr_message message, std::uint16_t offset, std::uint16_t recordSize,
    dr_format* out)
{
    *out = {};
    if (offset == 0)
        return AUD_SUCCESS;
    std::size_t available = 0;
    const std::uint8_t* block = dr_resolve_heap(env, message, offset, recordSize, 2, 8, &available);
    if (!block)
        return AUD_ERR_INVALIDDATA;
    // Two counts locate the parts: k encodings start at byte 6, and the group of words starts at 6
    // + 2m. With m = 3 and k = 2 the encodings are at 6 and 8, the group at 12 and its words at
    // 14, 16 and 18, so 20 bytes are needed.
    std::uint8_t m = block[4];
    std::uint8_t k = block[5];
    std::size_t group = 6 + 2u * m;
    // Both parts are tested, since either may reach further than the other.
    if (6 + 2u * k > available || group + 8 > available) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: format at %u passes the end", "dr_read_format", offset);
        return AUD_ERR_INVALIDDATA;
    }
    out->rate = aud_read_be32(block);
    for (int i = 0; i < 3; ++i)
        out->words[i] = word(block, group + 2 + 2 * i);
    // Encodings beyond the room in the result are dropped, and the stored count is that of the
    // kept ones.
    out->encodingCount = static_cast<std::uint8_t>(std::min<std::size_t>(k, std::size(out->encodings)));
    for (std::size_t i = 0; i < out->encodingCount; ++i)
        out->encodings[i] = word(block, 6 + 2 * i);
    return AUD_SUCCESS;
}

aud_error_t dr_read_tx_channel(aud_env* env, dr_message message, std::size_t index, dr_tx_channel* out)
{
    const std::uint8_t* record = dr_record(message, index, 8);
    if (!record)
        return AUD_ERR_INVALIDDATA;
    *out = {};
    out->id = word(record, 0);
    out->flags = word(record, 2);
    // The 8 passed on is the record size used above; the two must stay equal for the heap to start
    // in the right place.
    if (dr_read_format(env, message, word(record, 4), 8, &out->format) != AUD_SUCCESS
        || !optionalString(env, message, word(record, 6), 8, &out->name))
        return AUD_ERR_INVALIDDATA;
    return AUD_SUCCESS;
}

aud_error_t dr_read_rx_channel(aud_env* env, dr_message message, std::size_t index, dr_rx_channel* out)
{
    // Shared by the record access and all heap lookups, so that both agree on where the records
    // end.
    constexpr std::uint16_t kSize = 20;
    const std::uint8_t* record = dr_record(message, index, kSize);
    if (!record)
        return AUD_ERR_INVALIDDATA;
    *out = {};
    out->id = word(record, 0);
    out->flags = word(record, 2);
    if (dr_read_format(env, message, word(record, 4), kSize, &out->format) != AUD_SUCCESS
        || !optionalString(env, message, word(record, 6), kSize, &out->txChannel)
        || !optionalString(env, message, word(record, 8), kSize, &out->device)
        || !optionalString(env, message, word(record, 10), kSize, &out->name))
        return AUD_ERR_INVALIDDATA;
    out->slots = record[12];
    out->activeSlots = record[13];
    out->subscriptionStatus = word(record, 14);
    // Stays in place when the record has no latency block or the block holds only its first word.
    out->latency = 0x7FFF;
    if (std::uint16_t offset = word(record, 18)) {
        std::size_t available = 0;
        const std::uint8_t* block = dr_resolve_heap(env, message, offset, kSize, 1, 2, &available);
        if (!block)
            return AUD_ERR_INVALIDDATA;
        // The first byte counts words, so a value above 1 says that the latency word at byte 2
        // exists; the room for it is checked separately.
        if (block[0] > 1) {
            if (available < 4)
                return AUD_ERR_INVALIDDATA;
            out->latency = word(block, 2);
        }
    }
    return AUD_SUCCESS;
}

aud_error_t dr_read_tx_label(aud_env* env, dr_message message, std::size_t index, dr_tx_label* out)
{
    const std::uint8_t* record = dr_record(message, index, 6);
    if (!record)
        return AUD_ERR_INVALIDDATA;
    *out = { word(record, 0), word(record, 2), nullptr };
    // The id and the second word are already stored when the name is tested, so after a failure
    // the output must not be used.
    return optionalString(env, message, word(record, 4), 6, &out->name) ? AUD_SUCCESS : AUD_ERR_INVALIDDATA;
}

aud_error_t dr_read_value_range(aud_env*, dr_message message, std::size_t index, dr_value_range* out)
{
    const std::uint8_t* record = dr_record(message, index, 6);
    if (!record)
        return AUD_ERR_INVALIDDATA;
    *out = { word(record, 0), word(record, 2), word(record, 4) };
    return AUD_SUCCESS;
}

// Reads fixed places without looking at the opcode; the caller has to know which response it
// holds.
aud_error_t dr_read_device_values(aud_env*, dr_message message, std::uint16_t* first, std::uint16_t* second)
{
    if (!hasFixed(message, 18))
        return AUD_ERR_INVALIDDATA;
    *first = word(message.data, 14);
    *second = word(message.data, 16);
    return AUD_SUCCESS;
}

aud_error_t dr_read_tx_flow(aud_env* env, dr_message message, std::size_t index, dr_tx_flow* out)
{
    const std::uint8_t* record = dr_record(message, index, 2);
    if (!record)
        return AUD_ERR_INVALIDDATA;
    std::size_t available = 0;
    // The record is only a 2-byte offset; the flow itself is a heap block with a 16-byte head
    // followed by lists.
    const std::uint8_t* flow = dr_resolve_heap(env, message, word(record, 0), 2, 1, 16, &available);
    if (!flow)
        return AUD_ERR_INVALIDDATA;
    *out = {};
    readFlowHead(flow, out);
    bool hasInfo = dr_message_version(message) >= 0x2601;
    // Two interfaces and four slots in version 0x2729 need 16 + 4 + 8 + 2 = 30 bytes: addresses at
    // 16, slots at 20, the information offset at 28.
    std::size_t needed = 16 + 2u * out->interfaceCount + 2u * out->slotCount + (hasInfo ? 2 : 0);
    if (needed > available)
        return AUD_ERR_INVALIDDATA;
    if (readFlowAddresses(env, message, flow, 16, out->interfaceCount, out->addresses) != AUD_SUCCESS)
        return AUD_ERR_INVALIDDATA;
    std::size_t slots = 16 + 2u * out->interfaceCount;
    // Stores at most DR_FLOW_MAX_SLOTS, while slotCount keeps the number from the message. Code
    // that walks the slots must respect both limits; the same goes for interfaceCount and the
    // addresses.
    for (std::size_t i = 0; i < out->slotCount && i < DR_FLOW_MAX_SLOTS; ++i)
        out->slots[i] = word(flow, slots + 2 * i);
    if (!hasInfo)
        return AUD_SUCCESS;
    return readTxFlowInfo(env, message, word(flow, slots + 2u * out->slotCount), 2, &out->info);
}

aud_error_t dr_read_rx_flow(aud_env* env, dr_message message, std::size_t index, dr_rx_flow* out)
{
    const std::uint8_t* record = dr_record(message, index, 2);
    if (!record)
        return AUD_ERR_INVALIDDATA;
    std::size_t available = 0;
    const std::uint8_t* flow = dr_resolve_heap(env, message, word(record, 0), 2, 1, 20, &available);
    if (!flow)
        return AUD_ERR_INVALIDDATA;
    *out = {};
    readFlowHead(flow, out);
    out->bitmapSize = word(flow, 16);
    // Receive flows have the information offset from 0x2600 on, transmit flows only from 0x2601.
    bool hasInfo = dr_message_version(message) >= 0x2600;
    // The head is one word longer than that of a transmit flow, because of the bitmap size, so the
    // lists start at 18.
    std::size_t needed = 18 + 2u * out->interfaceCount + 2u * out->slotCount + (hasInfo ? 2 : 0);
    if (needed > available)
        return AUD_ERR_INVALIDDATA;
    if (readFlowAddresses(env, message, flow, 18, out->interfaceCount, out->addresses) != AUD_SUCCESS)
        return AUD_ERR_INVALIDDATA;
    std::size_t slots = 18 + 2u * out->interfaceCount;
    for (std::size_t i = 0; i < out->slotCount; ++i) {
        std::uint16_t offset = word(flow, slots + 2 * i);
        const std::uint8_t* bitmap = nullptr;
        // Every bitmap must have its full size inside the message, even those of slots too far
        // along to be stored. An offset of 0 leaves the slot's bitmap null.
        if (offset && !(bitmap = dr_resolve_heap(env, message, offset, 2, 0, out->bitmapSize, nullptr)))
            return AUD_ERR_INVALIDDATA;
        if (i < DR_FLOW_MAX_SLOTS)
            out->slotBitmaps[i] = bitmap;
    }
    if (!hasInfo)
        return AUD_SUCCESS;
    std::uint16_t infoOffset = word(flow, slots + 2u * out->slotCount);
    // A flow without the block is valid, and hasInfo stays false to say so.
    if (infoOffset == 0)
        return AUD_SUCCESS;
    std::size_t infoSize = 0;
    const std::uint8_t* info = dr_resolve_heap(env, message, infoOffset, 2, 1, 12, &infoSize);
    if (!info)
        return AUD_ERR_INVALIDDATA;
    out->hasInfo = true;
    out->infoFlags = word(info, 0);
    out->activeInterfaces = word(info, 2);
    out->infoValue = aud_read_be32(info + 8);
    if (word(info, 10) <= 7)
        return AUD_SUCCESS;
    // The first resolve promised only 12 bytes; the two words read next end at byte 16.
    if (infoSize < 16)
        return AUD_ERR_INVALIDDATA;
    out->protocol = word(info, 12);
    // Only protocol 3 is followed by protocol information; for others the number alone is kept.
    if (out->protocol != 3)
        return AUD_SUCCESS;
    return readProtocolInfo(env, message, word(info, 14), 2, &out->protocolInfo);
}

// Channels count from 1 and fill each big-endian word from its lowest bit. Channel 18 is bit 17,
// which is bit 1 of the word at bytes 2 and 3.
bool dr_bitmap_has_channel(const std::uint8_t* bitmap, std::size_t size, std::uint16_t channel)
{
    if (!bitmap || channel == 0)
        return false;
    std::size_t bit = channel - 1u;
    std::size_t wordIndex = bit / 16;
    // A channel beyond the bitmap counts as not set, so the size passed must be the flow's
    // bitmapSize.
    if (wordIndex * 2 + 2 > size)
        return false;
    return (aud_read_be16(bitmap + wordIndex * 2) >> (bit % 16)) & 1;
}

} // namespace dante
