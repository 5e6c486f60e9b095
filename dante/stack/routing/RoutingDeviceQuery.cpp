#include "dante/stack/protocol/ArcpMessage.h"
#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/protocol/ArcpReader.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/support/Text.h"

#include <cstring>
#include <new>

// The capability query of a routing device, its component updates and the dispatch of
// responses to their handlers.
namespace dante {

namespace {

enum : unsigned {
    kStepAvailability = 0x1,
    kStepNames = 0x2,
};

// Request codes: which exchange a request carries.
enum : std::uint32_t {
    kCodeCapabilities = 1,
    kCodeComponent = 0x100, // plus the component index
};

constexpr std::uint16_t kProperties16[] = { 0x0201, 0x0210, 0x0310, 0x0311, 0x0303, 0x00F0, 0x0022 };
constexpr std::uint16_t kProperties32[] = { 0x8204, 0x8205, 0x8301, 0x8302, 0x8306, 0x8304, 0x8060 };
constexpr std::uint16_t kPropertyText = 0x8021;
// The ids a properties query asks for, in the order the device expects them.
constexpr std::uint16_t kPropertyQuery[] = { 0x0201, 0x8204, 0x8205, 0x0210, 0x0211, 0x8301, 0x8302, 0x8306, 0x0310,
    0x0311, 0x0303, 0x8021, 0x00F0, 0x8060, 0x0022 };

aud_error_t sendOnRequest(dr_device* device, dr_request* request, std::uint16_t opcode)
{
    dr_packet* packet = dr_devices_get_request_packet(device->devices, request);
    if (!dr_build_request(packet, dr_request_version(device->version), 0, opcode))
        return AUD_ERR_NOBUFS;
    return dr_device_send_request(device, request);
}

bool isNotSupported(std::uint16_t result)
{
    return (result >= 0x30 && result <= 0x3F) || (result & 0x0F00);
}

void setStale(dr_device* device, int component, std::uint32_t value)
{
    bool changed = (device->stale[component] != 0) != (value != 0);
    device->stale[component] = value;
    if (changed)
        dr_device_raise_changes(device, DR_CHANGE_STALE);
}

void updateFriendlyFlag(dr_device* device)
{
    bool differs = device->friendlyName[0] && std::strcmp(device->friendlyName, device->defaultName) != 0;
    std::uint16_t flags = static_cast<std::uint16_t>((device->deviceFlags & ~1u) | (differs ? 1u : 0u));
    if (flags == device->deviceFlags)
        return;
    device->deviceFlags = flags;
    dr_device_raise_changes(device, DR_CHANGE_FLAGS | DR_CHANGE_NAMES);
}

void nextStep(dr_device* device, dr_request* request)
{
    if (device->querySteps & kStepAvailability) {
        device->querySteps &= ~kStepAvailability;
        aud_error_t result = sendOnRequest(device, request, DR_OP_PROPERTY_AVAILABILITY);
        if (result != AUD_SUCCESS)
            dr_device_fail_request(device, request, result, "QueryCapabilities: Error sending PROP_AVAIL query");
        return;
    }
    if (device->querySteps & kStepNames) {
        device->querySteps &= ~kStepNames;
        std::uint16_t opcode = (device->capabilities.flags & 0x100) ? DR_OP_DEVICE_NAMES_EXTENDED : DR_OP_DEVICE_NAMES;
        aud_error_t result = sendOnRequest(device, request, opcode);
        if (result != AUD_SUCCESS)
            dr_device_fail_request(device, request, result, "QueryCapabilities: Error sending NAMES query");
        return;
    }
    if (device->state == DR_DEVICE_STATE_QUERYING)
        dr_device_set_state(device, DR_DEVICE_STATE_ACTIVE, AUD_SUCCESS, nullptr);
    dr_devices_complete_request(device->devices, request, AUD_SUCCESS);
}

dr_capabilities capabilitiesOf(const dr_device_info& info)
{
    return { info.capabilities, info.interfaces, info.txChannels, info.rxChannels, info.txLabels, info.txFlows,
        info.rxFlows, info.maxTxFlowSlots, info.maxRxFlowSlots };
}

bool sameCapabilities(const dr_capabilities& a, const dr_capabilities& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool allocateChannels(dr_device* device)
{
    const dr_capabilities& caps = device->capabilities;
    device->txChannels.reset(new (std::nothrow) dr_txchannel[caps.txChannels] {});
    device->rxChannels.reset(new (std::nothrow) dr_rxchannel[caps.rxChannels] {});
    device->txLabels.reset(new (std::nothrow) dr_txlabel[caps.txLabels] {});
    if ((caps.txChannels && !device->txChannels) || (caps.rxChannels && !device->rxChannels)
        || (caps.txLabels && !device->txLabels))
        return false;
    for (std::uint16_t i = 0; i < caps.txLabels; ++i)
        device->txLabels[i] = { static_cast<std::uint16_t>(i + 1), 0, true, {} };
    for (std::uint16_t i = 0; i < caps.txChannels; ++i)
        device->txChannels[i] = { device, static_cast<std::uint16_t>(i + 1), true, 0, {}, {}, DR_VALUE_NONE };
    for (std::uint16_t i = 0; i < caps.rxChannels; ++i) {
        device->rxChannels[i] = {};
        device->rxChannels[i].device = device;
        device->rxChannels[i].id = static_cast<std::uint16_t>(i + 1);
        device->rxChannels[i].stale = true;
        device->rxChannels[i].latency = DR_VALUE_NONE;
    }
    return true;
}

std::uint16_t deviceFlagsOf(const dr_device* device, const dr_device_info& info, bool* keepNames)
{
    *keepNames = true;
    if (device->version < 0x2703)
        return (info.txChannels == 0 && info.rxChannels == 0) ? 2 : 0;
    std::uint16_t flags = 0;
    if (info.nameFlags & 0x20000) {
        flags = (info.nameFlags & 0x10000) ? 3 : 1;
    } else {
        flags = (info.nameFlags & 0x10000) ? 2 : 0;
        *keepNames = false;
    }
    if (info.nameFlags & 0x2)
        flags |= 4;
    return flags;
}

void handleDeviceInfo(dr_device* device, dr_request* request, dr_message message)
{
    std::uint16_t result = dr_message_result(message);
    if ((result == 15 || result == 0x601) && dr_message_length(message) == DR_HEADER_SIZE) {
        device->capabilities = {};
        device->deviceFlags = 2;
        device->querySteps = 0;
        if (device->state == DR_DEVICE_STATE_QUERYING)
            allocateChannels(device);
        nextStep(device, request);
        return;
    }
    dr_device_info info {};
    if (dr_read_device_info(dr_device_get_env(device), message, &info) != AUD_SUCCESS) {
        dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
        return;
    }
    bool keepNames = true;
    std::uint16_t flags = deviceFlagsOf(device, info, &keepNames);
    dr_capabilities caps = capabilitiesOf(info);
    if (device->state == DR_DEVICE_STATE_QUERYING) {
        device->capabilities = caps;
        if (!allocateChannels(device)) {
            dr_device_fail_request(device, request, AUD_ERR_NOMEMORY, "Querying capabilities");
            return;
        }
    } else if (device->state == DR_DEVICE_STATE_ACTIVE) {
        if (!sameCapabilities(caps, device->capabilities)) {
            dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "Querying capabilities");
            return;
        }
    } else {
        dr_device_fail_request(device, request, AUD_ERR_INVALIDSTATE, "Querying capabilities");
        return;
    }
    if (!keepNames) {
        device->querySteps &= ~kStepNames;
        aud_strlcpy(device->defaultName, device->friendlyName, sizeof device->defaultName);
    }
    if (flags != device->deviceFlags) {
        device->deviceFlags = flags;
        dr_device_raise_changes(device, DR_CHANGE_FLAGS);
    }
    for (int component = 0; component < DR_COMPONENT_COUNT; ++component)
        dr_device_mark_component_stale(device, component, true);
    nextStep(device, request);
}

void handleAvailability(dr_device* device, dr_request* request, dr_message message)
{
    std::uint16_t readable = 0;
    std::uint16_t writable = 0;
    if (dr_read_property_availability(dr_device_get_env(device), message, &readable, &writable) != AUD_SUCCESS) {
        dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
        return;
    }
    if (device->state != DR_DEVICE_STATE_QUERYING
        && (readable != device->readableProperties || writable != device->writableProperties)) {
        dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "QueryCapabilities: Error updating PROP_AVAIL");
        return;
    }
    device->readableProperties = readable;
    device->writableProperties = writable;
    nextStep(device, request);
}

void handleNames(dr_device* device, dr_request* request, dr_message message)
{
    if (isNotSupported(dr_message_result(message))) {
        aud_strlcpy(device->defaultName, device->friendlyName, sizeof device->defaultName);
        nextStep(device, request);
        return;
    }
    dr_device_names names {};
    if (dr_read_device_names(dr_device_get_env(device), message, &names) != AUD_SUCCESS) {
        dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
        return;
    }
    if (dr_message_opcode(message) == DR_OP_DEVICE_NAMES) {
        aud_strlcpy(device->defaultName, names.deviceName, sizeof device->defaultName);
    } else {
        aud_strlcpy(device->defaultName, names.defaultName ? names.defaultName : "", sizeof device->defaultName);
        const char* second = names.secondName ? names.secondName : device->defaultName;
        aud_strlcpy(device->secondName, second, sizeof device->secondName);
        const char* friendly = names.friendlyName ? names.friendlyName : "";
        aud_strlcpy(device->friendlyName, std::strcmp(friendly, device->defaultName) ? friendly : "",
            sizeof device->friendlyName);
        device->routerVersion[0] = static_cast<std::uint8_t>(names.versionBytes >> 24);
        device->routerVersion[1] = static_cast<std::uint8_t>(names.versionBytes >> 16);
        device->routerVersion[2] = static_cast<std::uint8_t>(names.versionBytes >> 8);
        if (names.arcpVersion)
            device->version = names.arcpVersion;
    }
    dr_device_raise_changes(device, DR_CHANGE_NAMES);
    updateFriendlyFlag(device);
    nextStep(device, request);
}

void finishProperties(dr_device* device, dr_request* request)
{
    setStale(device, DR_COMPONENT_PROPERTIES, 0);
    dr_devices_complete_request(device->devices, request, AUD_SUCCESS);
}

void handleProperties(dr_device* device, dr_request* request, dr_message message)
{
    std::uint32_t values[DR_PROPERTY_COUNT] {};
    char text[DR_PROPERTY_TEXT_SIZE] {};
    if (!isNotSupported(dr_message_result(message))) {
        std::uint8_t count = dr_message_record_count(message);
        for (std::size_t i = 0; i < count; ++i) {
            dr_property property {};
            if (dr_read_property(dr_device_get_env(device), message, i, &property) != AUD_SUCCESS) {
                dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
                return;
            }
            if (property.id == kPropertyText) {
                aud_strlcpy(text, property.text ? property.text : "", sizeof text);
                continue;
            }
            for (std::size_t k = 0; k < std::size(kProperties16); ++k) {
                if (property.id == kProperties16[k])
                    values[k] = property.value & 0xFFFF;
                if (property.id == kProperties32[k])
                    values[std::size(kProperties16) + k] = property.value;
            }
        }
    }
    if (std::memcmp(values, device->properties, sizeof values) || std::strcmp(text, device->propertyText)) {
        std::memcpy(device->properties, values, sizeof values);
        aud_strlcpy(device->propertyText, text, sizeof device->propertyText);
        dr_device_raise_changes(device, DR_CHANGE_PROPERTIES);
    }
    if (device->version < 0x2600) {
        finishProperties(device, request);
        return;
    }
    aud_error_t result = sendOnRequest(device, request, DR_OP_DEVICE_VALUES);
    if (result != AUD_SUCCESS)
        dr_devices_complete_request(device->devices, request, result);
}

void handleDeviceValues(dr_device* device, dr_request* request, dr_message message)
{
    std::uint16_t values[2] {};
    if (!isNotSupported(dr_message_result(message))
        && dr_read_device_values(dr_device_get_env(device), message, &values[0], &values[1]) != AUD_SUCCESS) {
        dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
        return;
    }
    if (values[0] != device->deviceValues[0] || values[1] != device->deviceValues[1]) {
        device->deviceValues[0] = values[0];
        device->deviceValues[1] = values[1];
        dr_device_raise_changes(device, DR_CHANGE_PROPERTIES);
    }
    finishProperties(device, request);
}

void handleSuccess(dr_device* device, dr_request* request, dr_message message)
{
    switch (dr_message_opcode(message)) {
    case DR_OP_DEVICE_INFO:
        return handleDeviceInfo(device, request, message);
    case DR_OP_PROPERTY_AVAILABILITY:
        return handleAvailability(device, request, message);
    case DR_OP_DEVICE_NAMES:
    case DR_OP_DEVICE_NAMES_EXTENDED:
        return handleNames(device, request, message);
    case DR_OP_PROPERTIES:
        return handleProperties(device, request, message);
    case DR_OP_DEVICE_VALUES:
        return handleDeviceValues(device, request, message);
    case DR_OP_TX_CHANNELS:
        return dr_device_handle_tx_channels(device, request, message);
    case DR_OP_TX_CHANNEL_VALUES:
        return dr_device_handle_tx_channel_values(device, request, message);
    case DR_OP_RX_CHANNELS:
        return dr_device_handle_rx_channels(device, request, message);
    case DR_OP_TX_LABELS:
        return dr_device_handle_tx_labels(device, request, message);
    case DR_OP_TX_FLOWS:
        return dr_device_handle_tx_flows(device, request, message);
    case DR_OP_RX_FLOWS:
        return dr_device_handle_rx_flows(device, request, message);
    default:
        dr_devices_complete_request(device->devices, request, AUD_SUCCESS);
    }
}

void dispatch(dr_device* device, dr_request* request, dr_message message)
{
    std::uint16_t result = dr_message_result(message);
    std::uint16_t opcode = dr_message_opcode(message);
    if (dr_result_is_success(result))
        return handleSuccess(device, request, message);
    if (opcode == DR_OP_DEVICE_INFO && (result == 15 || result == 0x601) && dr_message_length(message) == DR_HEADER_SIZE)
        return handleDeviceInfo(device, request, message);
    bool tolerant = opcode == DR_OP_DEVICE_NAMES || opcode == DR_OP_DEVICE_NAMES_EXTENDED || opcode == DR_OP_PROPERTIES
        || opcode == DR_OP_DEVICE_VALUES;
    if (tolerant && isNotSupported(result))
        return handleSuccess(device, request, message);
    if (opcode == DR_OP_PROPERTY_AVAILABILITY) {
        dr_device_fail_request(device, request, dr_result_to_error(result), "QueryCapabilities: Error handling PROP_AVAIL");
        return;
    }
    dr_devices_complete_request(device->devices, request, dr_result_to_error(result));
}

bool comesFromKnownPort(const dr_device* device, const aud_sockaddr_in* from)
{
    for (std::size_t i = 0; i < device->addressCount; ++i) {
        const dr_address_slot& slot = device->addresses[i];
        if (slot.valid && slot.address.sin_port == from->sin_port)
            return true;
    }
    return false;
}

aud_error_t startComponentQuery(dr_device* device, dr_request* request, int component)
{
    dr_packet* packet = dr_devices_get_request_packet(device->devices, request);
    std::uint16_t version = dr_request_version(device->version);
    std::uint16_t first = 0;
    switch (component) {
    case DR_COMPONENT_TX_CHANNELS:
    case DR_COMPONENT_RX_CHANNELS: {
        dr_device_first_stale_channel(device, component, &first);
        std::uint16_t opcode = component == DR_COMPONENT_TX_CHANNELS ? DR_OP_TX_CHANNELS : DR_OP_RX_CHANNELS;
        std::uint16_t count = component == DR_COMPONENT_TX_CHANNELS ? device->capabilities.txChannels
                                                                    : device->capabilities.rxChannels;
        if (!dr_packet_write_header(packet, version, 0, opcode) || !dr_packet_start_list(packet)
            || !dr_packet_append_range(packet, first, count))
            return AUD_ERR_NOBUFS;
        break;
    }
    case DR_COMPONENT_TX_LABELS:
        if (!dr_device_build_label_query(device, packet))
            return AUD_ERR_NOBUFS;
        break;
    case DR_COMPONENT_TX_FLOWS:
        return dr_device_start_tx_flow_query(device, request);
    case DR_COMPONENT_RX_FLOWS:
        return dr_device_start_rx_flow_query(device, request);
    case DR_COMPONENT_PROPERTIES:
        if (!dr_build_properties_query(packet, version, 0, kPropertyQuery, std::size(kPropertyQuery)))
            return AUD_ERR_NOBUFS;
        break;
    default:
        return AUD_ERR_NOTSUPPORTED;
    }
    return dr_device_send_request(device, request);
}

bool hasStaleEntries(const dr_device* device, int component)
{
    std::uint16_t first = 0;
    if (component == DR_COMPONENT_TX_CHANNELS || component == DR_COMPONENT_RX_CHANNELS)
        return dr_device_first_stale_channel(device, component, &first);
    if (component == DR_COMPONENT_TX_LABELS)
        return dr_device_first_stale_label(device, &first);
    return device->stale[component] != 0;
}

} // namespace

