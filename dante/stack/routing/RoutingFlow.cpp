/*
 * Refreshes a device's tables of transmit and receive flows from the answers it sends. A start
 * function empties the table and queries from id 1; each answer then passes through handleFlows,
 * which stores its records and, while the device reports more, sends the same request again from
 * the next id. One template serves both directions, with an answer type supplying the reader, the
 * add step and the constants. The tables and the channels' flow fields belong to the device and
 * are only partly filled between answers.
 */
#include "dante/stack/routing/RoutingFlow.h"

#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/support/Format.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/support/Text.h"

#include <cstdio>
#include <new>

namespace dante {

namespace {

// Rewrites the request's own packet, so one request entry carries every round of a query. The
// range gives only a starting id, with 0 as its end: first 1 asks for every flow, first 6
// continues after flow 5.
aud_error_t sendFlowQuery(dr_device* device, dr_request* request, std::uint16_t opcode, std::uint16_t first)
{
    dr_packet* packet = dr_devices_get_request_packet(device->devices, request);
    if (!dr_packet_write_header(packet, dr_request_version(device->version), 0, opcode) || !dr_packet_start_list(packet)
        || !dr_packet_append_range(packet, first, 0))
        return AUD_ERR_NOBUFS;
    return dr_device_send_request(device, request);
}

// The offset word of record index; false past the records.
bool recordOffset(dr_message message, std::size_t index, std::uint16_t* offset)
{
    const std::uint8_t* record = dr_record(message, index, 2);
    if (!record)
        return false;
    *offset = aud_read_be16(record);
    return true;
}

// An interface without an IPv4 address gets an empty entry instead of being skipped, so an index
// into the result remains the interface number.
std::vector<dr_address> addressesOf(const dr_address* addresses, std::uint16_t count)
{
    std::vector<dr_address> out;
    for (std::uint16_t i = 0; i < count && i < DR_FLOW_MAX_INTERFACES; ++i)
        out.push_back(addresses[i].family == 2 ? addresses[i] : dr_address {});
    return out;
}

// Multicast needs its protocol information; any other kind from 2 up is other.
std::uint8_t protocolKind(std::uint16_t protocol, const dr_protocol_info& info)
{
    // Protocols 0 and 1 are unicast. Protocol 3 is multicast only with its information present;
    // without it, it becomes other, as do 2 and 4.
    if (protocol < 2)
        return DR_FLOW_PROTOCOL_UNICAST;
    return protocol == 3 && info.present ? DR_FLOW_PROTOCOL_MULTICAST : DR_FLOW_PROTOCOL_OTHER;
}

// Searches by id first, so an id reported twice updates its entry instead of adding a second one.
// The returned pointer lasts only until the table next grows or is cleared.
template<typename Flow>
Flow* findOrAppend(std::vector<Flow>& table, std::uint16_t id, std::size_t firstCapacity)
{
    for (Flow& flow : table) {
        if (flow.id == id)
            return &flow;
    }
    try {
        // Reserving ahead keeps push_back from reallocating: starting at 8, the capacity goes 8,
        // 16, 32. A failed reservation leaves the entries as they were, and the caller gets null.
        if (table.capacity() == 0)
            table.reserve(firstCapacity);
        else if (table.size() == table.capacity())
            table.reserve(table.capacity() * 2);
        table.push_back(Flow {});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    table.back().id = id;
    return &table.back();
}

// Adds or updates one transmit flow; false after putting the device into ERROR.
bool addTxFlow(dr_device* device, dr_request* request, const dr_tx_flow& record)
{
    // The limits are checked before the table is touched, so a refused record adds no entry. The
    // slot count must respect both the device's announced maximum and the fixed DR_FLOW_MAX_SLOTS.
    if (record.slotCount > device->capabilities.maxTxFlowSlots || record.slotCount > DR_FLOW_MAX_SLOTS) {
        dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "AddTxFlow: NumSlots > MaxSlots");
        return false;
    }
    if (record.interfaceCount > device->capabilities.interfaces) {
        dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "AddTxFlow: NumInterfaces > MaxInterfaces");
        return false;
    }
    dr_txflow* flow = findOrAppend(device->txFlows, record.id, 8);
    if (!flow) {
        dr_device_fail_request(device, request, AUD_ERR_NOMEMORY, "AddTxFlow: No Memory");
        return false;
    }
    flow->flags = record.flags;
    flow->rate = record.rate;
    flow->encoding = record.encoding;
    const dr_flow_info& info = record.info;
    // Older devices, and newer ones that send no name, get the id in decimal: flow 12 is named
    // "12".
    if (device->version >= 0x2600 && info.name)
        aud_strlcpy(flow->name, info.name, sizeof flow->name);
    else
        std::snprintf(flow->name, sizeof flow->name, "%d", record.id);
    aud_strlcpy(flow->secondName, info.secondName ? info.secondName : "", sizeof flow->secondName);
    aud_strlcpy(flow->text, info.text ? info.text : "", sizeof flow->text);
    flow->value = info.value;
    flow->value32 = info.value32;
    flow->protocol = protocolKind(info.protocol, info.protocolInfo);
    flow->protocolInfo = info.protocolInfo;
    // The entry may already exist from an earlier record with the same id, so its old slots must
    // go before the new ones are appended.
    flow->slots.clear();
    for (std::uint16_t i = 0; i < record.slotCount; ++i)
        flow->slots.push_back(dr_device_txchannel(device, record.slots[i]));
    flow->addresses = addressesOf(record.addresses, record.interfaceCount);
    return true;
}

// Adds or updates one receive flow; false after putting the device into ERROR, or after
// completing the request with INVALIDDATA when a device from 0x2600 sends no flow information.
bool addRxFlow(dr_device* device, dr_request* request, const dr_rx_flow& record)
{
    dr_rxflow* flow = findOrAppend(device->rxFlows, record.id, 4);
    if (!flow) {
        dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "AddRxFlow: Allocating Memory For Flows");
        return false;
    }
    *flow = dr_rxflow {};
    // The reset above also wiped the id that findOrAppend had set, and later lookups depend on it.
    flow->id = record.id;
    if (record.slotCount > device->capabilities.maxRxFlowSlots || record.slotCount > DR_FLOW_MAX_SLOTS) {
        dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "AddRxFlow: NumSlots > MaxSlots");
        return false;
    }
    if (record.interfaceCount > device->capabilities.interfaces) {
        dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, "AddRxFlow: NumInterfaces > MaxInterfaces");
        return false;
    }
    bool modern = device->version >= 0x2600;
    flow->flags = record.flags & 0x3;
    // From 0x2600, flags of 2 give 1920 while flags of 1 or 3 give 0; before that version the
    // result is 0 whatever the flags.
    flow->value1920 = modern && !(record.flags & 1) ? 1920 : 0;
    flow->rate = record.rate;
    flow->encoding = record.encoding;
    if (modern) {
        if (!record.hasInfo) {
            dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
            return false;
        }
        flow->activeInterfaces = record.activeInterfaces;
        flow->value32 = record.infoValue;
        flow->infoFlags = record.infoFlags;
        flow->protocol = protocolKind(record.protocol, record.protocolInfo);
        flow->protocolInfo = record.protocolInfo;
    }
    for (std::uint16_t slot = 0; slot < record.slotCount; ++slot) {
        std::vector<std::uint16_t> channels;
        // Channel ids start at 1 and the scan stops at the device's receive channel count, so
        // bitmap bits beyond that count are ignored.
        for (std::uint16_t id = 1; id <= device->capabilities.rxChannels; ++id) {
            if (!dr_bitmap_has_channel(record.slotBitmaps[slot], record.bitmapSize, id))
                continue;
            channels.push_back(id);
            dr_rxchannel* channel = dr_device_rxchannel(device, id);
            channel->flowId = record.id;
            // Slots are stored from 1 because a flowSlot of 0 means none: the first slot, index 0,
            // is stored as 1. Dropping the marker tells clearStaleMarkers that this channel is
            // still in a multicast flow.
            if (flow->protocol == DR_FLOW_PROTOCOL_MULTICAST) {
                channel->flowSlot = static_cast<std::uint8_t>(slot + 1);
                channel->flowMarker = false;
            }
        }
        flow->slots.push_back(std::move(channels));
    }
    flow->addresses = addressesOf(record.addresses, record.interfaceCount);
    if (flow->value1920)
        dr_device_raise_changes(device, DR_CHANGE_RX_CHANNELS);
    return true;
}

