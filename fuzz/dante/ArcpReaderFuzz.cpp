// Every reader of routing responses over one message, every record of it.
#include "dante/stack/protocol/ArcpReader.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

// Runs the readers over one message and ignores nearly all their results, since the aim is only
// that no reader strays outside the input. Readers of the whole message go first, then the
// per-record readers at each index, then the offset resolvers with arguments taken from the
// input's own bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const dr_message message { data, size };
    std::size_t records = dr_message_record_count(message);
    dr_device_info info;
    dr_read_device_info(nullptr, message, &info);
    dr_device_names names;
    dr_read_device_names(nullptr, message, &names);
    std::uint16_t readable = 0, writable = 0, first = 0, second = 0;
    dr_read_property_availability(nullptr, message, &readable, &writable);
    dr_read_device_values(nullptr, message, &first, &second);
    dr_find_property(message, 0x8021);
    // The bound is inclusive, so the readers also get the index just past the last record, and
    // index 0 when there are none.
    for (std::size_t i = 0; i <= records; ++i) {
        dr_property property;
        dr_read_property(nullptr, message, i, &property);
        dr_tx_channel tx;
        dr_read_tx_channel(nullptr, message, i, &tx);
        dr_rx_channel rx;
        dr_read_rx_channel(nullptr, message, i, &rx);
        dr_tx_label label;
        dr_read_tx_label(nullptr, message, i, &label);
        dr_value_range range;
        dr_read_value_range(nullptr, message, i, &range);
        dr_tx_flow txFlow;
        dr_read_tx_flow(nullptr, message, i, &txFlow);
        dr_rx_flow rxFlow;
        // The slot fields are used only after a successful read.
        if (dr_read_rx_flow(nullptr, message, i, &rxFlow) == AUD_SUCCESS) {
            for (std::size_t slot = 0; slot < rxFlow.slotCount && slot < DR_FLOW_MAX_SLOTS; ++slot)
                dr_bitmap_has_channel(rxFlow.slotBitmaps[slot], rxFlow.bitmapSize, 17);
        }
    }
    // The resolvers straight, at offsets the input names.
    if (size >= 4) {
        // The last two bytes, big-endian: 01 20 gives offset 288, which may lie beyond the end of
        // a short message.
        std::uint16_t offset = static_cast<std::uint16_t>(data[size - 2] << 8 | data[size - 1]);
        std::size_t length = 0;
        dr_resolve_string(nullptr, message, offset, &length);
        std::uint8_t words = 0;
        dr_resolve_counted(nullptr, message, offset, data[size - 3], &words);
        dgcp_offset_resolve_sized(nullptr, message, offset, data[0], data[1], data[2] & 7, data[3], &length);
    }
    return 0;
}
