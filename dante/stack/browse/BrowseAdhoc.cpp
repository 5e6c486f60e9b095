/*
 * Browses DNS-SD services in the local domain, and SAP for AES67, and reports them through the
 * handlers of the type table. browseReply matches an advert to a network and type and queues a
 * resolve; startPending moves it from pending to active, and resolveReply parks it on finished
 * until the pass ends. Work advances in passes of db_adhoc_browse_process_fdset, called by the
 * user in select mode or by the event loop's posts and timer. Within a pass, processingClock is
 * the common time and sticky carries errors out of the library's callbacks.
 */
#include "dante/stack/browse/BrowseAdhoc.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/support/Format.h"
#include "dante/stack/protocol/Identifiers.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/io/Support.h"
#include "dante/stack/support/Text.h"

#include <arpa/inet.h>
#include <cstring>
#include <new>

namespace dante {

namespace {

constexpr const char* kDomain = "local";
constexpr std::size_t kRegtypeMax = 49;
constexpr std::size_t kReconfirmDataMax = 1024;
constexpr std::uint16_t kTypePtr = 12;
constexpr std::uint16_t kClassIn = 1;

// The list node is a member of the resolve; its element pointer, set in queueResolve, leads back
// to the whole.
db_resolve* resolveOf(aud_list_node* node)
{
    return static_cast<db_resolve*>(node->element);
}

bool hasEventLoop(const db_adhoc_browse* browse)
{
    return browse->loop != nullptr;
}

// Only select mode needs the flag, since there the caller keeps the socket set. The flag stays up,
// and the callback repeats after each completed pass, until db_adhoc_browse_get_fdset clears it.
void markSocketsChanged(db_adhoc_browse* browse)
{
    if (!hasEventLoop(browse))
        browse->socketsChanged = true;
}

// The interface a network is browsed on: its configured index, or the localhost one.
int interfaceOf(const db_adhoc_browse* browse, unsigned network)
{
    // Network numbers from networkCount on stand for localhost: with networkCount 2, networks 0
    // and 1 have their own index and 2 gives localhostIndex.
    if (network < browse->config.networkCount && network < DB_MAX_NETWORKS)
        return browse->config.interfaceIndex[network];
    return browse->localhostIndex;
}

void runPass(db_adhoc_browse* browse);

void postedPass(void* context)
{
    runPass(static_cast<db_adhoc_browse*>(context));
}

// Event-loop mode: a readable socket joins the ready list and a pass is posted for it.
void socketReadable(bool cancelled, aud_socket_t socket, int, void* context)
{
    auto* browse = static_cast<db_adhoc_browse*>(context);
    if (cancelled)
        return;
    // Sockets that become readable before the posted pass runs gather here and share that pass.
    aud_socket_set_add(&browse->ready, socket);
    if (browse->passPosted)
        return;
    // If posting fails the flag stays false, so the next readable socket tries again, with this
    // one still on the list.
    browse->passPosted = aud_loop_post(browse->loop, postedPass, browse, &browse->postSlot) == AUD_SUCCESS;
}

void runPass(db_adhoc_browse* browse)
{
    // Cleared before the work, so that a socket turning readable during the pass can post the next
    // one.
    browse->passPosted = false;
    // The pass reads from a copy, because closing a resolve removes its socket from browse->ready
    // while the pass is still running.
    aud_socket_set ready = browse->ready;
    browse->ready.count = 0;
    aud_error_t result = db_adhoc_browse_process_fdset(browse, &ready, nullptr);
    if (result != AUD_SUCCESS) {
        char message[AUD_ERROR_MESSAGE_SIZE];
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "Error processing fdset: %s\n", aud_error_message(result, message));
    }
}

void timerFired(aud_timer*, void* context)
{
    // No socket need be ready here: the timer brings the pass that times out resolves or starts
    // retries.
    runPass(static_cast<db_adhoc_browse*>(context));
}

// Meant for the SAP socket, which startSap watches directly; DNS-SD sockets are handed with their
// callback to dt_dnssd_service_adopt.
void unwatch(db_adhoc_browse* browse, aud_socket_t socket)
{
    if (hasEventLoop(browse) && socket != AUD_SOCKET_INVALID)
        aud_socket_watch(browse->loop, socket, AUD_WATCH_READ, nullptr, nullptr, AUD_WATCH_MODE_EITHER);
    aud_socket_set_remove(&browse->ready, socket);
}

// Ends a resolve's operation: its socket leaves the watches and the ready list.
void closeResolve(db_resolve* resolve)
{
    // Makes a second close harmless: a cancelled resolve is closed at once and meets this function
    // again in freeFinished.
    if (!dt_dnssd_service_is_open(&resolve->service))
        return;
    // Done while the socket is still known. The system may give the same descriptor to a later
    // socket, which a stale entry would then mark as ready.
    aud_socket_set_remove(&resolve->browse->ready, resolve->service.socket);
    dt_dnssd_service_close(&resolve->service);
    markSocketsChanged(resolve->browse);
}

// A resolve that is done stays on the finished list until the end of the pass, so that
// its operation is never ended inside its own callback.
void finishResolve(db_resolve* resolve)
{
    aud_list_remove(&resolve->link);
    aud_list_push_back(&resolve->browse->finished, &resolve->link);
}

// For use outside the resolve's own callback, since it ends the operation at once. Clearing retry
// lets freeFinished delete the entry or queueResolve reuse it.
void cancelResolve(db_resolve* resolve)
{
    resolve->retry = false;
    closeResolve(resolve);
    finishResolve(resolve);
}

// Frees the finished resolves; with retries kept, those answered with an error go back to
// the pending list instead, to start once the retry pause has passed.
void freeFinished(db_adhoc_browse* browse, bool keepRetries)
{
    aud_list retries {};
    while (aud_list_node* node = browse->finished.head) {
        db_resolve* resolve = resolveOf(node);
        aud_list_remove(node);
        closeResolve(resolve);
        if (!keepRetries || !resolve->retry) {
            delete resolve;
            continue;
        }
        // With started left set, startResolve would refuse the entry as already resolving.
        // notBefore makes startPending pass over it until the pause is over; network, type and
        // name are kept for the new attempt.
        resolve->retry = false;
        resolve->started = false;
        resolve->notBefore = aud_utime_add(browse->processingClock, aud_utime_t { DB_RESOLVE_RETRY_SECONDS, 0 });
        aud_list_push_back(&retries, node);
    }
    while (aud_list_node* node = retries.head) {
        aud_list_remove(node);
        aud_list_push_back(&browse->pending, node);
    }
}

// A service that is gone is not resolved again.
void forgetRetries(db_adhoc_browse* browse, unsigned network, const char* name)
{
    for (aud_list_node* node = browse->finished.head; node; node = node->next) {
        db_resolve* resolve = resolveOf(node);
        if (resolve->network == network && std::strcmp(resolve->name, name) == 0)
            resolve->retry = false;
    }
}

// Each cancel moves the head to the finished list, which is what ends the loop; the finished list
// itself must therefore not be passed in.
void cancelAll(aud_list* list)
{
    while (aud_list_node* node = list->head)
        cancelResolve(resolveOf(node));
}

// Called by the library while processResolves reads the resolve's socket. An error or a usable
// answer finishes the resolve; an answer from another interface is ignored and leaves it active
// until a fitting answer or its deadline.
void resolveReply(DNSServiceRef, DNSServiceFlags, std::uint32_t interfaceIndex, DNSServiceErrorType error,
    const char* fullName, const char* hostTarget, std::uint16_t port, std::uint16_t txtLength,
    const unsigned char* txt, void* context)
{
    static constexpr const char* kFunction = "db_dnssd_resolve";
    auto* resolve = static_cast<db_resolve*>(context);
    db_adhoc_browse* browse = resolve->browse;
    int socket = dt_dnssd_service_descriptor(&resolve->service);
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error resolving '%s' using socket %d (dns error=%d)\n",
            kFunction, resolve->name, socket, error);
        // A library callback cannot return a result, so the error is left here for processResolves
        // to pick up once the library call is back.
        browse->sticky = AUD_ERR_DNSSDFAIL;
        // The library answers so, for one, while the service's host has no address yet: the
        // service stays advertised, so it is resolved again after a pause.
        resolve->retry = true;
        finishResolve(resolve);
        return;
    }
    if (resolve->network < browse->config.networkCount) {
        // The index is looked up at the time of the answer, as networkOf may have filled it in
        // only when the advert came.
        int expected = interfaceOf(browse, resolve->network);
        if (static_cast<int>(interfaceIndex) != expected) {
            aud_env_log(browse->env, AUD_LOGLEVEL_WARNING, "%s: ignoring resolve for %s on interface %u (not %u)",
                kFunction, fullName ? fullName : "", interfaceIndex, static_cast<unsigned>(expected));
            return;
        }
    } else if (static_cast<int>(interfaceIndex) != browse->localhostIndex) {
        return;
    }
    char hostLabel[DB_NAME_SIZE] {};
    const char* target = hostTarget ? hostTarget : "";
    // Keeps the host's first label: "stage-1.local." gives "stage-1". At most DB_NAME_SIZE - 1
    // bytes are copied into the zeroed buffer, so it stays terminated.
    std::size_t length = std::strcspn(target, ".");
    std::memcpy(hostLabel, target, length < DB_NAME_SIZE - 1 ? length : DB_NAME_SIZE - 1);
    // The library delivers the port in network byte order.
    std::uint16_t hostPort = ntohs(port);
    aud_env_log(browse->env, AUD_LOGLEVEL_DEBUG,
        "%s: Resolved '%s' on network %u using socket %d (hosttarget=%s port=%d)\n", kFunction, resolve->name,
        resolve->network, socket, target, hostPort);
    db_browse_type_info[resolve->type].resolved(resolve, hostLabel, hostPort, txtLength, txt);
    finishResolve(resolve);
}

