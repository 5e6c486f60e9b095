/*
 * Finds a device's IPv4 control addresses, slot by slot, with two DNS-SD operations in turn. A
 * resolve leaves the host target and port in the slot, then an address query on a new connection
 * completes the address; a reply on the localhost interface needs no query. The library callbacks
 * run while dr_device_address_process_socket processes a connection and leave their results in the
 * slot, which that function then reads to choose the next step. With an event loop, slotReadable
 * drives this; without one, the owner gathers the sockets, waits and hands the ready ones to
 * dr_device_addresses_process_sockets.
 */
#include "dante/stack/routing/DeviceAddresses.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/routing/RoutingDevice.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/support/Text.h"
#include "dante/stack/protocol/TxtRecord.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>

namespace dante {

namespace {

aud_env* envOf(const dr_address_slot* slot)
{
    return slot->device->devices->env;
}

aud_loop* loopOf(const dr_address_slot* slot)
{
    return slot->device->devices->loop;
}

// Only a positive index counts. Without that test an index of 0 would match interface 0, and -1
// would become 4294967295 in the cast and match that.
bool isLocalhost(const dr_address_slot* slot, std::uint32_t interfaceIndex)
{
    int localhost = slot->device->devices->localhostIndex;
    return localhost > 0 && interfaceIndex == static_cast<std::uint32_t>(localhost);
}

// Runs one processing pass when the loop finds the slot's socket readable. A failure goes on to
// dr_device_addresses_failed, which looks at the other slots before it gives up on the device.
void slotReadable(bool cancelled, aud_socket_t, int, void* context)
{
    if (cancelled)
        return;
    auto* slot = static_cast<dr_address_slot*>(context);
    bool resolved = false;
    aud_error_t result = dr_device_address_process_socket(slot, &resolved);
    if (result != AUD_SUCCESS) {
        aud_env_log(envOf(slot), AUD_LOGLEVEL_WARNING, "%s: device '%s': %s\n", __func__, slot->device->name,
            aud_error_name(result));
        dr_device_addresses_failed(slot->device, result);
    }
    if (resolved)
        dr_device_schedule_address_change(slot->device);
}

// The slot itself is the callback context, so it must not move in memory while the connection is
// open. Without a loop the owner waits on the sockets, so it is told that they changed.
aud_error_t watchConnection(dr_address_slot* slot, DNSServiceRef ref)
{
    aud_error_t result = dt_dnssd_service_adopt(&slot->service, ref, loopOf(slot), slotReadable, slot);
    if (result == AUD_SUCCESS && !loopOf(slot))
        dr_devices_sockets_changed_by_device(slot->device->devices);
    return result;
}

// Does nothing when no connection is open, so it can be called at any time. The host target and
// pending port are kept, because the address query needs them after the resolve connection has
// closed.
void closeConnection(dr_address_slot* slot)
{
    if (!dt_dnssd_service_is_open(&slot->service))
        return;
    dt_dnssd_service_close(&slot->service);
    slot->resolving = false;
    slot->querying = false;
    if (!loopOf(slot))
        dr_devices_sockets_changed_by_device(slot->device->devices);
}

// A reply on an interface other than the first one's is foreign, unless it is the
// localhost interface.
bool acceptsInterface(dr_address_slot* slot, std::uint32_t interfaceIndex)
{
    // The first reply fixes the interface for the resolve and the query after it, as only a new
    // resolve resets the flag. After a first reply on interface 2, one on interface 3 is refused.
    if (!slot->haveReplyInterface) {
        slot->haveReplyInterface = true;
        slot->replyInterface = interfaceIndex;
        return true;
    }
    return interfaceIndex == slot->replyInterface || isLocalhost(slot, interfaceIndex);
}

// A "safe" key only marks the device; the rest of that record is not read. Otherwise a record that
// cannot be taken leaves an error in the slot, which makes the processing pass close the
// connection and fail.
void takeTxtRecord(dr_address_slot* slot, const std::uint8_t* txt, std::size_t length)
{
    dr_device* device = slot->device;
    if (db_txt_contains_key(txt, length, "safe")) {
        aud_env_log(envOf(slot), AUD_LOGLEVEL_NOTICE, "%s: txt record has 'safe' key, marking as being in safe mode\n",
            __func__);
        device->safeMode = true;
        return;
    }
    if (dr_device_extract_arcp_info(device, txt, length) != AUD_SUCCESS)
        slot->error = AUD_ERR_DNSSDFAIL;
}

void DNSSD_API device_address_resolve_callback(DNSServiceRef, DNSServiceFlags flags, std::uint32_t interfaceIndex,
    DNSServiceErrorType error, const char* fullName, const char* hostTarget, std::uint16_t port,
    std::uint16_t txtLength, const unsigned char* txt, void* context)
{
    auto* slot = static_cast<dr_address_slot*>(context);
    aud_env* env = envOf(slot);
    const char* name = slot->device->name;
    int socket = dt_dnssd_service_descriptor(&slot->service);
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: dnssd error resolving record '%s': %d\n", __func__, name,
            static_cast<int>(error));
        slot->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    if (!acceptsInterface(slot, interfaceIndex)) {
        aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: Resolved device '%s' on invalid interface index %u using socket %d\n",
            __func__, name, interfaceIndex, socket);
        return;
    }
    // One pass can deliver several replies. Once a port is pending, the first host target stands
    // and later replies are dropped along with their TXT records.
    if (slot->pendingPort)
        return;
    aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: Resolved device '%s' using socket %d\n", __func__, name, socket);
    aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: interface_index=%u flags=0x%08x fullname=%s hosttarget=%s port=%u)\n",
        __func__, interfaceIndex, flags, fullName, hostTarget, ntohs(port));
    // The localhost address is already known, so the slot is valid at once and no query follows.
    if (isLocalhost(slot, interfaceIndex)) {
        aud_sockaddr_from_address(&slot->address, slot->device->devices->localhostAddress, ntohs(port));
        slot->valid = true;
    } else {
        // A non-zero port tells the processing pass that the resolve is done and a query is due.
        // It is converted from network order: the bytes 0x12 0x34 become 4660.
        aud_strlcpy(slot->hostTarget, hostTarget, sizeof slot->hostTarget);
        slot->pendingPort = ntohs(port);
    }
    takeTxtRecord(slot, txt, txtLength);
}

