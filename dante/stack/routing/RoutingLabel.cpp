/*
 * Refreshes a device's transmit labels, which are further names for its transmit channels, and
 * finds channels by name or label. The per-label stale flag drives the refresh: a query lists the
 * stale labels, an answer settles them and clears their flags, and whatever is still stale after a
 * partial answer goes into the next query on the same request. The request's packet doubles as the
 * record of what was asked, so it must stay intact until an answer has been settled.
 */
#include "dante/stack/routing/RoutingLabel.h"

#include "dante/stack/support/Bytes.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/support/Text.h"

#include <cstring>

namespace dante {

namespace {

// Whether id lies in one of the request's ranges ((0, id) for a single id).
bool requested(const dr_packet* packet, std::uint16_t id)
{
    std::uint8_t count = packet->data[DR_OFFSET_RECORD_COUNT];
    for (std::uint8_t i = 0; i < count; ++i) {
        const std::uint8_t* range = packet->data + DR_RECORDS_START + i * 4;
        std::uint16_t last = aud_read_be16(range + 2);
        std::uint16_t first = aud_read_be16(range);
        // A zero first id narrows the range to its last id: (0, 7) matches only 7, while (3, 5)
        // matches 3, 4 and 5.
        if (id >= (first ? first : last) && id <= last)
            return true;
    }
    return false;
}

// Compares before overwriting, so the result tells whether the channel or name differs; clearing
// the stale flag alone does not count as a change. A null name is stored as empty.
bool take(dr_txlabel& label, std::uint16_t channel, const char* name)
{
    const char* text = name ? name : "";
    bool changed = label.channel != channel || std::strcmp(label.name, text) != 0;
    label.channel = channel;
    aud_strlcpy(label.name, text, sizeof label.name);
    label.stale = false;
    return changed;
}

void finish(dr_device* device, dr_request* request)
{
    if (device->stale[DR_COMPONENT_TX_LABELS]) {
        device->stale[DR_COMPONENT_TX_LABELS] = 0;
        dr_device_raise_changes(device, DR_CHANGE_STALE);
    }
    dr_device_raise_changes(device, DR_CHANGE_TX_LABELS);
    dr_devices_complete_request(device->devices, request, AUD_SUCCESS);
}

} // namespace

// Ids start at 1, so id 1 is entry 0. Null is also returned while the device has no label table.
dr_txlabel* dr_device_txlabel(dr_device* device, std::uint16_t id)
{
    if (!device || !device->txLabels || id == 0 || id > device->capabilities.txLabels)
        return nullptr;
    return &device->txLabels[id - 1];
}

// Leaves *id untouched when no label is stale. The label table must exist if the device's label
// count is not 0.
bool dr_device_first_stale_label(const dr_device* device, std::uint16_t* id)
{
    for (std::uint16_t i = 0; i < device->capabilities.txLabels; ++i) {
        if (device->txLabels[i].stale)
            return *id = static_cast<std::uint16_t>(i + 1), true;
    }
    return false;
}

bool dr_device_build_label_query(dr_device* device, dr_packet* packet)
{
    if (!dr_packet_write_header(packet, dr_request_version(device->version), 0, DR_OP_TX_LABELS)
        || !dr_packet_start_list(packet))
        return false;
    // A label that cannot be added fails the whole build and leaves the packet half written, so
    // the packet must not be sent after false.
    for (std::uint16_t i = 0; i < device->capabilities.txLabels; ++i) {
        if (device->txLabels[i].stale && !dr_packet_append_range_id(packet, static_cast<std::uint16_t>(i + 1)))
            return false;
    }
    return true;
}

// The request's labels and the response's records are walked together: a label with a
// record takes it, one without is emptied. After "more records" only the labels up to the
// last record are settled; the rest are asked again.
void dr_device_handle_tx_labels(dr_device* device, dr_request* request, dr_message message)
{
    dr_packet* packet = dr_devices_get_request_packet(device->devices, request);
    std::uint8_t count = dr_message_record_count(message);
    bool more = dr_result_has_more(dr_message_result(message));
    if (more && count == 0) {
        // More to come but nothing given: asking again would never end.
        dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
        return;
    }
    // A final answer settles every label. A partial one settles up to its highest record: if 1 to
    // 40 were asked and records 3 and 17 came back with more to follow, 1 to 17 are settled and 18
    // to 40 remain stale.
    std::uint16_t settledUpTo = more ? 0 : device->capabilities.txLabels;
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        dr_tx_label record {};
        if (dr_read_tx_label(device->devices->env, message, i, &record) != AUD_SUCCESS) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
            return;
        }
        dr_txlabel* label = dr_device_txlabel(device, record.id);
        if (!label) {
            dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "TxLabelQuery: invalid ID in response");
            return;
        }
        if (record.name && !dr_name_is_valid(record.name, false)) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDPARAMETER);
            return;
        }
        changed |= take(*label, record.channel, record.name);
        if (more && record.id > settledUpTo)
            settledUpTo = record.id;
    }
    for (std::uint16_t id = 1; id <= settledUpTo; ++id) {
        dr_txlabel& label = device->txLabels[id - 1];
        // Labels that had a record are no longer stale, so only those asked for and left out are
        // emptied. A label that is stale but was not in this query keeps its content.
        if (label.stale && requested(packet, id))
            changed |= take(label, 0, nullptr);
    }
    if (changed)
        dr_device_raise_changes(device, DR_CHANGE_TX_LABELS);
    std::uint16_t first = 0;
    if (!more || !dr_device_first_stale_label(device, &first))
        return finish(device, request);
    // Building the next query overwrites the ranges that requested() reads, so it has to follow
    // the settling loop.
    aud_error_t result = dr_device_build_label_query(device, packet) ? dr_device_send_request(device, request)
                                                                     : AUD_ERR_NOBUFS;
    if (result != AUD_SUCCESS)
        dr_devices_complete_request(device->devices, request, result);
}

// Returns the number of matching labels even when it exceeds capacity: with 5 matches and room for
// 3, out gets the first 3 and the result is 5. The pointers lead into the device's own label
// table.
std::size_t dr_txchannel_labels(const dr_txchannel* channel, const dr_txlabel** out, std::size_t capacity)
{
    const dr_device* device = channel->device;
    std::size_t found = 0;
    for (std::uint16_t i = 0; device->txLabels && i < device->capabilities.txLabels; ++i) {
        const dr_txlabel& label = device->txLabels[i];
        if (label.channel != channel->id)
            continue;
        if (found < capacity)
            out[found] = &label;
        found++;
    }
    return found;
}

dr_txchannel* dr_device_txchannel_by_name(dr_device* device, const char* name, unsigned options)
{
    if (!device || !name || device->state != DR_DEVICE_STATE_ACTIVE)
        return nullptr;
    // With both options set, a channel name wins over a label. Channel names must match exactly,
    // while labels match regardless of case.
    if (options & DR_FIND_BY_CHANNEL_NAME) {
        for (std::uint16_t i = 0; i < device->capabilities.txChannels; ++i) {
            if (std::strcmp(device->txChannels[i].name, name) == 0)
                return &device->txChannels[i];
        }
    }
    if (options & DR_FIND_BY_LABEL) {
        for (std::uint16_t i = 0; i < device->capabilities.txLabels; ++i) {
            const dr_txlabel& label = device->txLabels[i];
            // An emptied label has channel 0 and is passed over, so an empty search name cannot
            // match it.
            if (label.channel && aud_strcasecmp(label.name, name) == 0)
                return dr_device_txchannel(device, label.channel);
        }
    }
    return nullptr;
}

} // namespace dante
