#include "dante/stack/protocol/ConmonLocal.h"

#include "dante/stack/support/Bytes.h"
#include "dante/stack/support/Text.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace dante {
namespace {

constexpr std::size_t kOldInterfaceRecord = 88;
constexpr std::size_t kNewInterfaceMinimum = 36;
// A Subscribe request holds at least two bytes of its device name.
constexpr std::size_t kSubscribeNameMinimum = 2;

std::uint16_t le16(const std::uint8_t* message, std::size_t offset)
{
    return aud_read_le16(message + offset);
}

bool hasNul(const std::uint8_t* text, std::size_t size)
{
    return std::memchr(text, 0, size) != nullptr;
}

// A fixed text field copied out with its terminator, never reading past its size.
void copyText(const std::uint8_t* field, std::size_t fieldSize, char* out, std::size_t outSize)
{
    std::size_t length = strnlen(reinterpret_cast<const char*>(field), fieldSize);
    length = std::min(length, outSize - 1);
    std::memcpy(out, field, length);
    out[length] = '\0';
}

// The length of the conmon message at offset as its header gives it; 0 when cut.
std::size_t conmonLength(const std::uint8_t* message, std::size_t size, std::size_t offset)
{
    return size >= offset + 4 ? aud_read_be16(message + offset + 2) : 0;
}

bool validChannelType(std::uint16_t type)
{
    return type >= 1 && type <= 8;
}

std::uint16_t validateConnect(const std::uint8_t* m, std::size_t s, std::uint16_t version, std::uint16_t type)
{
    if (type == CCL_REQUEST) {
        std::size_t room = s > 10 ? std::min<std::size_t>(s - 10, CCL_NAME_SIZE) : 0;
        const void* nul = room ? std::memchr(m + 10, 0, room) : nullptr;
        if (!nul)
            return CCL_INVALID_DATA;
        std::size_t length = static_cast<const std::uint8_t*>(nul) - (m + 10);
        return s >= length + 11 ? CCL_REQUEST : CCL_INVALID_SIZE;
    }
    if (type != CCL_RESPONSE)
        return CCL_INVALID_STATUS;
    if (version < 0x1200) {
        if (s < 56 || s != 56 + kOldInterfaceRecord * le16(m, 54))
            return CCL_INVALID_SIZE;
        return CCL_REQUEST;
    }
    if (s < 324 || s != le16(m, 314) + std::size_t(le16(m, 312)) * le16(m, 310))
        return CCL_INVALID_SIZE;
    return CCL_REQUEST;
}

std::uint16_t validateSubscriptionRecords(const std::uint8_t* m, std::size_t s, std::uint16_t version)
{
    if (s < 12)
        return CCL_INVALID_SIZE;
    std::size_t needed = version < 0x1100 ? 12 + 48u * le16(m, 10) : 16 + 72u * le16(m, 10);
    return s >= needed ? CCL_REQUEST : CCL_INVALID_SIZE;
}

std::uint16_t validateEvent(const std::uint8_t* m, std::size_t s, std::uint16_t version, std::uint16_t opcode)
{
    switch (opcode) {
    case CCL_OP_NETWORKS_CHANGED:
        if (s < 12)
            return CCL_INVALID_SIZE;
        if (version < 0x1200)
            return s == 12 + kOldInterfaceRecord * le16(m, 10) ? CCL_REQUEST : CCL_INVALID_SIZE;
        return s > 15 && s == 16 + 36u * le16(m, 10) ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_CHANNEL_MESSAGE:
        return s >= 40 && s >= conmonLength(m, s, 16) + 16 ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_NAMED_CHANNEL_MESSAGE:
        return s >= 72 && s >= conmonLength(m, s, 48) + 48 ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_LEGACY_METERING_ADDRESSES:
        if (s < 18)
            return CCL_INVALID_SIZE;
        return s == 20 + 8u * (2u * le16(m, 14) + le16(m, 16)) ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_SUBSCRIPTIONS_CHANGED:
        return validateSubscriptionRecords(m, s, version);
    }
    return CCL_NOT_SUPPORTED;
}

void readInterface(const std::uint8_t* record, bool old, ccl_interface* out)
{
    *out = {};
    if (old) {
        out->index = aud_read_le32(record + 64);
        std::memcpy(out->mac, record + 68, 6);
        out->linkUp = aud_read_le16(record + 74);
        out->speed = aud_read_le32(record + 76);
        std::memcpy(&out->address, record + 80, 4);
        std::memcpy(&out->netmask, record + 84, 4);
        return;
    }
    out->index = aud_read_le32(record);
    out->flags = aud_read_le32(record + 4);
    out->linkUp = aud_read_le16(record + 8);
    std::memcpy(out->mac, record + 10, 6);
    out->speed = aud_read_le32(record + 16);
    std::memcpy(&out->address, record + 20, 4);
    std::memcpy(&out->netmask, record + 24, 4);
    out->extra[0] = aud_read_le32(record + 28);
    out->extra[1] = aud_read_le32(record + 32);
}

// Interface records: count of them, their size and where they start.
aud_error_t readInterfaces(const std::uint8_t* m, std::size_t s, std::size_t count, std::size_t recordSize,
    std::size_t start, bool old, ccl_networks* out)
{
    *out = {};
    if (!old && recordSize < kNewInterfaceMinimum)
        return AUD_SUCCESS;
    for (std::size_t i = 0; i < count && out->count < CCL_MAX_INTERFACES; ++i) {
        std::size_t at = start + i * recordSize;
        if (at + recordSize > s)
            return AUD_ERR_INVALIDDATA;
        readInterface(m + at, old, &out->interfaces[out->count++]);
    }
    return AUD_SUCCESS;
}

void writeConmonHeader(std::uint8_t* at, std::uint16_t messageClass, std::size_t bodySize,
    const std::uint8_t vendorId[8])
{
    std::memset(at, 0, CONMON_HEADER_SIZE);
    aud_write_be16(at, messageClass);
    aud_write_be16(at + 2, static_cast<std::uint16_t>(bodySize + CONMON_HEADER_SIZE));
    if (vendorId)
        std::memcpy(at + 16, vendorId, 8);
}

} // namespace