// Opens the library operation but moves no list entries; that is startPending's task. The resolve
// is passed as the callback's context, so it must not be freed or moved while the operation is
// open.
aud_error_t startResolve(db_resolve* resolve)
{
    static constexpr const char* kFunction = "db_resolve_resolve";
    db_adhoc_browse* browse = resolve->browse;
    if (resolve->started) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "Error resolving %s: already resolving\n", resolve->name);
        return AUD_ERR_INVALIDSTATE;
    }
    DNSServiceRef ref = nullptr;
    DNSServiceErrorType error = DNSServiceResolve(&ref, 0, static_cast<std::uint32_t>(interfaceOf(browse, resolve->network)),
        resolve->name, db_browse_type_info[resolve->type].fullType, kDomain, resolveReply, resolve);
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "Error resolving %s: %d\n", resolve->name, error);
        return AUD_ERR_DNSSDFAIL;
    }
    aud_error_t result = dt_dnssd_service_adopt(&resolve->service, ref, browse->loop, socketReadable, browse);
    if (result != AUD_SUCCESS)
        return result;
    markSocketsChanged(browse);
    // Counted from the time of the pass: at clock 100 s with a timeout of 30 s, the deadline is
    // 130 s.
    resolve->deadline = aud_utime_add(browse->processingClock, browse->config.resolveTimeout);
    resolve->started = true;
    aud_env_log(browse->env, AUD_LOGLEVEL_DEBUG, "%s: resolve '%s' initiated using socket %d\n", kFunction,
        resolve->name, dt_dnssd_service_descriptor(&resolve->service));
    return AUD_SUCCESS;
}

