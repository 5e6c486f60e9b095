/*
 * Keeps a fixed table of outstanding ARCP requests, the UDP socket they travel over, and the lists
 * of open and closing devices. A request is allocated from the table, filled in by its device,
 * sent by UDP or through the domain functions, and then matched to its response by sequence
 * number, or else cancelled or timed out. With an event loop, a socket watch and timers drive
 * reading and expiry; without one, the caller collects sockets and deadlines and calls
 * dr_devices_process. Request pointers point into the table, so the table can be replaced only
 * while no entry is in use.
 */
#include "dante/stack/routing/RoutingDevices.h"

#include "dante/stack/protocol/ArcpMessage.h"
#include "dante/stack/protocol/DomainHandle.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/routing/DeviceAddresses.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/io/Support.h"
#include "platform/system/Assert.h"

#include <cstring>
#include <memory>
#include <new>

namespace dante {

namespace {

// A range check against the table, so null and foreign pointers are refused before anything is
// read through them. It says nothing about whether the entry is in use; callers that need that
// test inUse as well.
bool requestIsKnown(const dr_devices* devices, const dr_request* request)
{
    return request && devices && request >= devices->requests.get()
        && request < devices->requests.get() + devices->capacity;
}

aud_error_t unknownRequest(dr_devices* devices, const char* function, const dr_request* request)
{
    // devices can be null here, because requestIsKnown also answers false for a null set.
    aud_env_log(devices ? devices->env : nullptr, AUD_LOGLEVEL_ERROR, "%s: Unknown request id %p", function,
        static_cast<const void*>(request));
    return AUD_ERR_INVALIDPARAMETER;
}

// Releases only the slot. The code, batch, packet and sequence keep their values until the slot is
// used again, which lets a completion callback still read them.
void freeEntry(dr_devices* devices, dr_request* request)
{
    QM_ASSERT(request->inUse, "routing request freed while not in use");
    request->inUse = false;
    request->owner = nullptr;
    request->callback = nullptr;
    devices->inUse--;
}

// Runs from freeTimer, and directly from dr_devices_delete with a null timer. It takes the head
// afresh each round, so devices added to the list meanwhile are picked up too.
void freeWaitingDevices(aud_timer*, void* context)
{
    auto* devices = static_cast<dr_devices*>(context);
    while (aud_list_node* node = devices->waiting.head) {
        // The node is the device's own link member, so it has to leave the list before the device
        // is deleted.
        aud_list_remove(node);
        dr_device_delete(static_cast<dr_device*>(node->element));
    }
}

void deadlineFired(aud_timer*, void* context);

// Only an all-zero id counts as unknown. A set without an identity function reports all 0xFF and
// is therefore known.
bool domainIsKnown(const dr_devices* devices)
{
    std::uint8_t domain[DR_DOMAIN_ID_SIZE];
    dr_devices_get_domain_id(devices, domain);
    return !dr_domain_id_is_unknown(domain);
}

// Select mode: each open device processes its ready address sockets; a device whose slot
// gained an address hears of it at once.
void processAddressSockets(dr_devices* devices, const aud_socket_set* ready)
{
    // The device calls take a set they may modify, while the caller's set is const, so they share
    // one working copy.
    auto remaining = std::make_unique<aud_socket_set>(*ready);
    aud_list_node* node = devices->open.head;
    while (node) {
        auto* device = static_cast<dr_device*>(node->element);
        // The next node is fetched first, because the calls below may take this device off the
        // open list.
        node = node->next;
        bool resolved = false;
        aud_error_t result = dr_device_addresses_process_sockets(device, remaining.get(), &resolved);
        if (result != AUD_SUCCESS) {
            aud_env_log(devices->env, AUD_LOGLEVEL_WARNING, "%s: Error processing sockets: %s", __func__,
                aud_error_name(result));
            // One device's failure is reported to that device alone; the walk goes on with the
            // others.
            dr_device_addresses_failed(device, result);
        }
        if (resolved)
            dr_device_addresses_changed(device);
    }
}

// Event-loop mode: keeps the deadline timer at the earliest outstanding deadline.
void armDeadlineTimer(dr_devices* devices)
{
    if (!devices->deadlineTimer)
        return;
    aud_utime_t due;
    if (!dr_devices_next_deadline(devices, &due)) {
        // With nothing outstanding, a timer left over from a finished request must not fire.
        aud_timer_cancel(devices->deadlineTimer);
        return;
    }
    aud_timer_start_oneshot(devices->deadlineTimer, &due, nullptr);
}

// The timer is one-shot, so it has to be armed again for the next earliest deadline once the
// expired requests are gone. If the request it was set for was cancelled meanwhile, nothing
// expires and it is simply set anew.
void deadlineFired(aud_timer*, void* context)
{
    auto* devices = static_cast<dr_devices*>(context);
    dr_devices_expire_requests(devices);
    armDeadlineTimer(devices);
}

void readableSocket(bool cancelled, aud_socket_t, int, void* context)
{
    // A cancelled watch means there is no data to read, and the set may already be going away, so
    // the context is left alone.
    if (!cancelled)
        dr_devices_read_socket(static_cast<dr_devices*>(context));
}

void closeSocket(dr_devices* devices)
{
    if (devices->socket == AUD_SOCKET_INVALID)
        return;
    aud_env_log(devices->env, AUD_LOGLEVEL_INFO, "%s: closing arcp comms socket %d\n", "dr_devices_delete",
        aud_socket_descriptor(devices->socket));
    // Passing a null callback removes the watch. This comes before the close so that the loop
    // doesn't go on watching a closed descriptor.
    if (devices->loop)
        aud_socket_watch(devices->loop, devices->socket, AUD_WATCH_READ, nullptr, nullptr, AUD_WATCH_MODE_EITHER);
    aud_socket_close(&devices->socket);
}

// Also serves dr_devices_new when it fails halfway, so a socket or timer that was never created is
// skipped.
void freeSet(dr_devices* devices)
{
    closeSocket(devices);
    if (devices->freeTimer)
        aud_timer_free(devices->freeTimer);
    if (devices->deadlineTimer)
        aud_timer_free(devices->deadlineTimer);
    delete devices;
}

} // namespace

// Builds the set in the order table, timers, socket. The first failure skips the remaining steps
// and frees what exists, and out is written only on success. The domain functions are copied, so
// the caller's struct may go away, but the context they are called with must stay valid.
aud_error_t dr_devices_new(aud_env* env, const dr_domain_source* domain, dr_devices** out)
{
    if (!env || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* devices = new (std::nothrow) dr_devices;
    if (!devices)
        return AUD_ERR_NOMEMORY;
    devices->env = env;
    devices->loop = env->loop;
    if (domain)
        devices->domain = *domain;
    aud_interface localhost {};
    aud_error_t result = aud_interface_localhost(env, &localhost);
    // A missing localhost interface is only logged; the set is still created, without those two
    // fields filled in.
    if (result == AUD_SUCCESS) {
        devices->localhostIndex = localhost.index;
        devices->localhostAddress = localhost.address;
        aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: Found localhost interface with index %d\n", __func__,
            localhost.index);
    } else {
        aud_env_log(env, AUD_LOGLEVEL_WARNING, "%s: Error getting localhost interface index: %d\n", __func__,
            result);
    }
    result = dr_devices_set_request_capacity(devices, DR_REQUEST_TABLE_SIZE);
    // Both timers exist only in event-loop mode. Elsewhere a null deadlineTimer is what makes
    // armDeadlineTimer do nothing.
    if (result == AUD_SUCCESS && devices->loop) {
        result = aud_timer_create(devices->loop, deadlineFired, devices, &devices->deadlineTimer);
        if (result == AUD_SUCCESS)
            result = aud_timer_create(devices->loop, freeWaitingDevices, devices, &devices->freeTimer);
    }
    if (result == AUD_SUCCESS)
        result = dr_devices_enable_socket_inet(devices);
    if (result != AUD_SUCCESS) {
        freeSet(devices);
        return result;
    }
    aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: opened arcp comms socket %d\n", __func__,
        aud_socket_descriptor(devices->socket));
    *out = devices;
    return AUD_SUCCESS;
}