const char* ccl_opcode_name(std::uint16_t opcode)
{
    switch (opcode) {
    case CCL_OP_NULL:
        return "NULL";
    case CCL_OP_CONNECT:
        return "Connect";
    case CCL_OP_DISCONNECT:
        return "Disconnect";
    case CCL_OP_SET_DEVICE_NAME:
        return "Set Dante Device Name";
    case CCL_OP_SET_REMOTE_CONTROL_ALLOWED:
        return "SET_REMOTE_CONTROL_ALLOWED";
    case CCL_OP_REGISTER:
        return "Register";
    case CCL_OP_DEREGISTER:
        return "Deregister";
    case CCL_OP_SUBSCRIBE:
        return "Subscribe";
    case CCL_OP_UNSUBSCRIBE:
        return "Unsubscribe";
    case CCL_OP_ENABLE_TX_METERING:
        return "Enable Tx Metering";
    case CCL_OP_DISABLE_TX_METERING:
        return "Disable Tx Metering";
    case CCL_OP_SEND_MESSAGE:
        return "Send Message";
    case CCL_OP_NETWORKS_CHANGED:
        return "Networks Changed";
    case CCL_OP_DEVICE_NAME_CHANGED:
        return "Dante Device Name Changed";
    case CCL_OP_DNS_DOMAIN_NAME_CHANGED:
        return "DNS_DOMAIN_NAME_CHANGED";
    case CCL_OP_CHANNEL_MESSAGE:
        return "Channel Message";
    case CCL_OP_NAMED_CHANNEL_MESSAGE:
        return "Named Channel Message";
    case CCL_OP_LEGACY_METERING_ADDRESSES:
        return "Legacy Metering Addresses";
    case CCL_OP_SUBSCRIPTIONS_CHANGED:
        return "Subscriptions Changed";
    default:
        return nullptr;
    }
}

