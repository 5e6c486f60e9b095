/*
 * Carries the client's requests over the domain channel: registrations, subscriptions, control
 * messages to named devices, and announcements. Requests are entered in the client's table, which
 * this code shares with the local connection, and a sequence number ties an answer to its entry. A
 * control message needs its device resolved first, so it waits in the lookup's queue until
 * conmon_managed_lookup_done sends or fails it. One timer serves all deadlines and must be rearmed
 * after a change to them. Completing a request can run callbacks that change the lookups, so
 * queues are moved out before their entries are completed.
 */
#include "dante/stack/control/ConmonManaged.h"

#include "dante/stack/control/ConmonClient.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/support/Text.h"
#include "platform/system/Assert.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <strings.h>

namespace dante {
namespace {

const char* managedErrorName(aud_error_t error)
{
    const char* name = aud_error_name(error);
    return name ? name : "?";
}

// Fetched from the environment at each use rather than stored. Null, from a missing domain handle
// or a handle without channel, is reported by the senders as NOTSUPPORTED.
conmon_domain_channel* channelOf(const conmon_managed* managed)
{
    aud_domain_handle* handle = managed->client->env->domain;
    return handle ? handle->conmon : nullptr;
}

// Counts up and skips 0 on wrapping: after 65535 comes 1. Zero must not be handed out because an
// entry whose message is still queued has domainSeqnum 0.
std::uint16_t nextSeqnum(conmon_managed* managed)
{
    if (++managed->seqnum == 0)
        managed->seqnum = 1;
    return managed->seqnum;
}

bool timeIsSet(const aud_utime_t& time)
{
    return time.tv_sec != 0 || time.tv_usec != 0;
}

// The request table also holds the entries of the local connection; the kind check keeps this code
// from completing or timing out those.
bool isManagedEntry(const conmon_request& request)
{
    return request.inUse && request.kind == CONMON_REQUEST_MANAGED;
}

// Arms the timer for the earliest deadline of the entries and the announcement.
void rearm(conmon_managed* managed)
{
    conmon_client* client = managed->client;
    // Starts with the announcement's due time, if one is unanswered, and then takes the earliest.
    // With an announcement due at 12 s and entries due at 10 s and never, the timer is set for 10
    // s.
    aud_utime_t due = managed->announcing ? managed->announceDue : aud_utime_t {};
    for (std::size_t i = 0; client->requests && i < client->maxRequests; ++i) {
        const conmon_request& request = client->requests[i];
        // A zero deadline means the request waits without limit. It must be skipped, since as a
        // time it would sort before all the others.
        if (!isManagedEntry(request) || !timeIsSet(request.deadline))
            continue;
        if (!timeIsSet(due) || aud_utime_compare(request.deadline, due) < 0)
            due = request.deadline;
    }
    if (timeIsSet(due))
        aud_timer_start_oneshot(managed->timer, &due, nullptr);
    else
        aud_timer_cancel(managed->timer);
}

aud_error_t sendMessage(conmon_managed* managed, const conmon_ddm_message& message)
{
    conmon_domain_channel* channel = channelOf(managed);
    if (!channel)
        return AUD_ERR_NOTSUPPORTED;
    aud_error_t result = channel->send(channel->context, &message);
    if (result != AUD_SUCCESS)
        aud_env_log(managed->client->env, AUD_LOGLEVEL_ERROR, "Error sending packet (%s)\n",
            managedErrorName(result));
    return result;
}

// Sends a request and enters it in the client's table (deadline zero: none).
aud_error_t sendRequest(conmon_managed* managed, conmon_request_callback callback, conmon_request** id,
    conmon_ddm_message& message, aud_utime_t deadline)
{
    // A full table is noticed before anything is sent, so no answer can arrive that has no entry.
    conmon_request* request = conmon_client_take_request(managed->client);
    if (!request)
        return AUD_ERR_NOBUFS;
    message.seqnum = nextSeqnum(managed);
    aud_error_t result = sendMessage(managed, message);
    // The entry is still untouched here; it is filled in below after the message has gone out.
    if (result != AUD_SUCCESS)
        return result;
    *request = {};
    request->inUse = 1;
    request->kind = CONMON_REQUEST_MANAGED;
    request->domainSeqnum = message.seqnum;
    request->callback = callback;
    request->deadline = deadline;
    if (id)
        *id = request;
    // A request without a deadline cannot change which one is earliest, so the timer is left
    // alone.
    if (timeIsSet(deadline))
        rearm(managed);
    return AUD_SUCCESS;
}

// Builds the message without a sequence number, which the sender adds. The body is referenced, not
// copied, so it must stay valid until the send returns. The vendor id may be null when hasVendorId
// is false.
conmon_ddm_message controlMessage(const conmon_managed_lookup& lookup, std::uint16_t messageClass, bool hasVendorId,
    const std::uint8_t* vendorId, const std::uint8_t* body, std::size_t bodySize)
{
    conmon_ddm_message message {};
    message.type = CONMON_DDM_CONTROL;
    aud_strlcpy(message.deviceName, lookup.name, sizeof message.deviceName);
    std::memcpy(message.deviceId, lookup.deviceId, sizeof message.deviceId);
    message.processId = lookup.processId;
    message.messageClass = messageClass;
    message.hasVendorId = hasVendorId;
    if (hasVendorId)
        std::memcpy(message.vendorId, vendorId, sizeof message.vendorId);
    message.body = body;
    message.bodySize = bodySize;
    return message;
}

// Sends a queued message to its resolved device; its entry keeps its deadline.
void sendQueued(conmon_managed* managed, const conmon_managed_lookup& lookup, conmon_managed_queued& queued)
{
    conmon_ddm_message message = controlMessage(lookup, queued.messageClass, queued.hasVendorId, queued.vendorId,
        queued.body.data(), queued.body.size());
    message.seqnum = nextSeqnum(managed);
    aud_error_t result = sendMessage(managed, message);
    if (result != AUD_SUCCESS) {
        aud_env_log(managed->client->env, AUD_LOGLEVEL_ERROR, "Error writing control message (%s)\n",
            managedErrorName(result));
        // The original call returned success long ago, so a failure now can be reported just by
        // completing the entry.
        conmon_client_complete_request(managed->client, queued.request, result);
        return;
    }
    // From now on an answer can find the entry, whose number was 0 while the message waited.
    queued.request->domainSeqnum = message.seqnum;
}

// Names are compared without regard to case, so "Mixer" and "mixer" share a lookup. The pointer
// refers into the vector and is valid until a lookup is added or removed.
conmon_managed_lookup* findLookup(conmon_managed* managed, const char* name)
{
    for (conmon_managed_lookup& lookup : managed->lookups) {
        if (strcasecmp(lookup.name, name) == 0)
            return &lookup;
    }
    return nullptr;
}

aud_error_t startLookup(conmon_managed* managed, conmon_managed_lookup& lookup)
{
    conmon_domain_channel* channel = channelOf(managed);
    if (!channel)
        return AUD_ERR_NOTSUPPORTED;
    aud_error_t result = channel->lookup(channel->context, managed->client, lookup.name, &lookup.lookupId);
    if (result != AUD_SUCCESS) {
        aud_env_log(managed->client->env, AUD_LOGLEVEL_ERROR, "Error adding lookup (%s)\n", managedErrorName(result));
        // Zero means that no lookup is running, so cancelLookup will not try to cancel this one.
        lookup.lookupId = 0;
    }
    return result;
}

// Can be called for a lookup in whatever state: one that is finished, failed or already cancelled
// has id 0, and then nothing is sent to the channel.
void cancelLookup(conmon_managed* managed, conmon_managed_lookup& lookup)
{
    conmon_domain_channel* channel = channelOf(managed);
    if (lookup.lookupId && channel)
        channel->cancelLookup(channel->context, lookup.lookupId);
    lookup.lookupId = 0;
}

// Ends every lookup; their queued messages complete with NOTFOUND.
void endLookups(conmon_managed* managed)
{
    // The list is swapped out first, because a completed request's callback may send another
    // control message and so add a lookup while this loop runs. Callers rearm the timer
    // afterwards.
    std::vector<conmon_managed_lookup> lookups;
    lookups.swap(managed->lookups);
    for (conmon_managed_lookup& lookup : lookups) {
        cancelLookup(managed, lookup);
        for (conmon_managed_queued& queued : lookup.queue)
            conmon_client_complete_request(managed->client, queued.request, AUD_ERR_NOTFOUND);
    }
}

// Takes the queued message of an expired entry away. Left in the queue, it would be sent later and
// write its number into an entry that may belong to another request by then. The lookup itself
// goes on.
void forgetQueued(conmon_managed* managed, const conmon_request* request)
{
    for (conmon_managed_lookup& lookup : managed->lookups) {
        std::erase_if(lookup.queue,
            [request](const conmon_managed_queued& queued) { return queued.request == request; });
    }
}

// Each attempt takes a new number, and just the latest is remembered, so an answer to an earlier
// attempt is not accepted. Callers have to rearm the timer for the new due time.
void sendAnnouncement(conmon_managed* managed)
{
    conmon_client* client = managed->client;
    conmon_ddm_message message {};
    message.type = CONMON_DDM_ANNOUNCE;
    message.seqnum = nextSeqnum(managed);
    // Outside managed mode the domain id stays all zero.
    if (client->mode == CONMON_DOMAIN_MANAGED)
        std::memcpy(message.domainId, client->env->domain->id, AUD_DOMAIN_ID_SIZE);
    managed->announceSeqnum = message.seqnum;
    managed->announcing = true;
    managed->announceDue = aud_utime_add(aud_time_now(),
        aud_utime_from_microseconds(CONMON_DDM_ANNOUNCE_RETRY_MICROSECONDS));
    // The result is not needed: announcing and announceDue are already set, so the timer repeats
    // the announcement after a failed send as well as after a lost one.
    sendMessage(managed, message);
}

// Completes the entries whose deadline passed and repeats an unanswered announcement.
void onTimer(aud_timer*, void* context)
{
    auto* managed = static_cast<conmon_managed*>(context);
    conmon_client* client = managed->client;
    aud_utime_t now = aud_time_now();
    for (std::size_t i = 0; client->requests && i < client->maxRequests; ++i) {
        conmon_request& request = client->requests[i];
        if (!isManagedEntry(request) || !timeIsSet(request.deadline)
            || aud_utime_compare(request.deadline, now) > 0)
            continue;
        // The queued message goes before the entry is completed, while the entry still belongs to
        // this request.
        forgetQueued(managed, &request);
        conmon_client_complete_request(client, &request, AUD_ERR_NOTFOUND);
    }
    if (managed->announcing && aud_utime_compare(managed->announceDue, now) <= 0)
        sendAnnouncement(managed);
    // The timer is one-shot, so it has to be set again for what remains, including the new due
    // time of a repeated announcement.
    rearm(managed);
}

conmon_request* findEntry(conmon_managed* managed, std::uint16_t seqnum)
{
    conmon_client* client = managed->client;
    for (std::size_t i = 0; client->requests && i < client->maxRequests; ++i) {
        conmon_request& request = client->requests[i];
        if (isManagedEntry(request) && request.domainSeqnum == seqnum)
            return &request;
    }
    return nullptr;
}

// Ends the request that a message answers. NOTFOUND is the normal result for an answer that comes
// after its request timed out or was cancelled.
aud_error_t completeEntry(conmon_managed* managed, const conmon_ddm_message& message)
{
    conmon_request* request = findEntry(managed, message.seqnum);
    if (!request)
        return AUD_ERR_NOTFOUND;
    conmon_client_complete_request(managed->client, request, conmon_ddm_status_to_error(message.status));
    // The completed entry may have held the earliest deadline.
    rearm(managed);
    return AUD_SUCCESS;
}

// Echoes type and sequence number so that the sender can match the answer; the remaining fields,
// the status among them, stay zero.
void acknowledge(conmon_managed* managed, const conmon_ddm_message& message)
{
    conmon_ddm_message answer {};
    answer.type = message.type;
    answer.response = true;
    answer.seqnum = message.seqnum;
    sendMessage(managed, answer);
}

void handOn(conmon_managed* managed, const conmon_ddm_message& message)
{
    conmon_client* client = managed->client;
    // The channel type comes from the message and indexes the handler table, so it is checked
    // first. A message without a header, or without a handler registered for it, is dropped
    // silently.
    if (message.channelType >= CONMON_CHANNEL_TYPES || !message.header)
        return;
    if (conmon_client_handler handler = client->handlers[message.channelType][CONMON_HANDLER_REMOTE])
        handler(client, message.channelType, CONMON_HANDLER_REMOTE, message.header, message.body, message.bodySize);
}

} // namespace

// Turns the status of an answer into an error for the callback. Values without a case, such as 1
// or 7, become FAULT, so an unknown status does not pass as success.
aud_error_t conmon_ddm_status_to_error(std::uint16_t status)
{
    switch (status) {
    case 0:
        return AUD_SUCCESS;
    case 2:
        return AUD_ERR_NOTSUPPORTED;
    case 3:
        return AUD_ERR_VERSION;
    case 4:
    case 5:
        return AUD_ERR_INVALIDDATA;
    case 6:
        return AUD_ERR_POLICY;
    default:
        return AUD_ERR_FAULT;
    }
}

aud_error_t conmon_managed_new(conmon_client* client, conmon_managed** out)
{
    // Deadlines and repeated announcements depend on a timer, so unlike the local connection this
    // part cannot work without a loop.
    QM_ASSERT(client && client->env->loop, "a client of an environment with an event loop");
    auto* managed = new (std::nothrow) conmon_managed;
    if (!managed)
        return AUD_ERR_NOMEMORY;
    managed->client = client;
    aud_error_t result = aud_timer_create(client->env->loop, onTimer, managed, &managed->timer);
    if (result != AUD_SUCCESS) {
        delete managed;
        return result;
    }
    *out = managed;
    return AUD_SUCCESS;
}

// Cancels the running lookups but does not complete the entries still in the client's table. If
// their callbacks are to be told, conmon_managed_cancel_all has to run before.
void conmon_managed_delete(conmon_managed* managed)
{
    if (!managed)
        return;
    for (conmon_managed_lookup& lookup : managed->lookups)
        cancelLookup(managed, lookup);
    aud_timer_free(managed->timer);
    delete managed;
}

// Asks for a channel to be registered or, with remove, taken back. The environment must have a
// domain handle, as its id is read without a check.
aud_error_t conmon_managed_register(conmon_managed* managed, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, int index, bool remove, std::uint16_t port)
{
    conmon_client* client = managed->client;
    conmon_ddm_message message {};
    message.type = CONMON_DDM_REGISTER;
    message.channelType = channelType;
    message.index = index;
    message.remove = remove;
    message.port = port;
    std::memcpy(message.domainId, client->env->domain->id, AUD_DOMAIN_ID_SIZE);
    if (channelType == CONMON_CHANNEL_VENDOR_BROADCAST) {
        // An address of 0 means that none is configured; the request fails here, before it uses an
        // entry or a number.
        if (client->config.vendorBroadcastAddress == 0)
            return AUD_ERR_NOTSUPPORTED;
        message.vendorBroadcastAddress = client->config.vendorBroadcastAddress;
    }
    // The empty deadline means no time-out: the entry stays until it is answered or
    // conmon_managed_cancel_all ends it.
    return sendRequest(managed, callback, id, message, {});
}

// Like registering, this needs a domain handle and sets no deadline. The subscription itself comes
// with the answer and is stored by conmon_managed_handle_message.
aud_error_t conmon_managed_subscribe(conmon_managed* managed, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, const char* deviceName, bool remove, std::uint16_t port)
{
    conmon_ddm_message message {};
    message.type = CONMON_DDM_SUBSCRIBE;
    message.channelType = channelType;
    message.index = CONMON_HANDLER_REMOTE;
    message.remove = remove;
    message.port = port;
    std::memcpy(message.domainId, managed->client->env->domain->id, AUD_DOMAIN_ID_SIZE);
    aud_strlcpy(message.deviceName, deviceName, sizeof message.deviceName);
    return sendRequest(managed, callback, id, message, {});
}

// Sends at once if the device is already resolved; otherwise the message is queued and success
// means just that it was accepted. A later failure of the lookup or the send then reaches the
// caller through the callback.
aud_error_t conmon_managed_send_control(conmon_managed* managed, conmon_request_callback callback,
    conmon_request** id, const char* target, std::uint16_t messageClass, const std::uint8_t vendorId[8],
    const std::uint8_t* body, std::size_t bodySize, const ccl_timeout* timeout)
{
    if (!channelOf(managed))
        return AUD_ERR_NOTSUPPORTED;
    // The seconds are widened to 64 bits before multiplying, as 2148 s is already more
    // microseconds than a signed 32-bit number holds. A time-out of 2 s and 500000 microseconds
    // gives 2500000.
    std::int64_t wait = timeout
        ? std::int64_t { timeout->seconds } * 1'000'000 + timeout->microseconds
        : CONMON_DDM_CONTROL_TIMEOUT_MICROSECONDS;
    // Taken before the lookup starts, so the limit covers resolving the name and waiting for the
    // answer together.
    aud_utime_t deadline = aud_utime_add(aud_time_now(), aud_utime_from_microseconds(wait));
    conmon_managed_lookup* lookup = findLookup(managed, target);
    if (!lookup) {
        conmon_managed_lookup added {};
        aud_strlcpy(added.name, target, sizeof added.name);
        // The lookup joins the list after it has started, so a failed start leaves nothing behind.
        aud_error_t result = startLookup(managed, added);
        if (result != AUD_SUCCESS)
            return result;
        managed->lookups.push_back(std::move(added));
        lookup = &managed->lookups.back();
    }
    // A resolved device stays in the list, and later messages to the same name skip the lookup
    // until the lookups are restarted or dropped.
    if (lookup->resolved) {
        conmon_ddm_message message = controlMessage(*lookup, messageClass, vendorId != nullptr, vendorId, body,
            bodySize);
        aud_error_t result = sendRequest(managed, callback, id, message, deadline);
        if (result != AUD_SUCCESS)
            aud_env_log(managed->client->env, AUD_LOGLEVEL_ERROR, "Error writing control message (%s)\n",
                managedErrorName(result));
        return result;
    }
    conmon_request* request = conmon_client_take_request(managed->client);
    if (!request) {
        aud_env_log(managed->client->env, AUD_LOGLEVEL_ERROR, "Error adding control message (%s)\n",
            managedErrorName(AUD_ERR_NOBUFS));
        // A lookup started above stays in the list with an empty queue, and its result serves
        // later messages to this device.
        return AUD_ERR_NOBUFS;
    }
    conmon_managed_queued queued {};
    queued.request = request;
    queued.messageClass = messageClass;
    queued.hasVendorId = vendorId != nullptr;
    if (vendorId)
        std::memcpy(queued.vendorId, vendorId, sizeof queued.vendorId);
    // The body is copied because the message may be sent long after this call returns and the
    // caller's buffer is gone.
    queued.body.assign(body, body + bodySize);
    lookup->queue.push_back(std::move(queued));
    *request = {};
    // The entry was cleared just before, so domainSeqnum is 0 until sendQueued assigns a number;
    // the deadline already runs.
    request->inUse = 1;
    request->kind = CONMON_REQUEST_MANAGED;
    request->callback = callback;
    request->deadline = deadline;
    if (id)
        *id = request;
    rearm(managed);
    return AUD_SUCCESS;
}

void conmon_managed_cancel_all(conmon_managed* managed)
{
    conmon_client* client = managed->client;
    // The queued messages go first, so that none still points to an entry when the loop below
    // completes those that were sent.
    endLookups(managed);
    for (std::size_t i = 0; client->requests && i < client->maxRequests; ++i) {
        if (isManagedEntry(client->requests[i]))
            conmon_client_complete_request(client, &client->requests[i], AUD_ERR_NOTFOUND);
    }
    managed->announcing = false;
    rearm(managed);
}

// Without a channel nothing is started, as the timer would just repeat an announcement that cannot
// be sent.
void conmon_managed_announce(conmon_managed* managed)
{
    if (!channelOf(managed))
        return;
    sendAnnouncement(managed);
    rearm(managed);
}

// Resolves every name again, including those already resolved, whose device id and process id may
// no longer hold. Queued messages stay with their lookup and keep their deadlines.
void conmon_managed_restart_lookups(conmon_managed* managed)
{
    for (std::size_t i = 0; i < managed->lookups.size();) {
        conmon_managed_lookup& lookup = managed->lookups[i];
        cancelLookup(managed, lookup);
        lookup.resolved = false;
        // The index moves on just after a successful start. If the second of three lookups fails,
        // it is erased, the third takes its place and the same index is tried again.
        if (startLookup(managed, lookup) == AUD_SUCCESS) {
            ++i;
            continue;
        }
        // The queue is saved before the erase, which makes the lookup reference invalid. The index
        // loop also copes with a callback below that adds lookups to the vector.
        std::vector<conmon_managed_queued> queue;
        queue.swap(lookup.queue);
        managed->lookups.erase(managed->lookups.begin() + static_cast<std::ptrdiff_t>(i));
        for (conmon_managed_queued& queued : queue)
            conmon_client_complete_request(managed->client, queued.request, AUD_ERR_NOTFOUND);
    }
    rearm(managed);
}

// Ends the lookups and their queued messages; unlike conmon_managed_cancel_all, it leaves requests
// already sent and a running announcement in place.
void conmon_managed_drop_lookups(conmon_managed* managed)
{
    endLookups(managed);
    rearm(managed);
}

// Receives the result of a lookup and deals with all messages that waited for it. An id that is no
// longer known, for example after a cancel, is ignored.
void conmon_managed_lookup_done(conmon_managed* managed, std::uint32_t lookupId, bool found, int failure,
    const std::uint8_t deviceId[8], std::uint16_t processId)
{
    auto lookup = std::find_if(managed->lookups.begin(), managed->lookups.end(),
        [lookupId](const conmon_managed_lookup& l) { return lookupId != 0 && l.lookupId == lookupId; });
    if (lookup == managed->lookups.end())
        return;
    lookup->lookupId = 0;
    // The callbacks below may add lookups: the queue and the device are taken out first.
    std::vector<conmon_managed_queued> queue;
    queue.swap(lookup->queue);
    if (!found) {
        // The failed lookup is removed before the callbacks run, so a new message to the same name
        // starts a fresh one.
        managed->lookups.erase(lookup);
        aud_error_t error = failure == 0 ? AUD_ERR_NOTFOUND : aud_domain_failure_to_error(failure);
        for (conmon_managed_queued& queued : queue)
            conmon_client_complete_request(managed->client, queued.request, error);
        rearm(managed);
        return;
    }
    // Set before the queue is sent, so a callback that sends to this device again goes out
    // directly instead of waiting in a queue nobody empties.
    lookup->resolved = true;
    std::memcpy(lookup->deviceId, deviceId, sizeof lookup->deviceId);
    lookup->processId = processId;
    // A copy of the device for the loop below: a failed send completes its entry, whose callback
    // may add a lookup and so invalidate the iterator.
    conmon_managed_lookup device {};
    aud_strlcpy(device.name, lookup->name, sizeof device.name);
    std::memcpy(device.deviceId, deviceId, sizeof device.deviceId);
    device.processId = processId;
    for (conmon_managed_queued& queued : queue)
        sendQueued(managed, device, queued);
    rearm(managed);
}

aud_error_t conmon_managed_handle_message(conmon_managed* managed, const conmon_ddm_message* message)
{
    QM_ASSERT(message, "a message of the manager");
    conmon_client* client = managed->client;
    bool isManaged = client->mode == CONMON_DOMAIN_MANAGED;
    bool isAdhoc = client->mode == CONMON_DOMAIN_ADHOC;
    switch (message->type) {
    case CONMON_DDM_CONTROL:
    case CONMON_DDM_REGISTER:
        return isManaged ? completeEntry(managed, *message) : AUD_ERR_INVALIDSTATE;
    case CONMON_DDM_CHANNEL_MESSAGE:
    case CONMON_DDM_CHANNEL_EVENT:
        // In ad hoc mode the message is acknowledged before the handler sees it, whatever its
        // status. In managed mode there is no acknowledgement, and a message with a status other
        // than 0 is not handed on.
        if (isAdhoc) {
            acknowledge(managed, *message);
            handOn(managed, *message);
        } else if (isManaged && message->status == 0) {
            handOn(managed, *message);
        }
        return AUD_SUCCESS;
    case CONMON_DDM_SUBSCRIBE:
        if (!isManaged)
            return AUD_ERR_INVALIDSTATE;
        // Stored before the entry is completed, so the subscription is already in place when the
        // request's callback runs.
        if (message->status == 0)
            conmon_client_store_subscription(client, &message->subscription);
        return completeEntry(managed, *message);
    case CONMON_DDM_ANNOUNCE:
        // If the announcement was repeated with number 8, an answer to number 7 is refused and the
        // repeats go on until 8 or a later one is answered.
        if (!managed->announcing || message->seqnum != managed->announceSeqnum)
            return AUD_ERR_NOTFOUND;
        managed->announcing = false;
        rearm(managed);
        return AUD_SUCCESS;
    case CONMON_DDM_SUBSCRIPTION_CHANGED:
        if (!isAdhoc)
            return AUD_ERR_INVALIDSTATE;
        conmon_client_store_subscription(client, &message->subscription);
        acknowledge(managed, *message);
        return AUD_SUCCESS;
    default:
        return AUD_ERR_NOTSUPPORTED;
    }
}

} // namespace dante