// Refuses with AUD_ERR_INVALIDSTATE while a device is still open, so each one must be closed or
// removed first.
aud_error_t dr_devices_delete(dr_devices* devices)
{
    if (!devices)
        return AUD_ERR_INVALIDPARAMETER;
    if (devices->open.count)
        return AUD_ERR_INVALIDSTATE;
    // Closed devices may still be waiting for freeTimer, which is about to be freed, so they are
    // deleted now.
    freeWaitingDevices(nullptr, devices);
    freeSet(devices);
    return AUD_SUCCESS;
}

// Without an identity function the id is all 0xFF, the value dr_domain_id_is_adhoc looks for, so
// such a set acts as an ad hoc domain.
void dr_devices_get_domain_id(const dr_devices* devices, std::uint8_t out[DR_DOMAIN_ID_SIZE])
{
    if (devices->domain.identity) {
        devices->domain.identity(devices->domain.context, out);
        return;
    }
    std::memset(out, 0xFF, DR_DOMAIN_ID_SIZE);
}

bool dr_domain_id_is_unknown(const std::uint8_t id[DR_DOMAIN_ID_SIZE])
{
    for (std::size_t i = 0; i < DR_DOMAIN_ID_SIZE; ++i) {
        if (id[i] != 0)
            return false;
    }
    return true;
}