// Queues a resolve, reusing a finished entry when there is one.
void queueResolve(db_adhoc_browse* browse, unsigned network, unsigned type, const char* name)
{
    db_resolve* resolve = nullptr;
    aud_list_node* node = browse->finished.head;
    // Entries marked for retry still belong to their own service and may not be taken over.
    while (node && resolveOf(node)->retry)
        node = node->next;
    if (node) {
        resolve = resolveOf(node);
        aud_list_remove(node);
        // The reset below would lose the open operation, so it is ended first. This is not the
        // entry's own callback: adverts arrive through the type's service, not the resolve's.
        closeResolve(resolve);
    } else {
        resolve = new (std::nothrow) db_resolve {};
        if (!resolve) {
            // Reported through sticky, as the caller is a library callback; processTypes then ends
            // the pass with it.
            browse->sticky = AUD_ERR_NOMEMORY;
            return;
        }
    }
    *resolve = {};
    resolve->browse = browse;
    resolve->network = network;
    resolve->type = type;
    aud_strlcpy(resolve->name, name, sizeof resolve->name);
    // The reset also cleared the link, whose element must point back before the entry joins a
    // list.
    resolve->link.element = resolve;
    aud_list_push_back(&browse->pending, &resolve->link);
}

// Cancels the resolves of a list for that network and name.
void cancelMatching(aud_list* list, unsigned network, const char* name)
{
    for (aud_list_node* node = list->head; node;) {
        db_resolve* resolve = resolveOf(node);
        // The successor is read first, because cancelling moves the entry to the finished list and
        // changes its link.
        node = node->next;
        if (resolve->network == network && std::strcmp(resolve->name, name) == 0)
            cancelResolve(resolve);
    }
}

// The last character of fullType is not compared; the reply must equal the rest, alone or followed
// by one dot. With a fullType of "_x._udp.", the replies "_x._udp" and "_x._udp." match and
// "_x._udpx" does not. fullType must not be empty, as its length less one is used.
bool typeMatches(const char* replyType, const char* fullType)
{
    std::size_t length = std::strlen(fullType);
    if (std::strncmp(replyType, fullType, length - 1) != 0)
        return false;
    return replyType[length - 1] == '\0' || std::strcmp(replyType + length - 1, ".") == 0;
}

// The network of an advert's interface; false when the advert is for none.
bool networkOf(db_adhoc_browse* browse, std::uint32_t interfaceIndex, unsigned* out)
{
    unsigned count = browse->config.networkCount;
    for (unsigned n = 0; n < count && n < DB_MAX_NETWORKS; ++n) {
        // A network whose bit is clear in the mask takes no adverts: a mask of 2 leaves only
        // network 1.
        if (!(browse->config.networkMask & (1u << n)))
            continue;
        if (browse->config.interfaceIndex[n] == 0) {
            aud_env_log(browse->env, AUD_LOGLEVEL_WARNING,
                "%s: No interface index filter defined for network %u, setting interface index to %d\n",
                "db_dnssd_browse", n, interfaceIndex);
            // Written to this engine's copy of the configuration, so the choice holds until the
            // next start. With one network at index 0, an advert on interface 3 fixes the index at
            // 3, and later ones on interface 4 no longer match it.
            browse->config.interfaceIndex[n] = static_cast<std::int32_t>(interfaceIndex);
            *out = n;
            return true;
        }
        if (browse->config.interfaceIndex[n] == static_cast<std::int32_t>(interfaceIndex)) {
            *out = n;
            return true;
        }
    }
    // Localhost adverts get the number just past the configured networks, which interfaceOf turns
    // back into localhostIndex.
    if (browse->config.acceptLocalhost && static_cast<int>(interfaceIndex) == browse->localhostIndex) {
        *out = count;
        return true;
    }
    return false;
}

