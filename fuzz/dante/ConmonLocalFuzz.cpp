// The validator of local conmon messages and every body reader over one datagram.
#include "dante/stack/protocol/ConmonLocal.h"

#include <cstddef>
#include <cstdint>

using namespace dante;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ccl_validate(data, size);
    // The readers are used on validated messages, but must stay inside any datagram.
    if (size >= CCL_HEADER_SIZE) {
        ccl_connect_response connect;
        ccl_read_connect_response(data, size, &connect);
        ccl_networks networks;
        ccl_read_networks_changed(data, size, &networks);
        char name[CCL_DOMAIN_SIZE + 1];
        ccl_read_name(data, size, name, sizeof(name));
        ccl_channel_message channel;
        ccl_read_channel_message(data, size, &channel);
        std::uint16_t count = 0;
        if (ccl_subscription_count(data, size, &count, nullptr) == AUD_SUCCESS) {
            for (std::size_t i = 0; i <= count; ++i) {
                ccl_subscription subscription;
                ccl_read_subscription(data, size, i, &subscription);
            }
        }
    }
    conmon_header header;
    conmon_read_header(data, size, &header);
    ccl_rate_status rates;
    ccl_read_rate_status(data, size, &rates);
    if (size >= 16)
        ccl_vendor_0x13_size(data);
    return 0;
}