bool dr_domain_id_is_adhoc(const std::uint8_t id[DR_DOMAIN_ID_SIZE])
{
    for (std::size_t i = 0; i < DR_DOMAIN_ID_SIZE; ++i) {
        if (id[i] != 0xFF)
            return false;
    }
    return true;
}

// Calling this again with an open socket changes nothing and succeeds. In event-loop mode the
// socket is watched here; otherwise the caller is told through the sockets-changed callback to
// fetch the new set.
aud_error_t dr_devices_enable_socket_inet(dr_devices* devices)
{
    if (devices->socket != AUD_SOCKET_INVALID)
        return AUD_SUCCESS;
    aud_env_log(devices->env, AUD_LOGLEVEL_INFO, "%s: creating INET socket\n", __func__);
    aud_error_t result = aud_socket_create_udp(&devices->socket);
    if (result == AUD_SUCCESS)
        result = aud_socket_set_nonblocking(devices->socket, true);
    if (result == AUD_SUCCESS && devices->loop)
        result = aud_socket_watch(devices->loop, devices->socket, AUD_WATCH_READ, readableSocket, devices,
            AUD_WATCH_MODE_EITHER);
    if (result != AUD_SUCCESS) {
        aud_socket_close(&devices->socket);
        return result;
    }
    if (!devices->loop)
        dr_devices_sockets_changed_by_device(devices);
    return AUD_SUCCESS;
}

void dr_devices_set_context(dr_devices* devices, void* context)
{
    devices->context = context;
}

// Ignored in event-loop mode, where the loop does the watching and the caller has no socket set to
// refresh.
void dr_devices_set_sockets_changed_callback(dr_devices* devices, dr_devices_sockets_changed callback)
{
    if (!devices->loop)
        devices->socketsChanged = callback;
}

void dr_devices_set_domain_callback(dr_devices* devices, dr_devices_domain_callback callback)
{
    devices->domainChanged = callback;
}