// Called by the library while processTypes reads a type's socket. An advert that passes the
// network, type and name checks is queued for resolving when it is added; otherwise the service is
// reported lost and its open work is dropped.
void browseReply(DNSServiceRef, DNSServiceFlags flags, std::uint32_t interfaceIndex, DNSServiceErrorType error,
    const char* name, const char* type, const char* domain, void* context)
{
    static constexpr const char* kFunction = "db_dnssd_browse";
    auto* browse = static_cast<db_adhoc_browse*>(context);
    // The texts go to %s and strlen below, neither of which may be given null.
    name = name ? name : "";
    type = type ? type : "";
    domain = domain ? domain : "";
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(browse->env, AUD_LOGLEVEL_WARNING, "%s: browse %s.%s.%s failed: %d\n", kFunction, name, type,
            domain, error);
        browse->sticky = AUD_ERR_DNSSDFAIL;
        return;
    }
    unsigned network = 0;
    if (!browse->config.networkCount || !networkOf(browse, interfaceIndex, &network)) {
        aud_env_log(browse->env, browse->config.networkCount ? AUD_LOGLEVEL_DEBUG : AUD_LOGLEVEL_WARNING,
            "%s: Ignoring advertisement %s.%s.%s flags=0x%08x on invalid interface index %d", kFunction, name, type,
            domain, flags, interfaceIndex);
        return;
    }
    aud_env_log(browse->env, AUD_LOGLEVEL_DEBUG, "%s: name=\"%s\" type=\"%s\" domain=\"%s\" flags=0x%08x intf=%u (net=%u)\n",
        kFunction, name, type, domain, flags, interfaceIndex, network);
    unsigned index = DB_TYPE_INDEX_NONE;
    // Stops short of AES67, which is announced by SAP and has no DNS-SD type to compare.
    for (unsigned i = 0; i < DB_TYPE_INDEX_AES67; ++i) {
        if (typeMatches(type, db_browse_type_info[i].fullType))
            index = i;
    }
    if (index == DB_TYPE_INDEX_NONE) {
        aud_env_log(browse->env, AUD_LOGLEVEL_WARNING, "%s: unknown service type %s\n", kFunction, type);
        return;
    }
    // The limit is exclusive, leaving room for the terminator: with a limit of 32, a name of 31
    // characters passes and one of 32 is ignored.
    if (!*name || std::strlen(name) >= db_browse_type_info[index].nameLimit) {
        aud_env_log(browse->env, AUD_LOGLEVEL_WARNING, "%s: Ignoring invalid name \"%s\" for service type %s\n",
            kFunction, name, type);
        return;
    }
    if (flags & kDNSServiceFlagsAdd) {
        queueResolve(browse, network, index, name);
        return;
    }
    db_browse_type_info[index].lost(browse, network, name);
    // Without these cancels a late answer or a retry could report the service again after it was
    // lost.
    cancelMatching(&browse->active, network, name);
    cancelMatching(&browse->pending, network, name);
    forgetRetries(browse, network, name);
}

aud_error_t startSap(db_adhoc_browse* browse)
{
    static constexpr const char* kFunction = "db_adhoc_browse_start_config";
    // SAP listens on the first network's interface alone, and that index must be set beforehand:
    // no advert can supply it as networkOf does for DNS-SD.
    aud_error_t result = db_browse_sap_open(browse->sap, browse->config.interfaceIndex[0], SAP_GROUP);
    if (result == AUD_ERR_INVALIDPARAMETER) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Interface index number must be provided for browsing %s\n",
            kFunction, db_browse_type_info[DB_TYPE_INDEX_AES67].displayName);
        return AUD_ERR_INVALIDPARAMETER;
    }
    if (result == AUD_ERR_NODEV)
        return AUD_ERR_NODEV;
    if (result != AUD_SUCCESS) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error creating socket for type %s, err=%d)\n", kFunction,
            db_browse_type_info[DB_TYPE_INDEX_AES67].displayName, result);
        // Failures other than a missing index or device are logged in detail and reach the caller
        // as this one code.
        return AUD_ERR_NOTSOCK;
    }
    // Kept beside the DNS-SD sockets, so the loops over typeSockets cover SAP as well.
    browse->typeSockets[DB_TYPE_INDEX_AES67] = browse->sap->socket;
    if (hasEventLoop(browse))
        aud_socket_watch(browse->loop, browse->sap->socket, AUD_WATCH_READ, socketReadable, browse,
            AUD_WATCH_MODE_EITHER);
    return AUD_SUCCESS;
}

aud_error_t startType(db_adhoc_browse* browse, unsigned index)
{
    const db_browse_type_row& row = db_browse_type_info[index];
    if (index == DB_TYPE_INDEX_AES67)
        return startSap(browse);
    char regtype[kRegtypeMax + 1];
    // DNSServiceBrowse takes a subtype after a comma and then reports only the services registered
    // under it.
    if (browse->subtype[0])
        aud_snprintf(regtype, sizeof regtype, "%s,%s", row.fullType, browse->subtype);
    else
        aud_strlcpy(regtype, row.fullType, sizeof regtype);
    DNSServiceRef ref = nullptr;
    // Interface index 0 asks for adverts on all interfaces; networkOf sorts them afterwards.
    DNSServiceErrorType error = DNSServiceBrowse(&ref, 0, 0, regtype, kDomain, browseReply, browse);
    if (error != kDNSServiceErr_NoError) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "Error starting %s (%s) browse (dnssd err=%d)\n", row.displayName,
            regtype, error);
        return AUD_ERR_DNSSDFAIL;
    }
    aud_error_t result = dt_dnssd_service_adopt(&browse->typeServices[index], ref, browse->loop, socketReadable, browse);
    if (result != AUD_SUCCESS)
        return result;
    browse->typeSockets[index] = browse->typeServices[index].socket;
    return AUD_SUCCESS;
}

// Goes by the sockets rather than the chosen types, so it can undo a start that failed halfway and
// does nothing when called again.
void stopTypes(db_adhoc_browse* browse)
{
    for (unsigned i = 0; i < DB_TYPE_COUNT; ++i) {
        aud_socket_t socket = browse->typeSockets[i];
        if (socket == AUD_SOCKET_INVALID)
            continue;
        aud_env_log(browse->env, AUD_LOGLEVEL_DEBUG, "%s: Stopping browsing for type %s using socket %d\n",
            "db_adhoc_browse_stop", i == DB_TYPE_INDEX_AES67 ? "AES67" : db_browse_type_info[i].displayName,
            aud_socket_descriptor(socket));
        // Removed before the close, so that no later socket with the same descriptor is taken for
        // a ready one.
        aud_socket_set_remove(&browse->ready, socket);
        if (i == DB_TYPE_INDEX_AES67) {
            unwatch(browse, socket);
            db_browse_sap_close(browse->sap);
        } else {
            dt_dnssd_service_close(&browse->typeServices[i]);
        }
        browse->typeSockets[i] = AUD_SOCKET_INVALID;
    }
}

