// A routing device's handling of ARCP responses, reached through a managed domain: the
// device is looked up, asked for its capabilities, and every further request it sends is
// answered with the next message of the input. The input is a list of messages, each after
// its big-endian 16-bit length; each answers the last request sent, whose sequence and
// opcode it is given.
#include "dante/stack/io/Environment.h"
#include "dante/stack/protocol/ArcpMessage.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/support/Bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace dante;

namespace {

// The domain manager's channel: always up; it keeps the last request the device sent.
struct Channel {
    std::vector<std::uint8_t> lastSent;

    dr_domain_source source()
    {
        dr_domain_source source {};
        source.context = this;
        source.identity = [](void*, std::uint8_t out[DR_DOMAIN_ID_SIZE]) { std::fill(out, out + DR_DOMAIN_ID_SIZE, 1); };
        source.connected = [](void*) { return true; };
        source.lookup = [](void*, dr_device*, const char*, const char*, std::uint32_t* id) -> aud_error_t {
            *id = 1;
            return AUD_SUCCESS;
        };
        source.cancelLookup = [](void*, std::uint32_t) {};
        source.send = [](void* context, std::uint32_t, std::uint16_t, const std::uint8_t* data,
                          std::size_t size) -> aud_error_t {
            static_cast<Channel*>(context)->lastSent.assign(data, data + size);
            return AUD_SUCCESS;
        };
        return source;
    }
};

void ignoreCompletion(dr_device*, dr_request*, aud_error_t) { }

// Feeds the input's messages to the device, each as the answer to its last request.
void answer(dr_devices* devices, Channel& channel, const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    while (at + 2 <= size && channel.lastSent.size() >= DR_HEADER_SIZE) {
        const std::size_t length = std::min<std::size_t>(aud_read_be16(data + at), size - at - 2);
        std::vector<std::uint8_t> message(data + at + 2, data + at + 2 + length);
        at += 2 + length;
        // The sequence and the opcode follow each other.
        if (message.size() >= DR_HEADER_SIZE)
            std::copy_n(channel.lastSent.begin() + DR_OFFSET_SEQUENCE, 4, message.begin() + DR_OFFSET_SEQUENCE);
        channel.lastSent.clear();
        dr_devices_process_domain_message(devices, message.data(), message.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aud_env* env = nullptr;
    if (aud_env_acquire_shared(&env) != AUD_SUCCESS)
        return 0;
    Channel channel;
    dr_domain_source source = channel.source();
    dr_devices* devices = nullptr;
    if (dr_devices_new(env, &source, &devices) == AUD_SUCCESS) {
        dr_device_config config {};
        config.name = "Amp";
        dr_device* device = nullptr;
        if (dr_device_open_with_config(devices, &config, &device) == AUD_SUCCESS) {
            dr_devices_domain_event(devices, 2);
            const std::uint8_t txt[] = "\x10"
                                       "arcp_vers=2.7.41"
                                       "\x11"
                                       "router_vers=4.1.2";
            dr_device_domain_lookup_done(device, false, 0, 77, txt, sizeof txt - 1);
            dr_request* query = nullptr;
            if (dr_device_query_capabilities(device, ignoreCompletion, &query) == AUD_SUCCESS)
                answer(devices, channel, data, size);
            dr_device_close(device);
        }
        dr_devices_delete(devices);
    }
    aud_env_release(env);
    return 0;
}
