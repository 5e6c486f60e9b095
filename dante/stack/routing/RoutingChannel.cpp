/*
 * Keeps the stored transmit and receive channels of a device in step with its replies. Records are
 * checked, compared with the stored values and copied in, and a change is raised when something
 * differed. A long list is read page by page on the same request, each page starting at the first
 * channel still stale; a transmit refresh can end with a further query for channel values. Rename
 * and subscribe commands leave the stored name and subscription alone: they mark the channel
 * stale, and a later channel reply brings the new values.
 */
#include "dante/stack/routing/RoutingChannel.h"

#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/support/Format.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/support/Text.h"

#include <cstring>

namespace dante {

namespace {

// Null counts as empty text. Only the characters the buffer can hold are compared: with size 4,
// "abcd" is stored as "abc", and the same value then compares equal instead of looking new in
// every reply.
bool copyChanged(char* target, const char* value, std::size_t size)
{
    const char* text = value ? value : "";
    if (std::strncmp(target, text, size - 1) == 0)
        return false;
    aud_strlcpy(target, text, size);
    return true;
}

// Raises the change only on the step from stale to fresh, so clearing twice notifies once.
void clearComponent(dr_device* device, int component)
{
    if (device->stale[component]) {
        device->stale[component] = 0;
        dr_device_raise_changes(device, DR_CHANGE_STALE);
    }
}

// Goes on from the first still-stale channel after a "more records" result, or ends the
// component's refresh.
void continueOrFinish(dr_device* device, dr_request* request, dr_message message, int component)
{
    std::uint16_t first = 0;
    // The handlers clear a channel's stale flag as they store it, so the first stale one is where
    // the next page starts: with 64 channels and 1 to 32 read, the range is 33 and 64. If none is
    // stale, the refresh ends whatever the result says, which keeps it from asking forever.
    bool more = dr_result_has_more(dr_message_result(message)) && dr_device_first_stale_channel(device, component, &first);
    std::uint16_t opcode = component == DR_COMPONENT_TX_CHANNELS ? DR_OP_TX_CHANNELS : DR_OP_RX_CHANNELS;
    std::uint16_t count = component == DR_COMPONENT_TX_CHANNELS ? device->capabilities.txChannels
                                                                : device->capabilities.rxChannels;
    // With this capability bit a transmit refresh has one more step, and the component stays stale
    // until dr_device_handle_tx_channel_values has stored the values.
    if (!more && component == DR_COMPONENT_TX_CHANNELS && (device->capabilities.flags & 0x200)) {
        opcode = DR_OP_TX_CHANNEL_VALUES;
        first = 1;
        count = 0;
        more = true;
    }
    if (!more) {
        clearComponent(device, component);
        dr_devices_complete_request(device->devices, request, AUD_SUCCESS);
        return;
    }
    // The same request carries the next page, so it is completed once, at the end of the refresh
    // or on an error. NOBUFS stands when the packet cannot be built.
    dr_packet* packet = dr_devices_get_request_packet(device->devices, request);
    aud_error_t result = AUD_ERR_NOBUFS;
    if (dr_packet_write_header(packet, dr_request_version(device->version), 0, opcode) && dr_packet_start_list(packet)
        && dr_packet_append_range(packet, first, count))
        result = dr_device_send_request(device, request);
    if (result != AUD_SUCCESS)
        dr_devices_complete_request(device->devices, request, result);
}

// Both names absent means no subscription; one without the other is refused. Mode bit 0, passed on
// for the device name, is also what dr_rxchannel_subscribe requires before it accepts "." as
// device.
bool subscriptionIsValid(const dr_rx_channel& record, std::uint8_t mode)
{
    if (!record.txChannel && !record.device)
        return true;
    if (!record.txChannel || !record.device || !dr_name_is_valid(record.txChannel, false))
        return false;
    return dr_name_is_valid(record.device, (mode & 1) != 0);
}

// Expects a record that passed subscriptionIsValid, so that the last branch means no subscription
// and not half of one. The comparisons come before the assignments, which would otherwise hide
// every difference.
bool takeRxChannel(dr_rxchannel& channel, const dr_rx_channel& record)
{
    bool changed = false;
    // Flag bit 3 becomes mode bit 0 and flag bit 10 becomes mode bit 2. Flags 0x438 give mode 5
    // and, from bits 4 and 5, status 3.
    std::uint8_t mode = static_cast<std::uint8_t>((((record.flags >> 3) & 1) | ((record.flags >> 10) << 2)) & 7);
    std::uint8_t status = static_cast<std::uint8_t>((record.flags >> 4) & 3);
    changed |= copyChanged(channel.name, record.name, sizeof channel.name);
    changed |= std::memcmp(&channel.format, &record.format, sizeof record.format) != 0;
    changed |= channel.mode != mode || channel.status != status || channel.latency != record.latency
        || channel.slots != record.slots || channel.activeSlots != record.activeSlots
        || channel.subscriptionStatus != record.subscriptionStatus;
    channel.format = record.format;
    channel.mode = mode;
    channel.status = status;
    channel.latency = record.latency;
    channel.slots = record.slots;
    channel.activeSlots = record.activeSlots;
    channel.subscriptionStatus = record.subscriptionStatus;
    channel.stale = false;
    if (record.txChannel && record.device) {
        if (std::strcmp(channel.txChannel, record.txChannel) || std::strcmp(channel.txDevice, record.device)) {
            aud_strlcpy(channel.txChannel, record.txChannel, sizeof channel.txChannel);
            aud_strlcpy(channel.txDevice, record.device, sizeof channel.txDevice);
            // Must follow both names, because dr_rxchannel_get_subscription looks at the joint
            // text alone.
            aud_snprintf(channel.joint, sizeof channel.joint, "%s@%s", channel.txChannel, channel.txDevice);
            changed = true;
        }
    } else if (channel.txChannel[0] || channel.txDevice[0]) {
        channel.txChannel[0] = channel.txDevice[0] = channel.joint[0] = '\0';
        changed = true;
    }
    return changed;
}

// The builder is a plain function pointer and gets its data through argument. It runs before this
// function returns, so argument may point to a local of the caller.
aud_error_t sendChannelCommand(dr_rxchannel* channel, dr_channel_callback callback, dr_request** out,
    aud_error_t (*build)(dr_packet*, std::uint16_t, const void*), const void* argument)
{
    dr_device* device = channel->device;
    dr_request* request = nullptr;
    aud_error_t result = dr_devices_allocate_request(device->devices, device, callback, &request);
    if (result != AUD_SUCCESS)
        return result;
    result = build(dr_devices_get_request_packet(device->devices, request), dr_request_version(device->version),
        argument);
    if (result == AUD_SUCCESS)
        result = dr_device_send_request(device, request);
    // A request that was not sent is cancelled and out is not written. The stale marks come only
    // after a successful send, so a failed command leaves the channel as it was.
    if (result != AUD_SUCCESS) {
        dr_devices_cancel_request(device->devices, request);
        return result;
    }
    channel->stale = true;
    dr_device_mark_component_stale(device, DR_COMPONENT_RX_CHANNELS, false);
    *out = request;
    return AUD_SUCCESS;
}

} // namespace

// Ids start at 1 and the array at 0, so id 1 is element 0. Null for id 0, an id above the device's
// count or a missing array, which lets the handlers check ids from a reply.
dr_txchannel* dr_device_txchannel(dr_device* device, std::uint16_t id)
{
    if (!device || id == 0 || id > device->capabilities.txChannels || !device->txChannels)
        return nullptr;
    return &device->txChannels[id - 1];
}

dr_rxchannel* dr_device_rxchannel(dr_device* device, std::uint16_t id)
{
    if (!device || id == 0 || id > device->capabilities.rxChannels || !device->rxChannels)
        return nullptr;
    return &device->rxChannels[id - 1];
}

// Finds the lowest stale id and leaves id untouched when there is none. The channel array must
// exist whenever its count is not 0.
bool dr_device_first_stale_channel(const dr_device* device, int component, std::uint16_t* id)
{
    if (component == DR_COMPONENT_TX_CHANNELS) {
        for (std::uint16_t i = 0; i < device->capabilities.txChannels; ++i) {
            if (device->txChannels[i].stale)
                return *id = static_cast<std::uint16_t>(i + 1), true;
        }
        return false;
    }
    for (std::uint16_t i = 0; i < device->capabilities.rxChannels; ++i) {
        if (device->rxChannels[i].stale)
            return *id = static_cast<std::uint16_t>(i + 1), true;
    }
    return false;
}

// Takes one page of transmit channels. A bad record ends the request with an error at once; no
// further page is asked for and the component's stale mark is not cleared.
void dr_device_handle_tx_channels(dr_device* device, dr_request* request, dr_message message)
{
    std::uint8_t count = dr_message_record_count(message);
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        dr_tx_channel record {};
        if (dr_read_tx_channel(dr_device_get_env(device), message, i, &record) != AUD_SUCCESS) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
            return;
        }
        dr_txchannel* channel = dr_device_txchannel(device, record.id);
        if (!channel) {
            dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "TxChannelQuery: invalid ID");
            return;
        }
        if (!record.name || !dr_name_is_valid(record.name, false)) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDPARAMETER);
            return;
        }
        // Flags 0x10A give mode 5 and, as bit 0x100 is set, keep the value already stored. Without
        // that bit the value becomes DR_VALUE_NONE.
        std::uint8_t mode = static_cast<std::uint8_t>((record.flags >> 1) & 7);
        std::uint16_t value = (record.flags & 0x100) ? channel->value : DR_VALUE_NONE;
        // copyChanged has to stand first: || stops at the first true operand, and behind another
        // test the name might not be copied.
        changed |= copyChanged(channel->name, record.name, sizeof channel->name) || channel->mode != mode
            || channel->value != value || std::memcmp(&channel->format, &record.format, sizeof record.format);
        channel->mode = mode;
        channel->value = value;
        channel->format = record.format;
        channel->stale = false;
    }
    if (changed)
        dr_device_raise_changes(device, DR_CHANGE_TX_CHANNELS);
    continueOrFinish(device, request, message, DR_COMPONENT_TX_CHANNELS);
}