// Gives the indices as "2,5" for the log. The longest piece, a comma and "-2147483648", takes 13
// bytes with its terminator, so 16 are enough.
void interfaceText(const db_browse_config& config, char* buffer, std::size_t size)
{
    buffer[0] = '\0';
    for (unsigned n = 0; n < config.networkCount && n < DB_MAX_NETWORKS; ++n) {
        char number[16];
        aud_snprintf(number, sizeof number, n ? ",%d" : "%d", config.interfaceIndex[n]);
        aud_strlcat(buffer, number, size);
    }
}

// Starts the pending resolves that are due, in their order, while there is room.
void startPending(db_adhoc_browse* browse)
{
    // Each active resolve holds a socket, so this limit is what keeps the browse within its socket
    // budget.
    for (aud_list_node* node = browse->pending.head; node && browse->active.count < browse->maxResolves;) {
        db_resolve* resolve = resolveOf(node);
        node = node->next;
        // A retry still in its pause is skipped without holding up those behind it. A newly queued
        // resolve has a zero notBefore and is due at once.
        if (aud_utime_is_positive(resolve->notBefore) && aud_utime_compare(resolve->notBefore, browse->processingClock) > 0)
            continue;
        aud_list_remove(&resolve->link);
        if (startResolve(resolve) != AUD_SUCCESS) {
            // Not marked for retry, so freeFinished deletes it at the end of the pass. The round
            // stops here and the rest stay pending for a later pass.
            aud_list_push_back(&browse->finished, &resolve->link);
            return;
        }
        aud_list_push_back(&browse->active, &resolve->link);
    }
}

void expireResolves(db_adhoc_browse* browse)
{
    for (aud_list_node* node = browse->active.head; node;) {
        db_resolve* resolve = resolveOf(node);
        node = node->next;
        // A deadline equal to the clock has not passed yet: one of 130 s expires in the first pass
        // after 130 s.
        if (aud_utime_compare(resolve->deadline, browse->processingClock) >= 0)
            continue;
        const db_browse_type_row& row = db_browse_type_info[resolve->type];
        char fullName[kDNSServiceMaxDomainName] {};
        DNSServiceConstructFullName(fullName, resolve->name, row.fullType, kDomain);
        aud_env_log(browse->env, AUD_LOGLEVEL_WARNING, "%s: Resolve %s/%s (%s) timed out, removing and reconfirming\n",
            "db_adhoc_browse_process_fdset", row.displayName, resolve->name, fullName);
        // Cancelling only moves the resolve to the finished list; its memory lasts until
        // freeFinished, so its network can still be read below.
        cancelResolve(resolve);
        // Asks the DNS-SD service to check a record it may hold for a service that no longer
        // answers. The result is not used, as the resolve is given up either way.
        DNSServiceReconfirmRecord(0, static_cast<std::uint32_t>(interfaceOf(browse, resolve->network)), fullName,
            kTypePtr, kClassIn, 0, nullptr);
    }
}

// Reads the active resolves whose sockets are readable; resolveReply runs inside the library call.
// The first failure ends the walk and, through the caller, the pass.
aud_error_t processResolves(db_adhoc_browse* browse, const aud_socket_set* readable)
{
    for (aud_list_node* node = browse->active.head; node;) {
        db_resolve* resolve = resolveOf(node);
        // Taken before the library call, whose callback may move this entry to the finished list.
        node = node->next;
        aud_socket_t socket = resolve->service.socket;
        if (!aud_socket_set_contains(readable, socket))
            continue;
        aud_env_log(browse->env, AUD_LOGLEVEL_VERBOSE, "%s: processing resolve %p (type=%d name=%s sdref=%p s=%u)\n",
            "db_adhoc_browse_process_fdset", static_cast<void*>(resolve), resolve->type, resolve->name,
            static_cast<void*>(resolve->service.ref), static_cast<unsigned>(aud_socket_descriptor(socket)));
        aud_error_t result = dt_dns_sd_process_result(&resolve->service);
        aud_env_log(browse->env, AUD_LOGLEVEL_VERBOSE, "%s: processed resolve %p with err %d\n",
            "db_adhoc_browse_process_fdset", static_cast<void*>(resolve), result);
        aud_socket_set_remove(&browse->ready, socket);
        if (result != AUD_SUCCESS)
            return AUD_ERR_DNSSDFAIL;
        // The library call itself can succeed while the answer it delivered was an error; only
        // sticky shows that.
        if (browse->sticky != AUD_SUCCESS)
            return browse->sticky;
    }
    return AUD_SUCCESS;
}

aud_error_t processTypes(db_adhoc_browse* browse, const aud_socket_set* readable)
{
    for (unsigned i = 0; i < DB_TYPE_COUNT; ++i) {
        aud_socket_t socket = browse->typeSockets[i];
        if (socket == AUD_SOCKET_INVALID || !aud_socket_set_contains(readable, socket))
            continue;
        aud_socket_set_remove(&browse->ready, socket);
        if (i == DB_TYPE_INDEX_AES67) {
            aud_env_log(browse->env, AUD_LOGLEVEL_VERBOSE, "%s: processing SAP socket %d\n",
                "db_adhoc_browse_process_fdset", aud_socket_descriptor(socket));
            // SAP reports nodes through its own callback and returns nothing to check, so it
            // cannot end the pass.
            db_browse_sap_process(socket, browse->sap);
            continue;
        }
        aud_env_log(browse->env, AUD_LOGLEVEL_VERBOSE, "%s: processing %s socket %d\n", "db_adhoc_browse_process_fdset",
            db_browse_type_info[i].displayName, aud_socket_descriptor(socket));
        if (dt_dns_sd_process_result(&browse->typeServices[i]) != AUD_SUCCESS)
            return AUD_ERR_DNSSDFAIL;
        if (browse->sticky != AUD_SUCCESS)
            return browse->sticky;
    }
    return AUD_SUCCESS;
}