const char* ccl_status_name(std::uint16_t status)
{
    static constexpr const char* kNames[] = { "Request", "Response", "Event", "Invalid version", "Invalid size",
        "Invalid opcode", "Invalid status", "Invalid data", "Internal error", "Not Supported", "Timeout",
        "Invalid State", "No Buffers", "Not Found" };
    return status < std::size(kNames) ? kNames[status] : nullptr;
}

aud_error_t ccl_status_to_error(std::uint16_t status)
{
    switch (status) {
    case CCL_REQUEST:
    case CCL_RESPONSE:
    case CCL_EVENT:
        return AUD_SUCCESS;
    case CCL_INVALID_VERSION:
        return AUD_ERR_VERSION;
    case CCL_INVALID_SIZE:
    case CCL_INVALID_OPCODE:
    case CCL_INVALID_STATUS:
    case CCL_INVALID_DATA:
        return AUD_ERR_INVALIDDATA;
    case CCL_NOT_SUPPORTED:
        return AUD_ERR_NOTSUPPORTED;
    case CCL_TIMEOUT:
        return AUD_ERR_TIMEDOUT;
    case CCL_INVALID_STATE:
        return AUD_ERR_INVALIDSTATE;
    case CCL_NO_BUFFERS:
        return AUD_ERR_NOBUFS;
    case CCL_NOT_FOUND:
        return AUD_ERR_NOTFOUND;
    default:
        return AUD_ERR_SYSTEM;
    }
}

void ccl_write_header(std::uint8_t* buffer, const ccl_header& header)
{
    aud_write_le16(buffer, header.version);
    aud_write_le16(buffer + 2, header.size);
    aud_write_le16(buffer + 4, header.seqnum);
    aud_write_le16(buffer + 6, header.opcode);
    aud_write_le16(buffer + 8, header.status);
}

ccl_header ccl_read_header(const std::uint8_t* buffer)
{
    return { le16(buffer, 0), le16(buffer, 2), le16(buffer, 4), le16(buffer, 6), le16(buffer, 8) };
}