// Adds to the caller's set without clearing it. Without an open socket the set stays as it was and
// the call still succeeds.
aud_error_t dr_devices_get_sockets(dr_devices* devices, aud_socket_set* set)
{
    if (devices->loop)
        return AUD_ERR_NOTSUPPORTED;
    if (devices->socket == AUD_SOCKET_INVALID)
        return AUD_SUCCESS;
    aud_env_log(devices->env, AUD_LOGLEVEL_DEBUG, "%s: adding 'devices' socket %d\n", __func__,
        aud_socket_descriptor(devices->socket));
    aud_socket_set_add(set, devices->socket);
    // Device address sockets are offered only while the domain is known, the same condition
    // dr_devices_process uses before servicing them.
    if (domainIsKnown(devices)) {
        for (aud_list_node* node = devices->open.head; node; node = node->next)
            dr_device_addresses_add_sockets(static_cast<dr_device*>(node->element), set);
    }
    return AUD_SUCCESS;
}

// Scans the whole table for the earliest deadline. If it returns false, out has not been written.
bool dr_devices_next_deadline(const dr_devices* devices, aud_utime_t* out)
{
    bool found = false;
    for (std::size_t i = 0; i < devices->capacity; ++i) {
        const dr_request& request = devices->requests[i];
        if (!request.inUse)
            continue;
        // The first entry in use is taken without comparing, because out holds no meaningful time
        // until then.
        if (!found || aud_utime_compare(request.deadline, *out) < 0)
            *out = request.deadline;
        found = true;
    }
    return found;
}

// One pass of select mode: address sockets, then the main socket, then timeouts. A null ready set
// skips the sockets but still expires requests, so it suits a wait that ended on a deadline.
aud_error_t dr_devices_process(dr_devices* devices, const aud_socket_set* ready)
{
    if (devices->loop)
        return AUD_ERR_NOTSUPPORTED;
    if (devices->socket == AUD_SOCKET_INVALID)
        return AUD_SUCCESS;
    // While this is set, socket changes are only noted. However many happen during the pass, the
    // callback runs once, after the device list and request table have been dealt with.
    devices->processing = true;
    if (ready && domainIsKnown(devices))
        processAddressSockets(devices, ready);
    aud_error_t result = AUD_SUCCESS;
    if (ready && aud_socket_set_contains(ready, devices->socket))
        result = dr_devices_read_socket(devices);
    dr_devices_expire_requests(devices);
    devices->processing = false;
    if (devices->socketsChangedWhileProcessing) {
        // Cleared before the callback, so that a change noted in this pass isn't reported again
        // after the next one.
        devices->socketsChangedWhileProcessing = false;
        if (devices->socketsChanged)
            devices->socketsChanged(devices);
    }
    return result;
}

void dr_devices_sockets_changed_by_device(dr_devices* devices)
{
    if (devices->processing)
        devices->socketsChangedWhileProcessing = true;
    else if (devices->socketsChanged)
        devices->socketsChanged(devices);
}

// Hands out a free slot with its deadline already running, so a request that is never sent also
// times out. Owner and callback may be null; a response for a request without an owner is dropped.
aud_error_t dr_devices_allocate_request(dr_devices* devices, dr_device* owner, dr_request_callback callback,
    dr_request** out)
{
    if (!devices || !out)
        return AUD_ERR_INVALIDPARAMETER;
    if (devices->inUse == devices->capacity)
        return AUD_ERR_NOBUFS;
    for (std::size_t tried = 0; tried < devices->capacity; ++tried) {
        // The search starts after the slot given out last and wraps round, which puts off reuse of
        // a slot just freed. With capacity 4, nextSlot 3 and slot 3 busy, it tries 3, then 0,
        // takes 0 and leaves nextSlot at 1.
        std::size_t slot = (devices->nextSlot + tried) % devices->capacity;
        dr_request& request = devices->requests[slot];
        if (request.inUse)
            continue;
        devices->nextSlot = (slot + 1) % devices->capacity;
        request.inUse = true;
        request.pendingResult = AUD_SUCCESS;
        request.owner = owner;
        request.callback = callback;
        request.code = 0;
        request.batch = {};
        request.deadline = aud_utime_add(aud_time_now(), aud_utime_from_microseconds(DR_REQUEST_TIMEOUT_MICROSECONDS));
        devices->inUse++;
        *out = &request;
        return AUD_SUCCESS;
    }
    return AUD_ERR_NOBUFS;
}