// The earliest time a pass has work: an active resolve's deadline or a retry that falls due.
aud_utime_t oldestDeadline(const db_adhoc_browse* browse)
{
    aud_utime_t oldest {};
    // Unset times are not positive and are left out, so a zero result means that nothing is
    // waiting for a time. With a deadline at 130 s and a retry due at 105 s, the result is 105 s.
    auto consider = [&oldest](const aud_utime_t& time) {
        if (aud_utime_is_positive(time) && (!aud_utime_is_positive(oldest) || aud_utime_compare(time, oldest) < 0))
            oldest = time;
    };
    for (aud_list_node* node = browse->active.head; node; node = node->next)
        consider(resolveOf(node)->deadline);
    // A pending resolve without a notBefore is waiting for a free place, not for a time, and does
    // not count.
    for (aud_list_node* node = browse->pending.head; node; node = node->next)
        consider(resolveOf(node)->notBefore);
    return oldest;
}

// The DNS wire form of name.shortType.protocol.domain.
std::size_t wireName(const char* const* labels, std::size_t count, std::uint8_t* out, std::size_t size)
{
    // Writes each label as a length byte and its characters, then a zero byte: "cam", "_x", "_udp"
    // and "local" take 4 + 3 + 5 + 6 + 1 = 19 bytes. A label is not split at dots, so an instance
    // name containing one stays whole. The result is 0 when a label or the buffer does not fit.
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t length = std::strlen(labels[i]);
        // DNS allows 63 bytes in a label. The sum counts the length byte, the label and the
        // closing zero, so the write after the loop has room.
        if (length > 63 || at + 1 + length + 1 > size)
            return 0;
        out[at++] = static_cast<std::uint8_t>(length);
        std::memcpy(out + at, labels[i], length);
        at += length;
    }
    out[at++] = 0;
    return at;
}

} // namespace

aud_error_t db_adhoc_browse_new(aud_env* env, unsigned types, db_browse_network* tree, db_adhoc_browse** out)
{
    static constexpr const char* kFunction = "db_adhoc_browse_new";
    if (!(types & DB_TYPE_ALL) || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* browse = new (std::nothrow) db_adhoc_browse;
    if (!browse)
        return AUD_ERR_NOMEMORY;
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s: creating new browse (types=0x%08x)\n", kFunction, types);
    browse->env = env;
    // Decides the mode for the engine's whole life: without a loop it is driven by select, and no
    // timer is made.
    browse->loop = env ? env->loop : nullptr;
    browse->tree = tree;
    browse->types = types & DB_TYPE_ALL;
    // Counts the set bits: types 5 gives 2. Each type needs one socket, which the socket budget
    // sets aside.
    for (unsigned bit = 0; bit < DB_TYPE_COUNT; ++bit)
        browse->typeCount += (browse->types >> bit) & 1;
    aud_error_t result = AUD_SUCCESS;
    if (browse->loop && (result = aud_timer_create(browse->loop, timerFired, browse, &browse->timer)) != AUD_SUCCESS) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: Error initialising timer : %s (%d)\n", kFunction,
            aud_error_name(result), result);
        delete browse;
        return result;
    }
    if ((result = db_browse_sap_new(env, &browse->sap)) != AUD_SUCCESS) {
        aud_env_log(env, AUD_LOGLEVEL_ERROR, "%s: Error getting AES67 SAP structure : %d\n", kFunction, result);
        if (browse->timer)
            aud_timer_free(browse->timer);
        delete browse;
        return result;
    }
    aud_interface localhost {};
    if ((result = aud_interface_localhost(env, &localhost)) != AUD_SUCCESS) {
        // Not fatal: the browse still works for its configured networks.
        aud_env_log(env, AUD_LOGLEVEL_WARNING, "%s: Error getting localhost interface index: %d\n", kFunction, result);
    } else {
        browse->localhostIndex = localhost.index;
        aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s: Found localhost interface with index %d\n", kFunction,
            localhost.index);
    }
    *out = browse;
    return AUD_SUCCESS;
}

void db_adhoc_browse_delete(db_adhoc_browse* browse)
{
    if (!browse)
        return;
    // Comes first, because stopping still uses the SAP part and the timer that are freed below.
    db_adhoc_browse_stop(browse, false);
    db_browse_sap_delete(browse->sap);
    // A pass still waiting in the loop would otherwise run on the freed browse.
    if (browse->passPosted)
        aud_loop_cancel_post(browse->loop, browse->postSlot, postedPass, browse);
    if (browse->timer)
        aud_timer_free(browse->timer);
    delete browse;
}

// The budget covers one socket per type and the rest for resolves: with 3 types, a budget of 10
// allows 7 resolves at a time and 3 is refused. While browsing, only a budget equal to the present
// one is accepted.
aud_error_t db_adhoc_browse_set_socket_budget(db_adhoc_browse* browse, std::size_t n)
{
    if (n < browse->typeCount + 1)
        return AUD_ERR_INVALIDPARAMETER;
    if (n != browse->typeCount + browse->maxResolves && browse->state == 1)
        return AUD_ERR_INVALIDSTATE;
    browse->maxResolves = n - browse->typeCount;
    return AUD_SUCCESS;
}