void dr_device_handle_tx_channel_values(dr_device* device, dr_request* request, dr_message message)
{
    std::uint8_t count = dr_message_record_count(message);
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        dr_value_range range {};
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        if (dr_read_value_range(dr_device_get_env(device), message, i, &range) != AUD_SUCCESS) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
            return;
        }
        if (!dr_range_normalise(range.first, range.last, device->capabilities.txChannels, &first, &last))
            continue;
        // With last at 65535 the 16-bit id wraps to 0, and the test for 0 ends the loop. The range
        // must lie within 1 to txChannels, as the channel is used without a null check.
        for (std::uint16_t id = first; id <= last && id != 0; ++id) {
            dr_txchannel* channel = dr_device_txchannel(device, id);
            changed |= channel->value != range.value;
            channel->value = range.value;
        }
    }
    if (changed)
        dr_device_raise_changes(device, DR_CHANGE_TX_CHANNELS);
    clearComponent(device, DR_COMPONENT_TX_CHANNELS);
    dr_devices_complete_request(device->devices, request, AUD_SUCCESS);
}

void dr_device_handle_rx_channels(dr_device* device, dr_request* request, dr_message message)
{
    std::uint8_t count = dr_message_record_count(message);
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        dr_rx_channel record {};
        if (dr_read_rx_channel(dr_device_get_env(device), message, i, &record) != AUD_SUCCESS) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
            return;
        }
        dr_rxchannel* channel = dr_device_rxchannel(device, record.id);
        if (!channel) {
            dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "RxChannelQuery: invalid ID");
            return;
        }
        // Worked out as in takeRxChannel, because the subscription has to be checked before the
        // channel is changed. Unlike a transmit record, this one may lack a name, which then
        // empties the stored one.
        std::uint8_t mode = static_cast<std::uint8_t>((((record.flags >> 3) & 1) | ((record.flags >> 10) << 2)) & 7);
        if ((record.name && !dr_name_is_valid(record.name, false)) || !subscriptionIsValid(record, mode)) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDPARAMETER);
            return;
        }
        changed |= takeRxChannel(*channel, record);
    }
    if (changed)
        dr_device_raise_changes(device, DR_CHANGE_RX_CHANNELS);
    continueOrFinish(device, request, message, DR_COMPONENT_RX_CHANNELS);
}