void DNSSD_API device_address_query_callback(DNSServiceRef, DNSServiceFlags flags, std::uint32_t interfaceIndex,
    DNSServiceErrorType error, const char*, std::uint16_t, std::uint16_t, std::uint16_t dataLength, const void* data,
    std::uint32_t, void* context)
{
    auto* slot = static_cast<dr_address_slot*>(context);
    aud_env* env = envOf(slot);
    const char* name = slot->device->name;
    // Taking an address clears the port, so the first usable answer wins and further ones, errors
    // included, are ignored.
    if (!slot->pendingPort)
        return;
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: dnssd error querying device %s: %d\n", __func__, name,
            static_cast<int>(error));
        slot->error = AUD_ERR_DNSSDFAIL;
        return;
    }
    if (!acceptsInterface(slot, interfaceIndex)) {
        aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: Query result for %s on invalid interface %u\n", __func__, name,
            interfaceIndex);
        return;
    }
    // An IPv4 address record holds exactly four bytes, and the copy and the log below read that
    // many.
    if (dataLength != 4) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: invalid rdlen querying device %s: %d\n", __func__, name,
            dataLength);
        slot->error = AUD_ERR_INVALIDDATA;
        return;
    }
    auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t address;
    std::memcpy(&address, bytes, 4);
    aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: queried device %s on interface %u using socket %d (flags=0x%08x host=%s)\n",
        __func__, name, interfaceIndex, dt_dnssd_service_descriptor(&slot->service), flags, slot->hostTarget);
    aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: address %u.%u.%u.%u\n", __func__, bytes[0], bytes[1], bytes[2],
        bytes[3]);
    aud_sockaddr_from_address(&slot->address, address, slot->pendingPort);
    slot->valid = true;
    slot->hostTarget[0] = '\0';
    slot->pendingPort = 0;
}

aud_error_t startQuery(dr_address_slot* slot)
{
    aud_env* env = envOf(slot);
    const char* name = slot->device->name;
    // The library of this platform refuses the long-lived and multicast flags; the query
    // is multicast for a ".local" host anyway.
    DNSServiceRef ref = nullptr;
    DNSServiceErrorType error = DNSServiceQueryRecord(&ref, 0, 0, slot->hostTarget, kDNSServiceType_A,
        kDNSServiceClass_IN, device_address_query_callback, slot);
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: Error querying device %s: %d\n", __func__, name,
            static_cast<int>(error));
        return AUD_ERR_DNSSDFAIL;
    }
    aud_error_t result = watchConnection(slot, ref);
    if (result != AUD_SUCCESS)
        return result;
    slot->querying = true;
    aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: Querying device %s using socket %d\n", __func__, name,
        dt_dnssd_service_descriptor(&slot->service));
    return AUD_SUCCESS;
}