aud_error_t dr_device_query_capabilities(dr_device* device, dr_request_callback callback, dr_request** out)
{
    if (!device || !out)
        return AUD_ERR_INVALIDPARAMETER;
    if (device->state < DR_DEVICE_STATE_RESOLVED)
        return AUD_ERR_INVALIDSTATE;
    dr_request* request = nullptr;
    aud_error_t result = dr_devices_allocate_request(device->devices, device, callback, &request);
    if (result != AUD_SUCCESS)
        return result;
    dr_devices_set_request_code(device->devices, request, kCodeCapabilities);
    result = sendOnRequest(device, request, DR_OP_DEVICE_INFO);
    if (result != AUD_SUCCESS) {
        dr_devices_cancel_request(device->devices, request);
        return result;
    }
    device->querySteps = kStepAvailability | kStepNames;
    if (device->state == DR_DEVICE_STATE_RESOLVED)
        dr_device_set_state(device, DR_DEVICE_STATE_QUERYING, AUD_SUCCESS, nullptr);
    *out = request;
    return AUD_SUCCESS;
}

aud_error_t dr_device_update_component(dr_device* device, dr_request_callback callback, dr_request** out,
    int component)
{
    if (!device || !out)
        return AUD_ERR_INVALIDPARAMETER;
    if (device->state != DR_DEVICE_STATE_ACTIVE)
        return AUD_ERR_INVALIDSTATE;
    if (component < 0 || component >= DR_COMPONENT_COUNT)
        return AUD_ERR_INVALIDPARAMETER;
    *out = nullptr;
    if (!hasStaleEntries(device, component)) {
        setStale(device, component, 0);
        return AUD_SUCCESS;
    }
    dr_request* request = nullptr;
    aud_error_t result = dr_devices_allocate_request(device->devices, device, callback, &request);
    if (result != AUD_SUCCESS)
        return result;
    dr_devices_set_request_code(device->devices, request, kCodeComponent + static_cast<std::uint32_t>(component));
    result = startComponentQuery(device, request, component);
    if (result != AUD_SUCCESS) {
        dr_devices_cancel_request(device->devices, request);
        return result;
    }
    *out = request;
    return AUD_SUCCESS;
}