// Completion comes last because it frees the request entry and then calls back: by then the stale
// mark is gone and the changes are raised, and the request must not be used again.
void finish(dr_device* device, dr_request* request, int component, unsigned change)
{
    if (device->stale[component]) {
        device->stale[component] = 0;
        dr_device_raise_changes(device, DR_CHANGE_STALE);
    }
    dr_device_raise_changes(device, change);
    dr_devices_complete_request(device->devices, request, AUD_SUCCESS);
}

// Channels that were in multicast-kind flows before the refresh and are in none now.
void clearStaleMarkers(dr_device* device)
{
    bool cleared = false;
    for (std::uint16_t i = 0; i < device->capabilities.rxChannels; ++i) {
        dr_rxchannel& channel = device->rxChannels[i];
        if (!channel.flowMarker)
            continue;
        channel.flowMarker = false;
        channel.flowSlot = 0;
        cleared = true;
    }
    if (cleared)
        dr_device_raise_changes(device, DR_CHANGE_RX_CHANNELS);
}

} // namespace

// A send error is returned with the request left uncompleted here, unlike in handleFlows, which
// completes it itself. The table is already empty by then.
aud_error_t dr_device_start_tx_flow_query(dr_device* device, dr_request* request)
{
    device->txFlows.clear();
    return sendFlowQuery(device, request, DR_OP_TX_FLOWS, 1);
}