aud_error_t finish(dr_address_slot* slot, const char* what, bool* resolved)
{
    aud_env_log(envOf(slot), AUD_LOGLEVEL_INFO, "%s: %s\n", __func__, what);
    closeConnection(slot);
    *resolved = true;
    return AUD_SUCCESS;
}

// Asks with a zero timeout whether there is data, because processing a DNS-SD connection with
// nothing to read would block the thread. A failed wait still answers true; only a wait that finds
// nothing ready holds the processing back.
bool readableNow(dr_address_slot* slot)
{
    aud_socket_set set;
    aud_socket_set_add(&set, slot->service.socket);
    aud_utime_t zero {};
    int ready = 0;
    aud_error_t result = aud_socket_set_wait(&set, nullptr, nullptr, &zero, &ready);
    if (result != AUD_SUCCESS) {
        std::fprintf(stderr,
            "%s(device=%s state=%d sdref=%p socket=%d): ERROR, about to read blocked mDNS socket (select returned %d "
            "errno=%d)\n",
            __func__, slot->device->name, slot->device->state, static_cast<void*>(slot->service.ref),
            dt_dnssd_service_descriptor(&slot->service), -1, result);
        return true;
    }
    if (ready > 0)
        return true;
    std::fprintf(stderr,
        "%s(device=%s state=%d sdref=%p socket=%d): ERROR, about to read blocked mDNS socket (select returned %d)\n",
        __func__, slot->device->name, slot->device->state, static_cast<void*>(slot->service.ref),
        dt_dnssd_service_descriptor(&slot->service), ready);
    return false;
}

} // namespace

void dr_device_address_stop(dr_address_slot* slot)
{
    closeConnection(slot);
}

// Stopping first keeps a late reply from overwriting the address set here. A null address leaves
// the slot invalid and its address zeroed.
void dr_device_address_set(dr_address_slot* slot, const aud_sockaddr_in* address)
{
    dr_device_address_stop(slot);
    slot->hostTarget[0] = '\0';
    slot->pendingPort = 0;
    slot->valid = address != nullptr;
    slot->address = address ? *address : aud_sockaddr_in {};
}

aud_error_t dr_device_addresses_resolve_address_at_index(dr_device* device, std::size_t index,
    std::uint32_t interfaceIndex)
{
    if (index >= device->addressCount)
        return AUD_ERR_INVALIDPARAMETER;
    dr_address_slot* slot = &device->addresses[index];
    // Ends an earlier resolve or query before the fields are reset, so that its callbacks cannot
    // write into the new state. The slot's device is read here only if a connection is open.
    closeConnection(slot);
    slot->device = device;
    slot->valid = false;
    slot->hostTarget[0] = '\0';
    slot->pendingPort = 0;
    // Lets the first reply to this resolve choose the interface afresh.
    slot->haveReplyInterface = false;
    slot->error = AUD_SUCCESS;
    slot->interfaceIndex = interfaceIndex;
    DNSServiceRef ref = nullptr;
    DNSServiceErrorType error = DNSServiceResolve(&ref, 0, interfaceIndex, device->name, DR_ARCP_SERVICE_TYPE,
        "local", device_address_resolve_callback, slot);
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(envOf(slot), AUD_LOGLEVEL_ERROR, "%s: Error resolving device %s: %d\n", __func__, device->name,
            static_cast<int>(error));
        return AUD_ERR_DNSSDFAIL;
    }
    aud_error_t result = watchConnection(slot, ref);
    if (result != AUD_SUCCESS)
        return result;
    slot->resolving = true;
    aud_env_log(envOf(slot), AUD_LOGLEVEL_INFO, "%s: Resolving device '%s' on interface %d using socket %d\n", __func__,
        device->name, interfaceIndex, dt_dnssd_service_descriptor(&slot->service));
    return AUD_SUCCESS;
}

