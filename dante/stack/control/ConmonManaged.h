#pragma once

#include "dante/stack/control/ConmonClientLocal.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/protocol/ConmonLocal.h"
#include "dante/stack/protocol/DomainHandle.h"
#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The conmon client's path through the domain manager in a managed domain. Messages about
// other devices go to the manager over the domain handle's conmon channel: registrations
// and subscriptions at once, a control message once the manager's lookup of its target
// knows the device's id and process (until then it waits in the lookup's queue). Every
// request has its own sequence number (from 1, skipping 0) and an entry of the client's
// request table; it completes with the manager's answer, when the domain changes, or, for
// a control message, at its deadline (NOTFOUND). The path exists only when the
// environment has an event loop: the deadlines and the retries of the announcement are
// one timer of that loop. Single-threaded, on the client's thread.
namespace dante {

struct aud_timer;
struct conmon_client;

// Messages between the client and the manager.
enum : std::uint16_t {
    CONMON_DDM_CONTROL = 0x2002,
    // The two forms of a channel message the manager forwards.
    CONMON_DDM_CHANNEL_MESSAGE = 0x2003,
    CONMON_DDM_CHANNEL_EVENT = 0x2007,
    // The device list of the domain browse (not the client's).
    CONMON_DDM_DEVICES_FIRST = 0x2009,
    CONMON_DDM_DEVICES_LAST = 0x200B,
    CONMON_DDM_REGISTER = 0x2010,
    CONMON_DDM_SUBSCRIBE = 0x2011,
    CONMON_DDM_ANNOUNCE = 0x2012,
    CONMON_DDM_SUBSCRIPTION_CHANGED = 0x2013,
};

// A control message without a time-out of its own waits this long for its device.
inline constexpr std::int64_t CONMON_DDM_CONTROL_TIMEOUT_MICROSECONDS = 2'000'000;
// The announcement after a domain change goes again this often until it is answered.
inline constexpr std::int64_t CONMON_DDM_ANNOUNCE_RETRY_MICROSECONDS = 1'000'000;

// One message to or from the manager; the fields its type does not use stay zero.
struct conmon_ddm_message {
    std::uint16_t type;
    // An answer: of the manager to a request, or of the client to one of the manager's.
    bool response;
    std::uint16_t seqnum;
    std::uint16_t status;
    std::uint8_t domainId[AUD_DOMAIN_ID_SIZE];
    // Registrations and subscriptions.
    std::uint16_t channelType;
    int index;
    bool remove;
    std::uint16_t port;
    std::uint32_t vendorBroadcastAddress; // network order
    char deviceName[CCL_NAME_SIZE + 1];
    // A control message to a looked-up device; the source of a channel message.
    std::uint8_t deviceId[8];
    std::uint16_t processId;
    std::uint16_t messageClass;
    bool hasVendorId;
    std::uint8_t vendorId[8];
    const conmon_header* header;
    const std::uint8_t* body;
    std::size_t bodySize;
    // A subscription answer or change.
    ccl_subscription subscription;
};

// The manager's side, as the domain handle's owner gives it. lookup answers a non-zero id
// and reports through conmon_client_domain_lookup_done.
struct conmon_domain_channel {
    void* context;
    aud_error_t (*lookup)(void* context, conmon_client* client, const char* name, std::uint32_t* lookupId);
    void (*cancelLookup)(void* context, std::uint32_t lookupId);
    aud_error_t (*send)(void* context, const conmon_ddm_message* message);
};

// The stack's result for the status of a manager's answer: 0 SUCCESS, 2 NOTSUPPORTED,
// 3 VERSION, 4 and 5 INVALIDDATA, 6 POLICY, any other FAULT.
aud_error_t conmon_ddm_status_to_error(std::uint16_t status);

struct conmon_managed_queued {
    conmon_request* request;
    std::uint16_t messageClass;
    bool hasVendorId;
    std::uint8_t vendorId[8];
    std::vector<std::uint8_t> body;
};

struct conmon_managed_lookup {
    char name[CCL_NAME_SIZE + 1];
    std::uint32_t lookupId; // 0 while none is under way
    bool resolved;
    std::uint8_t deviceId[8];
    std::uint16_t processId;
    std::vector<conmon_managed_queued> queue;
};

struct conmon_managed {
    conmon_client* client { nullptr };
    aud_timer* timer { nullptr };
    std::vector<conmon_managed_lookup> lookups;
    std::uint16_t seqnum { 0 };
    bool announcing { false };
    std::uint16_t announceSeqnum { 0 };
    aud_utime_t announceDue {};
};

// NOMEMORY, or the error of the timer.
aud_error_t conmon_managed_new(conmon_client* client, conmon_managed** out);
// Ends the lookups and frees the path; its table entries are the client's to free.
void conmon_managed_delete(conmon_managed* managed);

// NOTSUPPORTED without the domain handle's channel, NOBUFS with a full table, or the
// channel's error.
aud_error_t conmon_managed_register(conmon_managed* managed, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, int index, bool remove, std::uint16_t port);
aud_error_t conmon_managed_subscribe(conmon_managed* managed, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, const char* deviceName, bool remove, std::uint16_t port);
// A control message to the named device (timeout null: the default).
aud_error_t conmon_managed_send_control(conmon_managed* managed, conmon_request_callback callback,
    conmon_request** id, const char* target, std::uint16_t messageClass, const std::uint8_t vendorId[8],
    const std::uint8_t* body, std::size_t bodySize, const ccl_timeout* timeout);

// A change of domain begins: every request of the path completes with NOTFOUND, the
// lookups end and the announcement stops.
void conmon_managed_cancel_all(conmon_managed* managed);
// The domain changed: announces the client with the domain's id (zero when ad hoc) until
// the manager answers.
void conmon_managed_announce(conmon_managed* managed);
// The manager's link came back: every lookup starts again.
void conmon_managed_restart_lookups(conmon_managed* managed);
// The manager's link went: the lookups end, their queued messages complete with NOTFOUND.
void conmon_managed_drop_lookups(conmon_managed* managed);

// The outcome of a lookup: found, or the failure (0: the device is unknown, NOTFOUND;
// else as aud_domain_failure_to_error maps it).
void conmon_managed_lookup_done(conmon_managed* managed, std::uint32_t lookupId, bool found, int failure,
    const std::uint8_t deviceId[8], std::uint16_t processId);
// A message of the manager: NOTFOUND for an answer without its request, INVALIDSTATE for
// a message the domain mode does not take, NOTSUPPORTED for the device list's messages
// (the domain browse's) and unknown types.
aud_error_t conmon_managed_handle_message(conmon_managed* managed, const conmon_ddm_message* message);

} // namespace dante