std::uint16_t ccl_validate(const std::uint8_t* m, std::size_t s)
{
    if (!m || s < CCL_HEADER_SIZE)
        return CCL_INVALID_SIZE;
    ccl_header header = ccl_read_header(m);
    if (header.version < 0x1000 || header.version > 0x1FFF)
        return CCL_INVALID_VERSION;
    if (header.size != s)
        return CCL_INVALID_SIZE;
    std::uint16_t type = header.status & 0x0FFF;
    if (type >= CCL_INVALID_VERSION)
        return CCL_REQUEST;
    std::uint16_t v = header.version;
    switch (header.opcode) {
    case CCL_OP_NULL:
    case CCL_OP_DISCONNECT:
    case CCL_OP_ENABLE_TX_METERING:
    case CCL_OP_DISABLE_TX_METERING:
    case CCL_OP_CLEAR_REMOTE:
        return CCL_REQUEST;
    case CCL_OP_CONNECT:
        return validateConnect(m, s, v, type);
    case CCL_OP_SET_DEVICE_NAME:
    case CCL_OP_DEVICE_NAME_CHANGED:
        return s >= 42 ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_SET_REMOTE_CONTROL_ALLOWED:
        return s >= 12 ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_DNS_DOMAIN_NAME_CHANGED:
        return s >= 266 ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_REGISTER:
    case CCL_OP_DEREGISTER:
        if (type != CCL_REQUEST)
            return CCL_REQUEST;
        if (s < (v < 0x1100 ? 14u : 16u))
            return CCL_INVALID_SIZE;
        return le16(m, 10) <= 8 && le16(m, 12) <= 1 ? CCL_REQUEST : CCL_INVALID_DATA;
    case CCL_OP_SUBSCRIBE:
    case CCL_OP_UNSUBSCRIBE: {
        if (type == CCL_REQUEST) {
            std::size_t nameAt = v < 0x1100 ? 12 : 14;
            if (s < nameAt + kSubscribeNameMinimum)
                return CCL_INVALID_SIZE;
            std::size_t room = std::min(s - nameAt, CCL_NAME_SIZE);
            return validChannelType(le16(m, 10)) && hasNul(m + nameAt, room) ? CCL_REQUEST : CCL_INVALID_DATA;
        }
        if (type != CCL_RESPONSE)
            return CCL_INVALID_STATUS;
        if (header.opcode == CCL_OP_SUBSCRIBE && s > CCL_HEADER_SIZE)
            return validateSubscriptionRecords(m, s, v);
        return CCL_REQUEST;
    }
    case CCL_OP_SEND_MESSAGE: {
        if (type != CCL_REQUEST)
            return CCL_REQUEST;
        if (s < 36)
            return CCL_INVALID_SIZE;
        std::uint16_t channel = le16(m, 10);
        if (validChannelType(channel))
            return s >= conmonLength(m, s, 12) + 12 ? CCL_REQUEST : CCL_INVALID_SIZE;
        if (channel != 0 || !hasNul(m + 20, std::min(s - 20, CCL_NAME_SIZE)))
            return CCL_INVALID_DATA;
        return s > 75 && s >= conmonLength(m, s, 52) + 52 ? CCL_REQUEST : CCL_INVALID_SIZE;
    }
    case CCL_OP_SEND_ON_CHANNEL:
        if (type != CCL_REQUEST)
            return CCL_REQUEST;
        if (s < 40)
            return CCL_INVALID_SIZE;
        if (!validChannelType(le16(m, 10)))
            return CCL_INVALID_DATA;
        return s >= conmonLength(m, s, 16) + 16 ? CCL_REQUEST : CCL_INVALID_SIZE;
    case CCL_OP_NETWORKS_CHANGED:
    case CCL_OP_CHANNEL_MESSAGE:
    case CCL_OP_NAMED_CHANNEL_MESSAGE:
    case CCL_OP_LEGACY_METERING_ADDRESSES:
    case CCL_OP_SUBSCRIPTIONS_CHANGED:
        if (type != CCL_EVENT)
            return CCL_INVALID_STATUS;
        return validateEvent(m, s, v, header.opcode);
    default:
        return CCL_NOT_SUPPORTED;
    }
}

std::size_t ccl_build_header_only(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum,
    std::uint16_t opcode)
{
    ccl_write_header(buffer, { version, CCL_HEADER_SIZE, seqnum, opcode, CCL_REQUEST });
    return CCL_HEADER_SIZE;
}

std::size_t ccl_build_connect(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum, const char* name,
    bool automatic)
{
    if (!name)
        return 0;
    std::size_t length = strnlen(name, CCL_NAME_SIZE - 1);
    std::size_t size;
    if (version < 0x1400) {
        size = CCL_HEADER_SIZE + length + 1;
        std::memcpy(buffer + 10, name, length);
        buffer[10 + length] = 0;
    } else {
        size = 44;
        std::memset(buffer + 10, 0, CCL_NAME_SIZE);
        std::memcpy(buffer + 10, name, length);
        aud_write_le16(buffer + 42, automatic ? 10 : 0);
    }
    ccl_write_header(buffer, { version, static_cast<std::uint16_t>(size), seqnum, CCL_OP_CONNECT, CCL_REQUEST });
    return size;
}

std::size_t ccl_build_register(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum, bool deregister,
    std::uint16_t channelType, bool remote, std::uint16_t port)
{
    std::size_t size = version < 0x1100 ? 14 : 16;
    aud_write_le16(buffer + 10, channelType);
    aud_write_le16(buffer + 12, remote ? 1 : 0);
    if (size == 16)
        aud_write_le16(buffer + 14, port);
    ccl_write_header(buffer, { version, static_cast<std::uint16_t>(size), seqnum, deregister ? CCL_OP_DEREGISTER : CCL_OP_REGISTER, CCL_REQUEST });
    return size;
}