// One step of the slot's progress. A resolve without a port keeps waiting, one with a port moves
// on to the query, and a valid address finishes either. Success with resolved still false
// therefore means that more replies are needed. A socket with nothing to read gives INVALIDSTATE
// but stays open, while a library or callback error closes the connection.
aud_error_t dr_device_address_process_socket(dr_address_slot* slot, bool* resolved)
{
    *resolved = false;
    if (!dt_dnssd_service_is_open(&slot->service))
        return AUD_ERR_INVALIDSTATE;
    if (!readableNow(slot))
        return AUD_ERR_INVALIDSTATE;
    aud_env* env = envOf(slot);
    // Reset before the callbacks run, so that an error from an earlier pass cannot fail this one.
    slot->error = AUD_SUCCESS;
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s: dt_dns_sd_process_result starting!\n", __func__);
    if (dt_dns_sd_process_result(&slot->service) != AUD_SUCCESS) {
        aud_env_log(env, AUD_LOGLEVEL_WARNING, "%s: dt_dns_sd_process_result finished, dns error=%d!\n", __func__,
            AUD_ERR_DNSSDFAIL);
        closeConnection(slot);
        return AUD_ERR_DNSSDFAIL;
    }
    // Tested before valid, so an error met in this pass wins over an address taken in the same
    // pass.
    if (slot->error != AUD_SUCCESS) {
        aud_error_t error = slot->error;
        aud_env_log(env, AUD_LOGLEVEL_WARNING, "%s: dt_dns_sd_process_result finished, stack error=%d!\n", __func__,
            error);
        closeConnection(slot);
        return error;
    }
    if (slot->querying) {
        if (slot->valid)
            return finish(slot, "queried an address", resolved);
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s: query still pending\n", __func__);
        return AUD_SUCCESS;
    }
    if (!slot->resolving)
        return AUD_ERR_INVALIDSTATE;
    if (slot->valid)
        return finish(slot, "resolved an address", resolved);
    if (!slot->pendingPort) {
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s: resolve still pending\n", __func__);
        return AUD_SUCCESS;
    }
    // The slot has a single service, so the resolve connection must go before the query's is
    // adopted. Closing also clears resolving, and the next pass takes the querying branch.
    closeConnection(slot);
    aud_env_log(env, AUD_LOGLEVEL_INFO, "%s: resolve finished, time to query\n", __func__);
    return startQuery(slot);
}

aud_error_t dr_device_addresses_process_sockets(dr_device* device, aud_socket_set* ready, bool* resolved)
{
    *resolved = false;
    for (std::size_t i = 0; i < device->addressCount; ++i) {
        dr_address_slot* slot = &device->addresses[i];
        aud_socket_t socket = slot->service.socket;
        if (socket == AUD_SOCKET_INVALID || !aud_socket_set_contains(ready, socket))
            continue;
        aud_env_log(envOf(slot), AUD_LOGLEVEL_DEBUG, "%s: removing processed socket %d (%s) from active sockets\n",
            __func__, aud_socket_descriptor(socket), device->name);
        // Removed before processing, so a failing socket is not left in the set either. After an
        // error the sockets of later slots are still there.
        aud_socket_set_remove(ready, socket);
        // Each call resets its output, so a separate flag is needed to keep an earlier slot's true
        // from being lost.
        bool slotResolved = false;
        aud_error_t result = dr_device_address_process_socket(slot, &slotResolved);
        *resolved = *resolved || slotResolved;
        if (result != AUD_SUCCESS)
            return result;
    }
    return AUD_SUCCESS;
}

// A slot's socket changes between resolve and query, so a set built here is good only until the
// next reported change.
void dr_device_addresses_add_sockets(const dr_device* device, aud_socket_set* set)
{
    for (std::size_t i = 0; i < device->addressCount; ++i) {
        if (device->addresses[i].service.socket != AUD_SOCKET_INVALID)
            aud_socket_set_add(set, device->addresses[i].service.socket);
    }
}

std::size_t dr_device_addresses_count_valid(const dr_device* device)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < device->addressCount; ++i)
        count += device->addresses[i].valid ? 1 : 0;
    return count;
}

// The failing slot's connection must already be closed, or it would count as still asking. With
// two slots, a failure of the first while the second is open changes nothing; if the second then
// fails too, the device takes the second error.
void dr_device_addresses_failed(dr_device* device, aud_error_t error)
{
    if (device->state != DR_DEVICE_STATE_RESOLVING)
        return;
    for (std::size_t i = 0; i < device->addressCount; ++i) {
        const dr_address_slot& slot = device->addresses[i];
        if (slot.valid || dt_dnssd_service_is_open(&slot.service))
            return;
    }
    dr_device_set_state(device, DR_DEVICE_STATE_ERROR, error, "Resolve Failure");
}

} // namespace dante