// Frees the entry without calling its callback. The deadline timer is left as it is; an early
// firing finds nothing due and sets itself again.
aud_error_t dr_devices_cancel_request(dr_devices* devices, dr_request* request)
{
    if (!requestIsKnown(devices, request) || !request->inUse)
        return unknownRequest(devices, __func__, request);
    freeEntry(devices, request);
    return AUD_SUCCESS;
}

aud_error_t dr_devices_complete_request(dr_devices* devices, dr_request* request, aud_error_t result)
{
    if (!requestIsKnown(devices, request) || !request->inUse)
        return unknownRequest(devices, __func__, request);
    dr_device* owner = request->owner;
    dr_request_callback callback = request->callback;
    // A result stored earlier by dr_devices_set_request_result wins over the one passed in, even
    // over a timeout.
    aud_error_t given = request->pendingResult ? request->pendingResult : result;
    // The entry is freed before the callback, so the callback can allocate a new request even when
    // the table was full. Owner and callback were copied above because freeing clears them. The
    // callback may read the old request, but must do so before allocating, since the slot can be
    // reused.
    freeEntry(devices, request);
    if (callback)
        callback(owner, request, given);
    return AUD_SUCCESS;
}

aud_error_t dr_devices_get_request_code(dr_devices* devices, const dr_request* request, std::uint32_t* out)
{
    // No inUse test here, so the code can still be read inside the completion callback, when the
    // entry is already free.
    if (!requestIsKnown(devices, request) || !out)
        return unknownRequest(devices, __func__, request);
    *out = request->code;
    return AUD_SUCCESS;
}

aud_error_t dr_devices_set_request_code(dr_devices* devices, dr_request* request, std::uint32_t code)
{
    if (!requestIsKnown(devices, request))
        return unknownRequest(devices, __func__, request);
    request->code = code;
    return AUD_SUCCESS;
}

aud_error_t dr_devices_set_request_result(dr_devices* devices, dr_request* request, aud_error_t result)
{
    if (!requestIsKnown(devices, request))
        return unknownRequest(devices, __func__, request);
    request->pendingResult = result;
    return AUD_SUCCESS;
}

dr_packet* dr_devices_get_request_packet(dr_devices* devices, dr_request* request)
{
    if (!requestIsKnown(devices, request))
        return nullptr;
    std::uint8_t domain[DR_DOMAIN_ID_SIZE];
    dr_devices_get_domain_id(devices, domain);
    // Set again on each call, so the limit follows the domain in force when the packet is fetched
    // rather than when the request was allocated.
    request->packet.capacity = dr_domain_id_is_adhoc(domain) ? 0 : DR_DOMAIN_MESSAGE_MAX;
    return &request->packet;
}

dr_batch* dr_devices_get_batch_data(dr_devices* devices, dr_request* request)
{
    if (!requestIsKnown(devices, request))
        return nullptr;
    return &request->batch;
}

// Replaces the whole table, which would leave pointers to outstanding requests dangling, hence the
// refusal while any are in use. If memory runs out, the old table stays in place.
aud_error_t dr_devices_set_request_capacity(dr_devices* devices, std::size_t capacity)
{
    if (capacity == 0)
        return AUD_ERR_INVALIDPARAMETER;
    if (devices->inUse)
        return AUD_ERR_INVALIDSTATE;
    std::unique_ptr<dr_request[]> table(new (std::nothrow) dr_request[capacity] {});
    if (!table)
        return AUD_ERR_NOMEMORY;
    devices->requests = std::move(table);
    devices->capacity = capacity;
    // The old position could lie beyond the end of a smaller table.
    devices->nextSlot = 0;
    return AUD_SUCCESS;
}