std::size_t ccl_build_subscribe(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum, bool unsubscribe,
    std::uint16_t channelType, std::uint16_t port, const char* device)
{
    if (!device)
        return 0;
    std::size_t length = strnlen(device, CCL_NAME_SIZE - 1);
    std::size_t nameAt = version < 0x1100 ? 12 : 14;
    aud_write_le16(buffer + 10, channelType);
    if (nameAt == 14)
        aud_write_le16(buffer + 12, unsubscribe ? 0 : port);
    std::memcpy(buffer + nameAt, device, length);
    buffer[nameAt + length] = 0;
    std::size_t size = nameAt + length + 1;
    ccl_write_header(buffer, { version, static_cast<std::uint16_t>(size), seqnum, unsubscribe ? CCL_OP_UNSUBSCRIBE : CCL_OP_SUBSCRIBE, CCL_REQUEST });
    return size;
}

aud_error_t ccl_build_send_message(std::uint8_t* buffer, std::uint16_t version, std::uint16_t seqnum,
    std::uint16_t channelType, const ccl_timeout* timeout, const char* target, std::uint16_t messageClass,
    const std::uint8_t vendorId[8], const std::uint8_t* body, std::size_t bodySize, std::size_t* size)
{
    QM_ASSERT(size, "send message built without a size to answer");
    QM_ASSERT(body || !bodySize, "send message body missing");
    *size = 0;
    if (bodySize && !body)
        return AUD_ERR_INVALIDPARAMETER;
    if (bodySize > CONMON_BODY_MAX)
        return AUD_ERR_TRUNCATED;
    if (vendorId && std::memcmp(vendorId, CONMON_VENDOR_DANTEKIT, sizeof(CONMON_VENDOR_DANTEKIT)) == 0
        && bodySize < CONMON_VENDOR_BODY_MIN)
        return AUD_ERR_MSGSIZE;
    aud_write_le16(buffer + 10, channelType);
    std::size_t conmonAt = 12;
    if (channelType == 0) {
        std::memset(buffer + 12, 0, 40);
        if (timeout) {
            aud_write_le32(buffer + 12, timeout->seconds);
            aud_write_le32(buffer + 16, timeout->microseconds);
        }
        if (target)
            std::memcpy(buffer + 20, target, strnlen(target, CCL_NAME_SIZE - 1));
        conmonAt = 52;
    }
    writeConmonHeader(buffer + conmonAt, messageClass, bodySize, vendorId);
    if (bodySize)
        std::memcpy(buffer + conmonAt + CONMON_HEADER_SIZE, body, bodySize);
    *size = conmonAt + CONMON_HEADER_SIZE + bodySize;
    ccl_write_header(buffer, { version, static_cast<std::uint16_t>(*size), seqnum, CCL_OP_SEND_MESSAGE, CCL_REQUEST });
    return AUD_SUCCESS;
}

bool conmon_read_header(const std::uint8_t* message, std::size_t available, conmon_header* out)
{
    if (available < CONMON_HEADER_SIZE)
        return false;
    out->messageClass = aud_read_be16(message);
    out->length = aud_read_be16(message + 2);
    out->seqnum = aud_read_be16(message + 4);
    out->processId = aud_read_be16(message + 6);
    std::memcpy(out->deviceId, message + 8, 8);
    std::memcpy(out->vendorId, message + 16, 8);
    return out->length >= CONMON_HEADER_SIZE && out->length <= available;
}

aud_error_t ccl_read_connect_response(const std::uint8_t* m, std::size_t s, ccl_connect_response* out)
{
    *out = {};
    std::uint16_t version = s >= CCL_HEADER_SIZE ? le16(m, 0) : 0;
    if (version < 0x1200) {
        if (s < 56)
            return AUD_ERR_INVALIDDATA;
        copyText(m + 12, CCL_NAME_SIZE, out->deviceName, sizeof(out->deviceName));
        std::memcpy(out->deviceId, m + 44, 8);
        out->processId = le16(m, 52);
        return readInterfaces(m, s, le16(m, 54), kOldInterfaceRecord, 56, true, &out->networks);
    }
    if (s < 324)
        return AUD_ERR_INVALIDDATA;
    out->flags = le16(m, 10);
    copyText(m + 12, CCL_NAME_SIZE, out->deviceName, sizeof(out->deviceName));
    copyText(m + 44, CCL_DOMAIN_SIZE, out->domainName, sizeof(out->domainName));
    std::memcpy(out->deviceId, m + 300, 8);
    out->processId = le16(m, 308);
    if (version >= 0x1400) {
        out->extra[0] = aud_read_le32(m + 316);
        out->extra[1] = aud_read_le32(m + 320);
    }
    return readInterfaces(m, s, le16(m, 310), le16(m, 312), le16(m, 314), false, &out->networks);
}