// Kept as text for startType, so a change takes effect at the next start; an empty text means no
// filter. id must point to as many bytes as aud_id holds.
void db_adhoc_browse_set_subtype(db_adhoc_browse* browse, const std::uint8_t* id)
{
    browse->subtype[0] = '\0';
    if (!id)
        return;
    aud_id value;
    std::memcpy(value.data, id, sizeof value.data);
    aud_id_to_text(&value, browse->subtype);
}

void db_adhoc_browse_set_sockets_changed(db_adhoc_browse* browse, db_adhoc_sockets_changed callback)
{
    browse->socketsChangedCallback = callback;
}

void db_adhoc_browse_set_owner(db_adhoc_browse* browse, void* owner)
{
    browse->owner = owner;
    // SAP keeps its own owner pointer, which must follow the engine's.
    db_browse_sap_set_owner(browse->sap, owner);
}

void db_adhoc_browse_set_sap_callback(db_adhoc_browse* browse, db_node_changed_callback callback, void* user)
{
    db_browse_sap_set_callback(browse->sap, callback, user);
}

void db_adhoc_browse_set_accept_port_zero(db_adhoc_browse* browse, bool accept)
{
    browse->acceptPortZero = accept;
}

aud_error_t db_adhoc_browse_start_config(db_adhoc_browse* browse, const db_browse_config* config)
{
    if (!browse || !config)
        return AUD_ERR_INVALIDPARAMETER;
    if (browse->state == 1)
        return AUD_ERR_INVALIDSTATE;
    if (browse->tree)
        db_browse_network_clear(browse->tree, false);
    // A copy, because networkOf writes the interface indices it learns into it; the caller's
    // configuration stays as given.
    browse->config = *config;
    browse->sticky = AUD_SUCCESS;
    char interfaces[128];
    interfaceText(browse->config, interfaces, sizeof interfaces);
    aud_env_log(browse->env, AUD_LOGLEVEL_INFO, "%s: starting browse on %d interfaces: %s\n", __func__,
        static_cast<int>(browse->config.networkCount), interfaces);
    for (unsigned i = 0; i < DB_TYPE_COUNT; ++i) {
        if (!(browse->types & (1u << i)))
            continue;
        aud_error_t result = startType(browse, i);
        if (result != AUD_SUCCESS) {
            // Types started before the failing one are closed again, and state is still 0, so the
            // start can be repeated.
            stopTypes(browse);
            return result;
        }
        aud_env_log(browse->env, AUD_LOGLEVEL_DEBUG, "%s: Started browsing for type %s (%s) using socket %d\n",
            __func__, db_browse_type_info[i].displayName, db_browse_type_info[i].fullType ? db_browse_type_info[i].fullType : "SAP",
            aud_socket_descriptor(browse->typeSockets[i]));
    }
    markSocketsChanged(browse);
    browse->state = 1;
    return AUD_SUCCESS;
}

// The type services close first, so that no advert queues new work. Both lists are then cancelled
// into finished and freed there, retries included, before the SAP sessions and the tree are
// cleared. It also works on a browse that is not running, as deletion relies on.
aud_error_t db_adhoc_browse_stop(db_adhoc_browse* browse, bool notify)
{
    if (!browse)
        return AUD_ERR_INVALIDPARAMETER;
    stopTypes(browse);
    cancelAll(&browse->active);
    cancelAll(&browse->pending);
    freeFinished(browse, false);
    db_browse_sap_clear(browse->sap, notify);
    if (browse->timer)
        aud_timer_cancel(browse->timer);
    if (browse->tree)
        db_browse_network_clear(browse->tree, notify);
    markSocketsChanged(browse);
    browse->state = 0;
    return AUD_SUCCESS;
}

// Adds to the set without emptying it, so the caller passes an empty one for a fresh list. Pending
// resolves have no socket yet and are left out.
aud_error_t db_adhoc_browse_get_fdset(db_adhoc_browse* browse, aud_socket_set* set)
{
    if (hasEventLoop(browse))
        return AUD_ERR_NOTSUPPORTED;
    if (browse->state != 1)
        return AUD_ERR_INVALIDSTATE;
    for (aud_socket_t socket : browse->typeSockets) {
        if (socket != AUD_SOCKET_INVALID)
            aud_socket_set_add(set, socket);
    }
    for (aud_list_node* node = browse->active.head; node; node = node->next) {
        aud_socket_t socket = resolveOf(node)->service.socket;
        if (socket != AUD_SOCKET_INVALID)
            aud_socket_set_add(set, socket);
    }
    browse->socketsChanged = false;
    return AUD_SUCCESS;
}

// One pass: read answers, expire, read adverts, start what is due, free what is finished, then
// tell the listeners and set the next wake-up. A null readable stands for no ready socket. An
// error ends the pass before anything is started or freed, and next is then not written.
aud_error_t db_adhoc_browse_process_fdset(db_adhoc_browse* browse, const aud_socket_set* readable,
    aud_utime_t* next)
{
    static const aud_socket_set kNone {};
    readable = readable ? readable : &kNone;
    // Read once, so that deadlines, pauses and expiry within a pass are measured against the same
    // time.
    browse->processingClock = aud_time_now();
    browse->sticky = AUD_SUCCESS;
    if (browse->tree)
        browse->tree->changed = false;
    // Answers are read before expiry, so one that has already arrived counts even when its
    // deadline has passed.
    aud_error_t result = processResolves(browse, readable);
    if (result == AUD_SUCCESS) {
        expireResolves(browse);
        result = processTypes(browse, readable);
    }
    if (result != AUD_SUCCESS)
        return result;
    // Comes after expiry and the adverts, so freed places are used and services found in this pass
    // start at once.
    startPending(browse);
    // No library callback is running any more, so operations can be ended here.
    freeFinished(browse, true);
    // One call covers all the tree changes of the pass. The browse is used again afterwards, so
    // neither this callback nor the next may delete it.
    if (browse->tree && browse->tree->changed && browse->tree->treeChanged)
        browse->tree->treeChanged(browse->tree->user);
    if (browse->socketsChanged && browse->socketsChangedCallback)
        browse->socketsChangedCallback(browse);
    // Taken last, so that it includes the deadlines of resolves just started and the retries just
    // put back.
    aud_utime_t oldest = oldestDeadline(browse);
    if (next)
        *next = oldest;
    if (browse->timer) {
        if (aud_utime_is_positive(oldest))
            aud_timer_start_oneshot(browse->timer, &oldest, nullptr);
        else
            aud_timer_cancel(browse->timer);
    }
    if (browse->sap->sessions.count)
        db_browse_sap_expire(browse->sap);
    return AUD_SUCCESS;
}