void dr_devices_expire_requests(dr_devices* devices)
{
    // The time is read once for the whole scan. A request that a callback allocates during the
    // scan gets a later deadline, so this pass doesn't expire it.
    aud_utime_t now = aud_time_now();
    for (std::size_t i = 0; i < devices->capacity; ++i) {
        dr_request& request = devices->requests[i];
        if (!request.inUse || aud_utime_compare(request.deadline, now) > 0)
            continue;
        aud_env_log(devices->env, AUD_LOGLEVEL_WARNING, "%s: request seqnum=0x%04x timed out\n", __func__,
            request.sequence);
        dr_devices_complete_request(devices, &request, AUD_ERR_TIMEDOUT);
    }
}

// Sends the packet already built in the request to each address under a fresh sequence number.
// Sending again therefore makes replies to the earlier attempt unmatched. On failure the entry
// stays in use until it is cancelled, completed or timed out.
aud_error_t dr_devices_send_request(dr_devices* devices, dr_request* request, const aud_sockaddr_in* addresses,
    std::size_t count)
{
    if (!requestIsKnown(devices, request) || !request->inUse)
        return unknownRequest(devices, __func__, request);
    dr_packet& packet = request->packet;
    std::uint16_t length = dr_packet_length(&packet);
    std::uint16_t sequence = devices->sequence++;
    aud_write_be16(packet.data + DR_OFFSET_SEQUENCE, sequence);
    request->sequence = sequence;
    // The timeout counts from this send, replacing the deadline set at allocation.
    request->deadline = aud_utime_add(aud_time_now(), aud_utime_from_microseconds(DR_REQUEST_TIMEOUT_MICROSECONDS));
    armDeadlineTimer(devices);
    if (count == 0)
        return AUD_ERR_INVALIDSTATE;
    bool sent = false;
    aud_error_t first = AUD_SUCCESS;
    for (std::size_t i = 0; i < count; ++i) {
        aud_error_t result = aud_socket_sendto(devices->socket, packet.data, length, &addresses[i], nullptr);
        sent = sent || result == AUD_SUCCESS;
        if (result != AUD_SUCCESS && first == AUD_SUCCESS)
            first = result;
    }
    // One successful send is enough, since a reply may come by any path. With results fail,
    // success, fail the call succeeds; if all fail, the first error is returned.
    return sent ? AUD_SUCCESS : first;
}

// Reads one datagram per call. Having nothing to read is no error on a non-blocking socket,
// whereas an interrupted read is passed back without being logged.
aud_error_t dr_devices_read_socket(dr_devices* devices)
{
    std::uint8_t buffer[DR_PACKET_MAX];
    aud_sockaddr_in from {};
    std::size_t received = 0;
    aud_error_t result = aud_socket_recvfrom(devices->socket, buffer, sizeof buffer, &from, &received);
    if (result == AUD_ERR_INTERRUPTED)
        return result;
    if (result == AUD_ERR_TIMEDOUT || result == AUD_ERR_TRYAGAIN)
        return AUD_SUCCESS;
    if (result != AUD_SUCCESS) {
        char text[AUD_ERROR_MESSAGE_SIZE];
        aud_env_log(devices->env, AUD_LOGLEVEL_ERROR, "%s: Error reading socket %d: %s", __func__,
            aud_socket_descriptor(devices->socket), aud_error_message(result, text));
        return result;
    }
    dr_devices_process_socket_message(devices, buffer, received, &from);
    return AUD_SUCCESS;
}

void dr_devices_process_socket_message(dr_devices* devices, const std::uint8_t* data, std::size_t size,
    const aud_sockaddr_in* from)
{
    aud_env_log(devices->env, AUD_LOGLEVEL_DEBUG, "%s: Got a message (%u bytes)", __func__,
        static_cast<unsigned>(size));
    dr_request* request = dr_devices_get_request(devices, data, size);
    // The device's handler gets the entry while it is still in use; nothing here completes or
    // frees it.
    if (request && request->owner)
        dr_device_handle_socket_response(request->owner, request, data, size, from);
    aud_env_log(devices->env, AUD_LOGLEVEL_DEBUG, "%s: finished", __func__);
}