aud_error_t ccl_read_networks_changed(const std::uint8_t* m, std::size_t s, ccl_networks* out)
{
    *out = {};
    if (s < 12)
        return AUD_ERR_INVALIDDATA;
    if (le16(m, 0) < 0x1200)
        return readInterfaces(m, s, le16(m, 10), kOldInterfaceRecord, 12, true, out);
    if (s < 16)
        return AUD_ERR_INVALIDDATA;
    return readInterfaces(m, s, le16(m, 10), le16(m, 12), le16(m, 14), false, out);
}

aud_error_t ccl_read_name(const std::uint8_t* m, std::size_t s, char* out, std::size_t outSize)
{
    if (!out || outSize == 0)
        return AUD_ERR_INVALIDPARAMETER;
    std::size_t field = le16(m, 6) == CCL_OP_DNS_DOMAIN_NAME_CHANGED ? CCL_DOMAIN_SIZE : CCL_NAME_SIZE;
    if (s < 10 + field)
        return AUD_ERR_INVALIDDATA;
    copyText(m + 10, field, out, outSize);
    return AUD_SUCCESS;
}

aud_error_t ccl_read_channel_message(const std::uint8_t* m, std::size_t s, ccl_channel_message* out)
{
    *out = {};
    bool named = s >= CCL_HEADER_SIZE && le16(m, 6) == CCL_OP_NAMED_CHANNEL_MESSAGE;
    std::size_t conmonAt = named ? 48 : 16;
    if (s < conmonAt + CONMON_HEADER_SIZE)
        return AUD_ERR_INVALIDDATA;
    out->channelType = le16(m, 10);
    out->remote = le16(m, 12);
    if (named)
        copyText(m + 16, CCL_NAME_SIZE, out->sourceName, sizeof(out->sourceName));
    else
        out->domainMode = m[15] & 0x03;
    if (!conmon_read_header(m + conmonAt, s - conmonAt, &out->header))
        return AUD_ERR_INVALIDDATA;
    out->body = m + conmonAt + CONMON_HEADER_SIZE;
    out->bodySize = out->header.length - CONMON_HEADER_SIZE;
    return AUD_SUCCESS;
}

aud_error_t ccl_subscription_count(const std::uint8_t* m, std::size_t s, std::uint16_t* count, bool* complete)
{
    if (s < 12)
        return AUD_ERR_INVALIDDATA;
    bool old = le16(m, 0) < 0x1100;
    if (!old && s < 16)
        return AUD_ERR_INVALIDDATA;
    *count = le16(m, 10);
    if (complete)
        *complete = old || le16(m, 12) != 0;
    std::size_t needed = old ? 12 + 48u * *count : 16 + 72u * *count;
    return s >= needed ? AUD_SUCCESS : AUD_ERR_INVALIDDATA;
}