// Asks for a check of the PTR record that leads from the service type to this instance: its owner
// is the type with the domain, its data the instance's full name in wire form. domain must be a
// single label such as "local", because wireName does not split it.
aud_error_t db_adhoc_browse_reconfirm(db_adhoc_browse* browse, const char* name, const char* shortType, bool tcp,
    const char* domain, std::uint32_t interfaceIndex)
{
    const char* protocol = tcp ? "_tcp" : "_udp";
    char serviceType[64];
    aud_snprintf(serviceType, sizeof serviceType, "%s.%s", shortType, protocol);
    char domainDot[64];
    aud_snprintf(domainDot, sizeof domainDot, "%s.", domain);
    char owner[kDNSServiceMaxDomainName] {};
    if (DNSServiceConstructFullName(owner, nullptr, serviceType, domainDot) != 0)
        return AUD_ERR_INVALIDPARAMETER;
    const char* labels[] = { name, shortType, protocol, domain };
    // Ample: four labels of at most 64 bytes with their length bytes and the closing zero make
    // 257.
    std::uint8_t data[kReconfirmDataMax];
    std::size_t length = wireName(labels, 4, data, sizeof data);
    if (!length)
        return AUD_ERR_INVALIDPARAMETER;
    aud_env_log(browse->env, AUD_LOGLEVEL_INFO, "%s: reconfirming PTR '%s'->'%s.%s.%s.%s.'\n", __func__, owner, name,
        shortType, protocol, domain);
    DNSServiceErrorType error = DNSServiceReconfirmRecord(0, interfaceIndex, owner, kTypePtr, kClassIn,
        static_cast<std::uint16_t>(length), data);
    // The library of this platform does not reconfirm records: nothing is flushed then.
    if (error == kDNSServiceErr_NoError || error == kDNSServiceErr_Unsupported)
        return AUD_SUCCESS;
    return AUD_ERR_DNSSDFAIL;
}

aud_error_t db_adhoc_browse_reconfirm_device(db_adhoc_browse* browse, const db_browse_device* device)
{
    for (unsigned slot = 0; slot < DB_PRESENCE_SLOTS; ++slot) {
        unsigned present = device->presence.slot[slot] & DB_TYPE_DEVICE_PARTS;
        if (!present)
            continue;
        // A slot past the configured networks is the localhost one; DB_MAX_NETWORKS fails
        // interfaceOf's range check and so selects localhostIndex. With networkCount 1, slot 0 is
        // the network and slot 1 localhost.
        int interfaceIndex = interfaceOf(browse, slot < browse->config.networkCount ? slot : DB_MAX_NETWORKS);
        // No usable interface ends the call here; records of earlier slots have been reconfirmed
        // by then.
        if (interfaceIndex <= 0)
            return AUD_ERR_INVALIDSTATE;
        for (unsigned i = 0; i < DB_TYPE_INDEX_AES67; ++i) {
            const db_browse_type_row& row = db_browse_type_info[i];
            // Bit i of the presence mask stands for row i of the type table.
            if (!(present & (1u << i)))
                continue;
            aud_error_t result = db_adhoc_browse_reconfirm(browse, device->name, row.shortType, row.tcp, kDomain,
                static_cast<std::uint32_t>(interfaceIndex));
            if (result != AUD_SUCCESS)
                return result;
        }
    }
    return AUD_SUCCESS;
}

aud_error_t db_adhoc_browse_reconfirm_channel(db_adhoc_browse* browse, const db_browse_channel* channel)
{
    char name[DB_INSTANCE_NAME_SIZE];
    // A channel is advertised under its own name and its device's, as in "01@stage-1", so
    // channel->device must be set.
    aud_snprintf(name, sizeof name, "%s@%s", channel->name, channel->device->name);
    for (unsigned slot = 0; slot < DB_PRESENCE_SLOTS; ++slot) {
        if (!(channel->presence.slot[slot] & DB_TYPE_MEDIA_CHANNEL))
            continue;
        int interfaceIndex = interfaceOf(browse, slot < browse->config.networkCount ? slot : DB_MAX_NETWORKS);
        if (interfaceIndex <= 0)
            return AUD_ERR_INVALIDSTATE;
        const db_browse_type_row& row = db_browse_type_info[DB_TYPE_INDEX_CHANNEL];
        aud_error_t result = db_adhoc_browse_reconfirm(browse, name, row.shortType, row.tcp, kDomain,
            static_cast<std::uint32_t>(interfaceIndex));
        if (result != AUD_SUCCESS)
            return result;
    }
    return AUD_SUCCESS;
}

} // namespace dante
