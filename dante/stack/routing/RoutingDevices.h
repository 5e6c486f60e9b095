#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"
#include "dante/stack/io/Socket.h"
#include "dante/stack/io/SocketSet.h"

#include <cstdint>
#include <memory>

// The routing layer's root: the socket that routing requests leave by and their
// responses arrive at, the table of outstanding requests, and the open devices. A
// response is matched to its request by sequence number and handed to the device that
// sent it.
namespace dante {

struct aud_env;
struct aud_loop;
struct aud_timer;
struct dr_device;
struct dr_devices;
struct dr_request;

// A device's answer contradicts what it announced earlier.
inline constexpr aud_error_t DR_ERR_ROUTING_MISMATCH = 320;

inline constexpr std::size_t DR_DOMAIN_ID_SIZE = 16;
// The largest message the domain manager's channel carries.
inline constexpr std::uint16_t DR_DOMAIN_MESSAGE_MAX = 1388;
inline constexpr std::size_t DR_REQUEST_TABLE_SIZE = 16;
// How long a request waits for its response before it completes with TIMEDOUT.
inline constexpr std::int64_t DR_REQUEST_TIMEOUT_MICROSECONDS = 3'000'000;

// Where the set learns the 16-byte domain identity: all zero while undetermined, all
// 0xFF for an ad-hoc network, anything else a managed domain. Without a source the
// network is ad hoc. In a managed domain the domain manager's channel (null members: none)
// looks devices up by name and service type, reporting through
// dr_device_domain_lookup_done (failures as aud_domain_failure_to_error maps them), and
// tunnels requests to a device by its domain id.
struct dr_domain_source {
    void* context;
    void (*identity)(void* context, std::uint8_t out[DR_DOMAIN_ID_SIZE]);
    bool (*connected)(void* context);
    // lookupId: non-zero, for cancelling.
    aud_error_t (*lookup)(void* context, dr_device* device, const char* name, const char* type,
        std::uint32_t* lookupId);
    void (*cancelLookup)(void* context, std::uint32_t lookupId);
    aud_error_t (*send)(void* context, std::uint32_t deviceId, std::uint16_t requestId, const std::uint8_t* data,
        std::size_t size);
};

using dr_request_callback = void (*)(dr_device* device, dr_request* request, aud_error_t result);
using dr_devices_sockets_changed = void (*)(dr_devices* devices);
using dr_devices_domain_callback = void (*)(dr_devices* devices, int kind);

struct dr_batch {
    std::uint16_t total;
    std::uint16_t sent;
};

struct dr_request {
    bool inUse;
    std::uint16_t sequence;
    dr_device* owner;
    dr_request_callback callback;
    std::uint32_t code;
    aud_error_t pendingResult;
    dr_batch batch;
    // Monotonic time at which the request completes with TIMEDOUT.
    aud_utime_t deadline;
    // The domain manager's id of a tunnelled request (0 for a direct one).
    std::uint16_t domainRequest;
    dr_packet packet;
};

struct dr_devices {
    aud_env* env { nullptr };
    dr_domain_source domain {};
    aud_loop* loop { nullptr };
    void* context { nullptr };
    dr_devices_sockets_changed socketsChanged { nullptr };
    dr_devices_domain_callback domainChanged { nullptr };
    std::unique_ptr<dr_request[]> requests;
    std::size_t capacity { 0 };
    std::size_t inUse { 0 };
    std::size_t nextSlot { 0 };
    std::uint16_t sequence { 0 };
    // Ids of tunnelled requests: from 1, skipping 0 when they wrap.
    std::uint16_t domainRequests { 0 };
    aud_socket_t socket { AUD_SOCKET_INVALID };
    int localhostIndex { 0 };
    std::uint32_t localhostAddress { 0 }; // network order
    bool processing { false };
    bool socketsChangedWhileProcessing { false };
    // Fires at the earliest request deadline (event-loop mode).
    aud_timer* deadlineTimer { nullptr };
    aud_list open;
    // Closed devices to free on the loop's next pass (event-loop mode).
    aud_list waiting;
    aud_timer* freeTimer { nullptr };
};

// Creates the set (NOMEMORY, or the error of socket creation). domain may be null.
aud_error_t dr_devices_new(aud_env* env, const dr_domain_source* domain, dr_devices** out);
// INVALIDPARAMETER for null, INVALIDSTATE while a device is open.
aud_error_t dr_devices_delete(dr_devices* devices);

void dr_devices_get_domain_id(const dr_devices* devices, std::uint8_t out[DR_DOMAIN_ID_SIZE]);
bool dr_domain_id_is_unknown(const std::uint8_t id[DR_DOMAIN_ID_SIZE]);
bool dr_domain_id_is_adhoc(const std::uint8_t id[DR_DOMAIN_ID_SIZE]);

aud_error_t dr_devices_enable_socket_inet(dr_devices* devices);
void dr_devices_set_context(dr_devices* devices, void* context);
// Ignored in event-loop mode.
void dr_devices_set_sockets_changed_callback(dr_devices* devices, dr_devices_sockets_changed callback);
void dr_devices_set_domain_callback(dr_devices* devices, dr_devices_domain_callback callback);

// Select mode (NOTSUPPORTED in event-loop mode): the sockets to wait on, the time the
// earliest request expires (false when none is outstanding), and one pass over the ready
// sockets and expired requests.
aud_error_t dr_devices_get_sockets(dr_devices* devices, aud_socket_set* set);
bool dr_devices_next_deadline(const dr_devices* devices, aud_utime_t* out);
aud_error_t dr_devices_process(dr_devices* devices, const aud_socket_set* ready);

// The request table. Each answers INVALIDPARAMETER for a null request, except where said.
aud_error_t dr_devices_allocate_request(dr_devices* devices, dr_device* owner, dr_request_callback callback,
    dr_request** out);
aud_error_t dr_devices_cancel_request(dr_devices* devices, dr_request* request);
// Frees the entry, then calls back with the pending result when one is set.
aud_error_t dr_devices_complete_request(dr_devices* devices, dr_request* request, aud_error_t result);
aud_error_t dr_devices_get_request_code(dr_devices* devices, const dr_request* request, std::uint32_t* out);
aud_error_t dr_devices_set_request_code(dr_devices* devices, dr_request* request, std::uint32_t code);
aud_error_t dr_devices_set_request_result(dr_devices* devices, dr_request* request, aud_error_t result);
// The packet with its capacity set: a full packet on an ad-hoc network, else what the
// domain manager's channel carries. Null for a null request.
dr_packet* dr_devices_get_request_packet(dr_devices* devices, dr_request* request);
dr_batch* dr_devices_get_batch_data(dr_devices* devices, dr_request* request);
// INVALIDPARAMETER for 0, INVALIDSTATE while a request is in use.
aud_error_t dr_devices_set_request_capacity(dr_devices* devices, std::size_t capacity);
// Completes with TIMEDOUT every request whose deadline has passed.
void dr_devices_expire_requests(dr_devices* devices);

// Numbers the request's packet and sends it to every address of the device; INVALIDSTATE
// when the device has none, else the first send error when no send succeeded.
aud_error_t dr_devices_send_request(dr_devices* devices, dr_request* request, const aud_sockaddr_in* addresses,
    std::size_t count);

// Numbers the request's packet and tunnels it to the device of that domain id.
aud_error_t dr_devices_send_request_via_domain(dr_devices* devices, dr_request* request, std::uint32_t deviceId);
// A tunnelled response from the domain manager, and a transport failure of request id
// (INVALIDPARAMETER when no request has it).
void dr_devices_process_domain_message(dr_devices* devices, const std::uint8_t* data, std::size_t size);
aud_error_t dr_devices_process_domain_error(dr_devices* devices, std::uint16_t requestId, int failure);

// The receive path: one datagram read, a datagram handed to its request's device, and
// the lookup of a response's request (null for requests and unknown sequence numbers).
aud_error_t dr_devices_read_socket(dr_devices* devices);
void dr_devices_process_socket_message(dr_devices* devices, const std::uint8_t* data, std::size_t size,
    const aud_sockaddr_in* from);
dr_request* dr_devices_get_request(dr_devices* devices, const std::uint8_t* data, std::size_t size);

// Domain events: 0 changing (every open device goes to ERROR with POLICY), 1 changed, 2
// the domain manager's connection changed (lookups start or are cancelled).
aud_error_t dr_devices_domain_event(dr_devices* devices, int kind);

// A device's address resolution opened or closed a socket (select mode): the client hears
// of it now, or once the processing pass under way ends.
void dr_devices_sockets_changed_by_device(dr_devices* devices);

// The open list, kept by the devices.
void dr_devices_add_device(dr_devices* devices, dr_device* device);
void dr_devices_remove_device(dr_devices* devices, dr_device* device);
// Drops the device's requests without calling back and frees it, at once or on the
// loop's next pass.
void dr_devices_close_device(dr_devices* devices, dr_device* device);

} // namespace dante