// Finds the outstanding request a message answers, by sequence number alone; the opcode is read
// just for the log. Data shorter than a header gives null without a log line.
dr_request* dr_devices_get_request(dr_devices* devices, const std::uint8_t* data, std::size_t size)
{
    if (size < DR_HEADER_SIZE)
        return nullptr;
    std::uint16_t sequence = aud_read_be16(data + DR_OFFSET_SEQUENCE);
    std::uint16_t opcode = aud_read_be16(data + DR_OFFSET_OPCODE);
    // A zero result field marks a request rather than a response, and those have no entry to match
    // here.
    if (aud_read_be16(data + DR_OFFSET_RESULT) == 0) {
        aud_env_log(devices->env, AUD_LOGLEVEL_WARNING, "%s: Unexpected request seqnum=0x%04x opcode=0x%04x", __func__,
            sequence, opcode);
        return nullptr;
    }
    for (std::size_t i = 0; i < devices->capacity; ++i) {
        dr_request& request = devices->requests[i];
        if (request.inUse && request.sequence == sequence)
            return &request;
    }
    aud_env_log(devices->env, AUD_LOGLEVEL_WARNING, "%s: Unhandled response seqnum=0x%04x opcode=0x%04x", __func__,
        sequence, opcode);
    return nullptr;
}

// Sends through the domain's send function instead of the socket. Two numbers are recorded: the
// sequence, by which dr_devices_process_domain_message finds the entry, and the domain request id,
// by which dr_devices_process_domain_error finds it.
aud_error_t dr_devices_send_request_via_domain(dr_devices* devices, dr_request* request, std::uint32_t deviceId)
{
    if (!requestIsKnown(devices, request) || !request->inUse)
        return unknownRequest(devices, __func__, request);
    if (!devices->domain.send)
        return AUD_ERR_INVALIDSTATE;
    dr_packet& packet = request->packet;
    std::uint16_t sequence = devices->sequence++;
    aud_write_be16(packet.data + DR_OFFSET_SEQUENCE, sequence);
    request->sequence = sequence;
    // Zero is skipped when the counter wraps, because dr_devices_process_domain_error takes id 0
    // as matching no request.
    if (++devices->domainRequests == 0)
        devices->domainRequests = 1;
    request->domainRequest = devices->domainRequests;
    request->deadline = aud_utime_add(aud_time_now(), aud_utime_from_microseconds(DR_REQUEST_TIMEOUT_MICROSECONDS));
    armDeadlineTimer(devices);
    return devices->domain.send(devices->domain.context, deviceId, request->domainRequest, packet.data,
        dr_packet_length(&packet));
}

void dr_devices_process_domain_message(dr_devices* devices, const std::uint8_t* data, std::size_t size)
{
    aud_env_log(devices->env, AUD_LOGLEVEL_DEBUG, "%s: Got a message from DDM (%u bytes)", __func__,
        static_cast<unsigned>(size));
    dr_request* request = dr_devices_get_request(devices, data, size);
    if (request && request->owner)
        dr_device_handle_domain_response(request->owner, request, data, size);
    aud_env_log(devices->env, AUD_LOGLEVEL_DEBUG, "%s: finished", __func__);
}

// The transport failed to deliver, so no response is expected and the request completes at once
// with the translated error. An id that matches no entry in use is logged and refused.
aud_error_t dr_devices_process_domain_error(dr_devices* devices, std::uint16_t requestId, int failure)
{
    aud_env_log(devices->env, AUD_LOGLEVEL_WARNING, "%s: Got a transport layer error from DDM (%u)", __func__,
        static_cast<unsigned>(failure));
    for (std::size_t i = 0; requestId && i < devices->capacity; ++i) {
        dr_request& request = devices->requests[i];
        if (request.inUse && request.domainRequest == requestId)
            return dr_devices_complete_request(devices, &request, aud_domain_failure_to_error(failure));
    }
    aud_env_log(devices->env, AUD_LOGLEVEL_WARNING, "%s: Unknown DDP request id %d", __func__, requestId);
    return AUD_ERR_INVALIDPARAMETER;
}

