#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// The local protocol between the conmon client and the computer's conmon server: one
// datagram per message, a 10-byte little-endian header (version, size, sequence number,
// opcode, type or status) and a body, which for channel traffic carries a conmon message
// (a 24-byte big-endian header and its body). Readers never read past the datagram.
namespace dante {

inline constexpr std::size_t CCL_HEADER_SIZE = 10;
inline constexpr std::size_t CCL_BUFFER_SIZE = 6940;
inline constexpr std::uint16_t CCL_VERSION_DEFAULT = 0x1503;
inline constexpr std::size_t CCL_NAME_SIZE = 32;
inline constexpr std::size_t CCL_DOMAIN_SIZE = 256;
inline constexpr std::size_t CONMON_HEADER_SIZE = 24;
inline constexpr std::size_t CONMON_BODY_MAX = 1448;
// A body sent under the kit maker's vendor id holds at least the vendor body's header.
inline constexpr std::size_t CONMON_VENDOR_BODY_MIN = 8;
inline constexpr std::uint16_t CCL_TYPE_NO_RESPONSE = 0xF000;

enum : std::uint16_t {
    CCL_OP_NULL = 0x0000,
    CCL_OP_CONNECT = 0x0100,
    CCL_OP_DISCONNECT = 0x0101,
    CCL_OP_SET_DEVICE_NAME = 0x0200,
    CCL_OP_SET_REMOTE_CONTROL_ALLOWED = 0x0210,
    CCL_OP_REGISTER = 0x0300,
    CCL_OP_DEREGISTER = 0x0301,
    CCL_OP_SUBSCRIBE = 0x0310,
    CCL_OP_UNSUBSCRIBE = 0x0311,
    CCL_OP_ENABLE_TX_METERING = 0x0320,
    CCL_OP_DISABLE_TX_METERING = 0x0321,
    CCL_OP_CLEAR_REMOTE = 0x0330,
    CCL_OP_SEND_MESSAGE = 0x0400,
    CCL_OP_SEND_ON_CHANNEL = 0x0401,
    CCL_OP_NETWORKS_CHANGED = 0x0500,
    CCL_OP_DEVICE_NAME_CHANGED = 0x0501,
    CCL_OP_DNS_DOMAIN_NAME_CHANGED = 0x0502,
    CCL_OP_CHANNEL_MESSAGE = 0x0510,
    CCL_OP_NAMED_CHANNEL_MESSAGE = 0x0511,
    CCL_OP_LEGACY_METERING_ADDRESSES = 0x0520,
    CCL_OP_SUBSCRIPTIONS_CHANGED = 0x0521,
};

// Type and status codes: the low 12 bits of the header's last word.
enum : std::uint16_t {
    CCL_REQUEST = 0,
    CCL_RESPONSE = 1,
    CCL_EVENT = 2,
    CCL_INVALID_VERSION = 3,
    CCL_INVALID_SIZE = 4,
    CCL_INVALID_OPCODE = 5,
    CCL_INVALID_STATUS = 6,
    CCL_INVALID_DATA = 7,
    CCL_INTERNAL_ERROR = 8,
    CCL_NOT_SUPPORTED = 9,
    CCL_TIMEOUT = 10,
    CCL_INVALID_STATE = 11,
    CCL_NO_BUFFERS = 12,
    CCL_NOT_FOUND = 13,
};

struct ccl_header {
    std::uint16_t version;
    std::uint16_t size;
    std::uint16_t seqnum;
    std::uint16_t opcode;
    std::uint16_t status;
};

// The name an opcode is logged under; null for those without one.
const char* ccl_opcode_name(std::uint16_t opcode);
// "Request" ... "Not Found"; null for others.
const char* ccl_status_name(std::uint16_t status);
// The stack's result for a status that completes a request.
aud_error_t ccl_status_to_error(std::uint16_t status);

void ccl_write_header(std::uint8_t* buffer, const ccl_header& header);
ccl_header ccl_read_header(const std::uint8_t* buffer);

// Checks a received message of size bytes: CCL_REQUEST (0) when it may be read, else the
// status code of the first rule it breaks.
std::uint16_t ccl_validate(const std::uint8_t* message, std::size_t size);

// Builders: each writes a request into buffer (CCL_BUFFER_SIZE bytes) and answers its size,
// 0 when the arguments are refused. seqnum 0 is assigned when the message is sent.
std::size_t ccl_build_connect(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum, const char* name,
    bool automatic);
std::size_t ccl_build_header_only(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum,
    std::uint16_t opcode);
std::size_t ccl_build_register(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum, bool deregister,
    std::uint16_t channelType, bool remote, std::uint16_t port);
std::size_t ccl_build_subscribe(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum, bool unsubscribe,
    std::uint16_t channelType, std::uint16_t port, const char* device);

struct conmon_header {
    std::uint16_t messageClass;
    std::uint16_t length; // header included
    std::uint16_t seqnum;
    std::uint16_t processId;
    std::uint8_t deviceId[8];
    std::uint8_t vendorId[8];
};
inline constexpr std::uint8_t CONMON_VENDOR_DANTEKIT[8] = { 'D', 'A', 'N', 'T', 'E', 'K', 'I', 'T' };

struct ccl_timeout {
    std::uint32_t seconds;
    std::uint32_t microseconds;
};
// A conmon message on a channel: type 0 (control) goes to one device, named by target
// (null: this device), with an optional time-out; size receives the message's size.
// Nothing is built and size is 0 for a body of more than CONMON_BODY_MAX bytes (TRUNCATED)
// or, under CONMON_VENDOR_DANTEKIT, of fewer than CONMON_VENDOR_BODY_MIN (MSGSIZE).
aud_error_t ccl_build_send_message(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum,
    std::uint16_t channelType, const ccl_timeout* timeout, const char* target, std::uint16_t messageClass,
    const std::uint8_t vendorId[8], const std::uint8_t* body, std::size_t bodySize, std::size_t* size);

// Reads the conmon header at message (available bytes); false when it is cut or its
// length is shorter than the header or longer than what is there.
bool conmon_read_header(const std::uint8_t* message, std::size_t available, conmon_header* out);

// One interface of the computer as the server reports it.
struct ccl_interface {
    std::uint32_t index;
    std::uint32_t flags;
    std::uint32_t linkUp;
    std::uint8_t mac[6];
    std::uint32_t speed;
    std::uint32_t address; // network order
    std::uint32_t netmask; // network order
    std::uint32_t extra[2];
};
inline constexpr std::size_t CCL_MAX_INTERFACES = 2;

struct ccl_networks {
    std::uint16_t count; // at most CCL_MAX_INTERFACES
    ccl_interface interfaces[CCL_MAX_INTERFACES];
};

struct ccl_connect_response {
    std::uint16_t flags;
    char deviceName[CCL_NAME_SIZE + 1];
    char domainName[CCL_DOMAIN_SIZE + 1];
    std::uint8_t deviceId[8];
    std::uint16_t processId;
    ccl_networks networks;
    std::uint32_t extra[2];
};

// The bodies the client reads; each expects a message that ccl_validate accepted and
// answers INVALIDDATA where a field would pass its end.
aud_error_t ccl_read_connect_response(const std::uint8_t* message, std::size_t size, ccl_connect_response* out);
aud_error_t ccl_read_networks_changed(const std::uint8_t* message, std::size_t size, ccl_networks* out);
// 0x0200 responses and 0x0501 events: the device name; 0x0502: the domain name.
aud_error_t ccl_read_name(const std::uint8_t* message, std::size_t size, char* out, std::size_t outSize);

struct ccl_channel_message {
    std::uint16_t channelType;
    std::uint16_t remote;
    std::uint8_t domainMode; // 2 ad-hoc, 3 managed (channel message only)
    char sourceName[CCL_NAME_SIZE + 1]; // named channel message only
    conmon_header header;
    const std::uint8_t* body;
    std::size_t bodySize;
};
aud_error_t ccl_read_channel_message(const std::uint8_t* message, std::size_t size, ccl_channel_message* out);

struct ccl_subscription {
    std::uint16_t flags;
    std::uint16_t channelType;
    char deviceName[CCL_NAME_SIZE + 1];
    std::uint8_t deviceId[8];
    std::uint16_t processId;
    std::uint16_t status;
    std::uint16_t extra;
    std::uint8_t extraBytes[2];
    std::uint8_t addresses[16];
    std::uint32_t addressValue;
};
// The subscription records of a Subscribe response or a Subscriptions Changed event:
// count, and record i.
aud_error_t ccl_subscription_count(const std::uint8_t* message, std::size_t size, std::uint16_t* count,
    bool* complete);
aud_error_t ccl_read_subscription(const std::uint8_t* message, std::size_t size, std::size_t index,
    ccl_subscription* out);
// "none", "resolved", ...; null for others.
const char* ccl_subscription_status_name(std::uint16_t status);

// Vendor bodies (big-endian): u16 body version, u16 type, u32, then the type's fields.
inline constexpr std::uint16_t CCL_VENDOR_BODY_VERSION = 0x0726;
// Requests the wrapper sends to devices: types 0x13, 0x29, 0x63, 0x81, 0x85. Answers the
// body's size, 0 for another type or too small a buffer.
std::size_t ccl_build_vendor_request(std::uint8_t* body, std::size_t size, std::uint16_t type, bool asked);
// The size of a type-0x13 body from its record table (16 without one).
std::size_t ccl_vendor_0x13_size(const std::uint8_t* body);

// A sample-rate (0x80) or pull-up (0x84) status body.
struct ccl_rate_status {
    std::uint16_t listCount; // entries kept: all for rates, at most 5 for pull-ups
    std::uint32_t list[16];
    std::uint32_t current;
    std::uint32_t next;
    std::uint16_t extra;
};
aud_error_t ccl_read_rate_status(const std::uint8_t* body, std::size_t size, ccl_rate_status* out);

} // namespace dante