// Each channel's flowId is reset, but its flowSlot is kept and only marked. The marker means "had
// a slot before this refresh"; addRxFlow drops it for channels found in a multicast flow, and the
// last answer clears the slots still marked.
aud_error_t dr_device_start_rx_flow_query(dr_device* device, dr_request* request)
{
    device->rxFlows.clear();
    for (std::uint16_t i = 0; i < device->capabilities.rxChannels; ++i) {
        dr_rxchannel& channel = device->rxChannels[i];
        channel.flowMarker = channel.flowSlot != 0;
        channel.flowId = 0;
    }
    return sendFlowQuery(device, request, DR_OP_RX_FLOWS, 1);
}

namespace {

// What tells a transmit flow answer from a receive one.
struct TxFlowAnswer {
    using Record = dr_tx_flow;
    static constexpr auto read = dr_read_tx_flow;
    static constexpr auto add = addTxFlow;
    static constexpr const char* invalidId = "TxFlowQuery: Invalid ID";
    static constexpr auto op = DR_OP_TX_FLOWS;
    static constexpr auto component = DR_COMPONENT_TX_FLOWS;
    static constexpr auto change = DR_CHANGE_TX_FLOWS;
    static std::uint16_t count(const dr_device* device) { return device->capabilities.txFlows; }
    // Transmit flows leave no marks on their channels, so there is nothing to settle after the
    // last answer.
    static void finishing(dr_device*) { }
};

struct RxFlowAnswer {
    using Record = dr_rx_flow;
    static constexpr auto read = dr_read_rx_flow;
    static constexpr auto add = addRxFlow;
    static constexpr const char* invalidId = "RxFlowQuery: Invalid ID";
    static constexpr auto op = DR_OP_RX_FLOWS;
    static constexpr auto component = DR_COMPONENT_RX_FLOWS;
    static constexpr auto change = DR_CHANGE_RX_FLOWS;
    static std::uint16_t count(const dr_device* device) { return device->capabilities.rxFlows; }
    // This may run only after the last answer: earlier, a marked channel could still turn up in a
    // flow not yet received.
    static void finishing(dr_device* device) { clearStaleMarkers(device); }
};

// Takes the flows of one answer and asks for the next ones while the device has more.
template<class Answer>
void handleFlows(dr_device* device, dr_request* request, dr_message message)
{
    std::uint16_t highest = 0;
    for (std::size_t i = 0; i < dr_message_record_count(message); ++i) {
        std::uint16_t offset = 0;
        if (!recordOffset(message, i, &offset))
            return (void)dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
        // A zero offset marks a record without a flow. It is skipped and does not count towards
        // highest.
        if (offset == 0)
            continue;
        typename Answer::Record record {};
        if (Answer::read(dr_device_get_env(device), message, i, &record) != AUD_SUCCESS)
            return (void)dr_devices_complete_request(device->devices, request, AUD_ERR_INVALIDDATA);
        // Valid ids run from 1 to the flow count in the device's capabilities, so with 32 flows
        // both 0 and 33 are refused.
        if (record.id == 0 || record.id > Answer::count(device))
            return dr_device_fail_request(device, request, DR_ERR_ROUTING_MISMATCH, Answer::invalidId);
        // The add step has already reported its own failure, so the request is not completed again
        // here. The change is still raised because the table was emptied and may hold flows from
        // earlier records.
        if (!Answer::add(device, request, record))
            return dr_device_raise_changes(device, Answer::change);
        highest = std::max(highest, record.id);
    }
    // An answer that says more but holds no flow also ends the query, since continuing from
    // highest 0 would ask from id 1 again without end.
    if (!dr_result_has_more(dr_message_result(message)) || highest == 0) {
        Answer::finishing(device);
        return finish(device, request, Answer::component, Answer::change);
    }
    // Continues after the highest id seen, not the last one read, so record order does not matter:
    // flows 1, 5 and 2 lead to a query from 6.
    aud_error_t result = sendFlowQuery(device, request, Answer::op, static_cast<std::uint16_t>(highest + 1));
    if (result != AUD_SUCCESS)
        dr_devices_complete_request(device->devices, request, result);
}

} // namespace

void dr_device_handle_tx_flows(dr_device* device, dr_request* request, dr_message message)
{
    handleFlows<TxFlowAnswer>(device, request, message);
}

void dr_device_handle_rx_flows(dr_device* device, dr_request* request, dr_message message)
{
    handleFlows<RxFlowAnswer>(device, request, message);
}

// Entries stand in the order they arrived, so the index is not the flow id. The pointer becomes
// invalid when a refresh clears the table or an added flow makes it grow.
const dr_txflow* dr_device_txflow_at(const dr_device* device, std::size_t index)
{
    return index < device->txFlows.size() ? &device->txFlows[index] : nullptr;
}

const dr_rxflow* dr_device_rxflow_at(const dr_device* device, std::size_t index)
{
    return index < device->rxFlows.size() ? &device->rxFlows[index] : nullptr;
}

} // namespace dante