aud_error_t ccl_read_subscription(const std::uint8_t* m, std::size_t s, std::size_t index, ccl_subscription* out)
{
    std::uint16_t count = 0;
    aud_error_t result = ccl_subscription_count(m, s, &count, nullptr);
    if (result != AUD_SUCCESS || index >= count)
        return AUD_ERR_INVALIDDATA;
    std::uint16_t version = le16(m, 0);
    bool old = version < 0x1100;
    const std::uint8_t* r = m + (old ? 12 + 48 * index : 16 + 72 * index);
    *out = {};
    out->flags = aud_read_le16(r);
    out->channelType = aud_read_le16(r + 2);
    copyText(r + 4, CCL_NAME_SIZE, out->deviceName, sizeof(out->deviceName));
    if (out->flags & 1) {
        std::memcpy(out->deviceId, r + 36, 8);
        out->processId = aud_read_le16(r + 44);
    }
    out->status = aud_read_le16(r + 46);
    if (old)
        return AUD_SUCCESS;
    out->extra = aud_read_le16(r + 48);
    if (version >= 0x1300) {
        out->extraBytes[0] = r[50];
        out->extraBytes[1] = r[51];
    }
    if (out->flags & 2) {
        std::memcpy(out->addresses, r + 52, 16);
        out->addressValue = aud_read_le32(r + 68);
    }
    return AUD_SUCCESS;
}

const char* ccl_subscription_status_name(std::uint16_t status)
{
    switch (status) {
    case 0x0000:
        return "none";
    case 0x0001:
        return "preparing";
    case 0x0010:
        return "unresolved";
    case 0x0002:
        return "resolved";
    case 0x0011:
        return "unicast";
    case 0x0012:
        return "multicast";
    case 0x0013:
        return "domain";
    case 0x0101:
        return "comms error";
    case 0x0102:
        return "no connection";
    case 0x0103:
        return "invalid reply";
    case 0x0104:
        return "policy";
    case 0x0110:
        return "tx no channel";
    default:
        return nullptr;
    }
}

std::size_t ccl_build_vendor_request(std::uint8_t* body, std::size_t size, std::uint16_t type, bool asked)
{
    std::size_t bodySize;
    switch (type) {
    case 0x13:
        bodySize = 16;
        break;
    case 0x29:
        bodySize = 20;
        break;
    case 0x63:
        bodySize = 8;
        break;
    case 0x81:
        bodySize = 16;
        break;
    case 0x85:
        bodySize = 32;
        break;
    default:
        return 0;
    }
    if (size < bodySize)
        return 0;
    std::memset(body, 0, bodySize);
    aud_write_be16(body, CCL_VENDOR_BODY_VERSION);
    aud_write_be16(body + 2, type);
    aud_write_be32(body + 4, 1000000);
    if (type == 0x29) {
        aud_write_be32(body + 8, 1);
        aud_write_be32(body + 16, asked ? 4 : 0);
    }
    if (type == 0x13)
        return ccl_vendor_0x13_size(body);
    return bodySize;
}

std::size_t ccl_vendor_0x13_size(const std::uint8_t* body)
{
    std::size_t count = body[8];
    std::size_t recordSize = body[9];
    std::size_t offset = body[11];
    if (count == 0 || recordSize == 0)
        return 16;
    return offset + count * recordSize;
}

aud_error_t ccl_read_rate_status(const std::uint8_t* body, std::size_t size, ccl_rate_status* out)
{
    *out = {};
    if (size < 20)
        return AUD_ERR_INVALIDDATA;
    std::uint16_t version = aud_read_be16(body);
    std::uint16_t type = aud_read_be16(body + 2);
    std::uint16_t offset = aud_read_be16(body + 8);
    std::uint16_t count = aud_read_be16(body + 10);
    out->current = aud_read_be32(body + 12);
    out->next = aud_read_be32(body + 16);
    out->extra = 1;
    if (version > 0x0500) {
        if (size < 22)
            return AUD_ERR_INVALIDDATA;
        out->extra = aud_read_be16(body + 20);
    }
    if (offset == 0 || count == 0 || offset % 4 != 0)
        return AUD_SUCCESS;
    if (offset + 4u * count > size)
        return AUD_ERR_INVALIDDATA;
    std::size_t kept = std::min<std::size_t>(count, type == 0x84 ? 5 : std::size(out->list));
    for (std::size_t i = 0; i < kept; ++i)
        out->list[i] = aud_read_be32(body + offset + 4 * i);
    out->listCount = static_cast<std::uint16_t>(kept);
    return AUD_SUCCESS;
}

} // namespace dante
