#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/protocol/DnssdService.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/io/SocketSet.h"

#include <cstddef>
#include <cstdint>

// The control addresses of a routing device, one slot per configured interface. On an
// ad-hoc network a slot finds its address by resolving the device's routing service over
// DNS-SD and then querying the host target's IPv4 address, each on its own connection.
namespace dante {

struct dr_device;

inline constexpr std::size_t DR_HOST_TARGET_SIZE = 1010;
inline constexpr const char* DR_ARCP_SERVICE_TYPE = "_netaudio-arc._udp.";

struct dr_address_slot {
    dr_device* device;
    bool valid;
    bool resolving;
    bool querying;
    // The interface to resolve on; 0 for all.
    std::uint32_t interfaceIndex;
    dt_dnssd_service service;
    // The interface of the first reply, once one came.
    bool haveReplyInterface;
    std::uint32_t replyInterface;
    char hostTarget[DR_HOST_TARGET_SIZE];
    // Host order; 0 while no address query is pending.
    std::uint16_t pendingPort;
    aud_sockaddr_in address;
    // The error a library callback met during the processing pass (0 for none).
    aud_error_t error;
};

// An explicit address (none with a null address): any DNS-SD work on the slot stops first.
void dr_device_address_set(dr_address_slot* slot, const aud_sockaddr_in* address);
// Stops the slot's DNS-SD work (unwatching and deallocating its connection).
void dr_device_address_stop(dr_address_slot* slot);

// Starts resolving the slot's device name on interfaceIndex (0 for all); DNSSDFAIL when
// the library refuses.
aud_error_t dr_device_addresses_resolve_address_at_index(dr_device* device, std::size_t index,
    std::uint32_t interfaceIndex);
// Processes each slot whose socket is in ready and takes the socket out of it; the first
// error ends the loop. resolved tells whether a slot gained its address.
aud_error_t dr_device_addresses_process_sockets(dr_device* device, aud_socket_set* ready, bool* resolved);
aud_error_t dr_device_address_process_socket(dr_address_slot* slot, bool* resolved);
void dr_device_addresses_add_sockets(const dr_device* device, aud_socket_set* set);
std::size_t dr_device_addresses_count_valid(const dr_device* device);
// After a slot of a resolving device failed with error: when no slot holds an address or
// still asks for one, the device can resolve no more and goes to ERROR, so that its owner
// may open it again (a resolve that timed out on a loaded network is not retried).
void dr_device_addresses_failed(dr_device* device, aud_error_t error);

} // namespace dante
