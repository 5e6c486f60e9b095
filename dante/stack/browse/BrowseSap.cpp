/*
 * Listens for SAP announcements on a UDP socket and keeps a linked list of the announced sessions.
 * Opening binds the socket and joins the multicast group; after that each process call reads one
 * datagram, parses it and hands it to the update, which adds, refreshes, changes or removes a
 * session. Expiry is not driven from here: the caller has to run it from time to time. Listeners
 * hear of sessions through one callback, and removed sessions are freed right after it returns.
 */
#include "dante/stack/browse/BrowseSap.h"

#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Interfaces.h"
#include "dante/stack/io/Logging.h"

#include <cstring>
#include <new>

namespace dante {

namespace {

std::int64_t nowSeconds()
{
    return aud_time_now().tv_sec;
}

void report(db_browse_sap* sap, db_sap_session* session, int change)
{
    if (!sap->sessionChanged)
        return;
    db_node node { DB_NODE_SESSION, {} };
    node.session = session;
    sap->sessionChanged(sap->user, &node, change);
}

// A session is identified by its id together with its origin address, as two senders may use the
// same id. A changed description under the same pair is thus the same session.
db_sap_session* findSession(db_browse_sap* sap, const sdp_session* announcement)
{
    for (aud_list_node* node = sap->sessions.head; node; node = node->next) {
        auto* session = static_cast<db_sap_session*>(node->element);
        if (session->sdp.sessionId == announcement->sessionId
            && session->sdp.originAddress == announcement->originAddress)
            return session;
    }
    return nullptr;
}

// The session is unlinked before the report and freed after it, so the callback can read it but
// must not keep it. The list node is embedded in the session, so the node's memory goes with it.
void removeSession(db_browse_sap* sap, db_sap_session* session, bool notify)
{
    aud_list_remove(&session->link);
    if (notify)
        report(sap, session, DB_NODE_REMOVED);
    delete session;
}

// Returns the error that made the opening fail and ignores the result of closing the socket, which
// would hide the cause.
aud_error_t failOpen(db_browse_sap* sap, aud_error_t result)
{
    aud_socket_close(&sap->socket);
    return result;
}

// A false return has two meanings: *result holds an error if the interfaces could not be listed,
// and AUD_SUCCESS if the list simply lacks the index.
bool findInterface(aud_env* env, int index, aud_error_t* result)
{
    std::vector<aud_interface> list;
    *result = aud_interface_list_with_env(env, &list);
    if (*result != AUD_SUCCESS)
        return false;
    for (const aud_interface& interface : list) {
        if (interface.index == index)
            return true;
    }
    return false;
}

} // namespace

aud_error_t db_browse_sap_new(aud_env* env, db_browse_sap** out)
{
    auto* sap = new (std::nothrow) db_browse_sap;
    if (!sap)
        return AUD_ERR_NOMEMORY;
    sap->env = env;
    *out = sap;
    return AUD_SUCCESS;
}

void db_browse_sap_delete(db_browse_sap* sap)
{
    if (!sap)
        return;
    aud_socket_close(&sap->socket);
    db_browse_sap_clear(sap, false);
    delete sap;
}

void db_browse_sap_set_callback(db_browse_sap* sap, db_node_changed_callback callback, void* user)
{
    sap->sessionChanged = callback;
    sap->user = user;
}

void db_browse_sap_set_owner(db_browse_sap* sap, void* owner)
{
    // Sessions added from now on carry this owner as their userData; those already in the list
    // keep the earlier one.
    sap->owner = owner;
}

aud_error_t db_browse_sap_open(db_browse_sap* sap, int interfaceIndex, const char* group)
{
    if (interfaceIndex == 0 || !group)
        return AUD_ERR_INVALIDPARAMETER;
    std::uint32_t groupAddress = 0;
    // The group is parsed before any socket exists, so a malformed address needs no cleanup.
    aud_error_t result = aud_inet_aton(group, &groupAddress);
    if (result != AUD_SUCCESS)
        return result;
    if (sap->socket == AUD_SOCKET_INVALID && (result = aud_socket_create_udp(&sap->socket)) != AUD_SUCCESS) {
        aud_env_log(sap->env, AUD_LOGLEVEL_ERROR, "%s: failed to create aes67 udp socket (%d)\n", __func__, result);
        return result;
    }
    // Address and port reuse must be set before the bind to have an effect on it. A failure here
    // is only logged, because the bind may still succeed when nothing else uses the port.
    if ((result = aud_socket_set_reuse_address(sap->socket, true)) != AUD_SUCCESS)
        aud_env_log(sap->env, AUD_LOGLEVEL_WARNING,
            "%s: failed to setopt for reusing aes67 sap address : erronum (%d)\n", __func__, result);
    aud_socket_set_reuse_port(sap->socket, true);
    aud_sockaddr_in any {};
    aud_sockaddr_any(&any, SAP_PORT);
    if ((result = aud_socket_bind(sap->socket, &any)) != AUD_SUCCESS) {
        aud_env_log(sap->env, AUD_LOGLEVEL_ERROR, "%s: failed to listen bind() for aes67 (%d)\n", __func__, result);
        return failOpen(sap, result);
    }
    // With a non-blocking socket, a process call made when no datagram is waiting returns an error
    // instead of stalling the caller.
    aud_socket_set_nonblocking(sap->socket, true);
    if (!findInterface(sap->env, interfaceIndex, &result)) {
        // A failed listing passes its own error on, while a missing index becomes AUD_ERR_NODEV.
        if (result != AUD_SUCCESS) {
            aud_env_log(sap->env, AUD_LOGLEVEL_ERROR, "%s: failed to get interface list: %s (%d)\n", __func__,
                aud_error_name(result), result);
            return failOpen(sap, result);
        }
        aud_env_log(sap->env, AUD_LOGLEVEL_ERROR, "%s: failed to get active interface index : %d\n", __func__,
            interfaceIndex);
        return failOpen(sap, AUD_ERR_NODEV);
    }
    if ((result = aud_socket_join_group(sap->socket, groupAddress, interfaceIndex)) != AUD_SUCCESS) {
        aud_env_log(sap->env, AUD_LOGLEVEL_ERROR, "%s: failed to add membership to interface index %d, %s (%d)\n",
            __func__, interfaceIndex, aud_error_name(result), result);
        return failOpen(sap, result);
    }
    return AUD_SUCCESS;
}

aud_error_t db_browse_sap_close(db_browse_sap* sap)
{
    if (sap->socket == AUD_SOCKET_INVALID)
        return AUD_ERR_SOCKTNOSUPPORT;
    return aud_socket_close(&sap->socket);
}

aud_error_t db_browse_sap_process(aud_socket_t socket, db_browse_sap* sap)
{
    std::size_t received = 0;
    aud_sockaddr_in from {};
    aud_error_t result = aud_socket_recvfrom(socket, sap->buffer, sizeof sap->buffer, &from, &received);
    if (result != AUD_SUCCESS) {
        aud_env_log(sap->env, AUD_LOGLEVEL_ERROR, "%s: failed to get aes67 socket data - errno - %d\n", __func__,
            result);
        return result;
    }
    // The parse result goes into the shared last field, which the next datagram overwrites; the
    // update copies what it keeps. The sessions stay untouched when parsing fails.
    if (get_sdp_parsed_structure(sap->buffer, received, &sap->last) != AUD_SUCCESS) {
        aud_env_log(sap->env, AUD_LOGLEVEL_WARNING, "%s: failed to parse SAP + SDP packet\n", __func__);
        return AUD_ERR_INVALIDDATA;
    }
    db_browse_sap_update(sap, &sap->last);
    return AUD_SUCCESS;
}

void db_browse_sap_update(db_browse_sap* sap, const sdp_session* announcement)
{
    db_sap_session* session = findSession(sap, announcement);
    // A deletion for an unknown session is ignored, so repeated deletions do no harm.
    if (announcement->deletion) {
        if (session)
            removeSession(sap, session, true);
        return;
    }
    if (session) {
        // The time is refreshed before the hash is compared. An unchanged repeat ends at that
        // comparison, and without the refresh a steadily announced session would expire.
        session->received = nowSeconds();
        if (session->sdp.messageHash == announcement->messageHash)
            return;
        session->sdp = *announcement;
        report(sap, session, DB_NODE_MODIFIED);
        return;
    }
    session = new (std::nothrow) db_sap_session {};
    // When memory runs out the announcement is dropped without a report; a later repeat finds no
    // session and tries again.
    if (!session)
        return;
    session->sdp = *announcement;
    session->received = nowSeconds();
    session->userData = sap->owner;
    // The element pointer must be set before linking, because the list walks get from a node back
    // to its session through it.
    session->link.element = session;
    aud_list_push_back(&sap->sessions, &session->link);
    report(sap, session, DB_NODE_ADDED);
}

void db_browse_sap_expire(db_browse_sap* sap)
{
    std::int64_t now = nowSeconds();
    for (aud_list_node* node = sap->sessions.head; node;) {
        auto* session = static_cast<db_sap_session*>(node->element);
        // The next node is read first, since removing the session frees the current one.
        node = node->next;
        // A session last heard at second 100 is kept at 3699, after 3599 seconds, and dropped at
        // 3700.
        if (now - session->received >= DB_SAP_EXPIRY_SECONDS)
            removeSession(sap, session, true);
    }
}

void db_browse_sap_clear(db_browse_sap* sap, bool notify)
{
    // The head is read anew on each round, as removeSession has just unlinked and freed the
    // previous one.
    while (aud_list_node* node = sap->sessions.head)
        removeSession(sap, static_cast<db_sap_session*>(node->element), notify);
}

} // namespace dante