// A null name asks for the default one and skips the name check. An id of 0 addresses no channel
// and gives INVALIDSTATE.
aud_error_t dr_rxchannel_set_name(dr_rxchannel* channel, dr_channel_callback callback, dr_request** out,
    const char* name)
{
    if (!channel || !out)
        return AUD_ERR_INVALIDPARAMETER;
    if (name && !dr_name_is_valid(name, false))
        return AUD_ERR_INVALIDPARAMETER;
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    if (name)
        aud_env_log(dr_device_get_env(channel->device), AUD_LOGLEVEL_INFO, "%s: renaming %d to %s\n", __func__, channel->id, name);
    else
        aud_env_log(dr_device_get_env(channel->device), AUD_LOGLEVEL_INFO, "%s: renaming %d to default value\n", __func__,
            channel->id);
    dr_rename_entry entry { channel->id, name };
    return sendChannelCommand(
        channel, callback, out,
        [](dr_packet* packet, std::uint16_t version, const void* argument) {
            return dr_build_rx_rename(packet, version, 0, static_cast<const dr_rename_entry*>(argument), 1);
        },
        &entry);
}

// A null txChannel unsubscribes, and device is then ignored.
aud_error_t dr_rxchannel_subscribe(dr_rxchannel* channel, dr_channel_callback callback, dr_request** out,
    const char* device, const char* txChannel)
{
    if (!channel || !out)
        return AUD_ERR_INVALIDPARAMETER;
    if (channel->id == 0)
        return AUD_ERR_INVALIDSTATE;
    aud_env* env = dr_device_get_env(channel->device);
    aud_error_t result;
    if (txChannel) {
        // Comes before the name check, so "." on a channel without mode bit 0 answers
        // NOTSUPPORTED. A null device passes over this test and is refused by the next.
        if (device && std::strcmp(device, ".") == 0 && !(channel->mode & 1))
            return AUD_ERR_NOTSUPPORTED;
        if (!device || !dr_name_is_valid(device, true) || !dr_name_is_valid(txChannel, false))
            return AUD_ERR_INVALIDPARAMETER;
        aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: subscribing %d to %s@%s\n", __func__, channel->id, txChannel, device);
        dr_subscribe_entry entry { channel->id, txChannel, device };
        result = sendChannelCommand(
            channel, callback, out,
            [](dr_packet* packet, std::uint16_t version, const void* argument) {
                return dr_build_rx_subscribe(packet, version, 0, static_cast<const dr_subscribe_entry*>(argument), 1);
            },
            &entry);
    } else {
        aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: unsubscribing %d\n", __func__, channel->id);
        result = sendChannelCommand(
            channel, callback, out,
            [](dr_packet* packet, std::uint16_t version, const void* argument) -> aud_error_t {
                return dr_build_rx_unsubscribe(packet, version, 0, static_cast<const std::uint16_t*>(argument), 1)
                    ? AUD_SUCCESS
                    : AUD_ERR_NOBUFS;
            },
            &channel->id);
    }
    // A new subscription can change the receive flows too, so they are marked stale as well, but
    // only once the command is sent.
    if (result == AUD_SUCCESS)
        dr_device_mark_component_stale(channel->device, DR_COMPONENT_RX_FLOWS, true);
    return result;
}

// Null for a null channel or no subscription. The text, such as "Mic@Stage", belongs to the
// channel and a later reply may rewrite it, so a caller that keeps it must copy it.
const char* dr_rxchannel_get_subscription(const dr_rxchannel* channel)
{
    return channel && channel->joint[0] ? channel->joint : nullptr;
}

} // namespace dante