void dr_device_mark_component_stale(dr_device* device, int component, bool entries)
{
    setStale(device, component, 1);
    if (!entries)
        return;
    if (component == DR_COMPONENT_TX_CHANNELS) {
        for (std::uint16_t i = 0; i < device->capabilities.txChannels; ++i)
            device->txChannels[i].stale = true;
    }
    if (component == DR_COMPONENT_RX_CHANNELS) {
        for (std::uint16_t i = 0; i < device->capabilities.rxChannels; ++i)
            device->rxChannels[i].stale = true;
    }
    if (component == DR_COMPONENT_TX_LABELS) {
        for (std::uint16_t i = 0; i < device->capabilities.txLabels; ++i)
            device->txLabels[i].stale = true;
    }
}

bool dr_device_is_component_stale(const dr_device* device, int component)
{
    return component >= 0 && component < DR_COMPONENT_COUNT && device->stale[component];
}

void dr_device_handle_domain_response(dr_device* device, dr_request* request, const std::uint8_t* data,
    std::size_t size)
{
    dr_device_begin_dispatch(device);
    if (!device->viaDomain) {
        aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_WARNING, "%s: Message not requested via DDM!\n", __func__);
        dr_devices_complete_request(device->devices, request, AUD_ERR_ADDRNOTAVAIL);
        dr_device_set_state(device, DR_DEVICE_STATE_ERROR, AUD_ERR_INVALIDDATA, "Device domain address not set");
    } else {
        dispatch(device, request, dr_message { data, size });
    }
    dr_device_end_dispatch(device);
}

void dr_device_handle_socket_response(dr_device* device, dr_request* request, const std::uint8_t* data,
    std::size_t size, const aud_sockaddr_in* from)
{
    dr_device_begin_dispatch(device);
    if (!comesFromKnownPort(device, from)) {
        aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_WARNING,
            "%s: Message source port does not match any known addresses!\n", __func__);
        dr_devices_complete_request(device->devices, request, AUD_ERR_ADDRNOTAVAIL);
        dr_device_set_state(device, DR_DEVICE_STATE_ERROR, AUD_ERR_INVALIDDATA, "Invalid source port in recved message");
    } else {
        dispatch(device, request, dr_message { data, size });
    }
    dr_device_end_dispatch(device);
}

} // namespace dante