// The domain manager's connection came up (lookups start for RESOLVING devices) or went
// down (their lookups are cancelled); managed domains only.
void domainConnectionChanged(dr_devices* devices)
{
    std::uint8_t domain[DR_DOMAIN_ID_SIZE];
    dr_devices_get_domain_id(devices, domain);
    if (dr_domain_id_is_unknown(domain) || dr_domain_id_is_adhoc(domain))
        return;
    // A domain source without a connected function counts as down, so its resolving devices have
    // their lookups cancelled.
    bool up = devices->domain.connected && devices->domain.connected(devices->domain.context);
    aud_list_node* node = devices->open.head;
    while (node) {
        auto* device = static_cast<dr_device*>(node->element);
        // Fetched before the device is touched, since a state change may take it off the list.
        node = node->next;
        if (device->state != DR_DEVICE_STATE_RESOLVING)
            continue;
        if (!up) {
            dr_device_cancel_domain_lookup(device);
            continue;
        }
        // A lookup already under way is left alone, so repeated connection events don't start a
        // second one.
        if (device->lookupId)
            continue;
        aud_error_t result = dr_device_start_domain_lookup(device);
        if (result != AUD_SUCCESS)
            dr_device_set_state(device, DR_DEVICE_STATE_ERROR, result, "Creating lookup after connection to DDM");
    }
}

// Kind 2 reports a connection change and goes no further than the devices being resolved. Kinds 0
// and 1 go to the domain callback, and kind 0 then also puts each open device into the error
// state.
aud_error_t dr_devices_domain_event(dr_devices* devices, int kind)
{
    if (kind == 2) {
        domainConnectionChanged(devices);
        return AUD_SUCCESS;
    }
    if (kind != 0 && kind != 1)
        return kind - 2;
    if (devices->domainChanged)
        devices->domainChanged(devices, kind);
    if (kind == 0) {
        for (aud_list_node* node = devices->open.head; node; node = node->next)
            dr_device_set_state(static_cast<dr_device*>(node->element), DR_DEVICE_STATE_ERROR, AUD_ERR_POLICY,
                "Device closed due to domain change");
    }
    return AUD_SUCCESS;
}

void dr_devices_add_device(dr_devices* devices, dr_device* device)
{
    // The list walks in this file get the device back from element, so it must be set before the
    // link is added.
    device->link.element = device;
    aud_list_push_back(&devices->open, &device->link);
}

// Only unlinks the device. Its requests stay in the table and it isn't deleted, unlike in
// dr_devices_close_device.
void dr_devices_remove_device(dr_devices*, dr_device* device)
{
    aud_list_remove(&device->link);
}

// Ends a device's part in the set, and the caller must not use the device afterwards. Its requests
// are freed without callbacks, so none of them can reach the device later.
void dr_devices_close_device(dr_devices* devices, dr_device* device)
{
    for (std::size_t i = 0; i < devices->capacity; ++i) {
        dr_request& request = devices->requests[i];
        if (request.inUse && request.owner == device)
            freeEntry(devices, &request);
    }
    // The requests just freed may have held the earliest deadline.
    armDeadlineTimer(devices);
    aud_list_remove(&device->link);
    // Deletes at once when there is no loop, or when freeTimer is idle and cannot be started. If
    // the timer is already running, the device just joins those waiting for it.
    if (!devices->loop || (!aud_timer_is_active(devices->freeTimer) && aud_timer_start_oneshot(devices->freeTimer, nullptr, nullptr) != AUD_SUCCESS)) {
        dr_device_delete(device);
        return;
    }
    // The same link moves from the open list to the waiting list, which is why it was removed
    // above. Deletion then happens from the timer, after the code that closed the device has
    // returned to the loop.
    aud_list_push_back(&devices->waiting, &device->link);
}

} // namespace dante
