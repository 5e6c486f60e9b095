/*
 * Runs one UDP connection as a small state machine, driven by calls from the client, socket events
 * and time. Connecting opens the socket and sends a Connect, the response handler settles the
 * handshake, and disconnecting closes the socket and then either schedules a reconnect or ends a
 * manual connection. Messages are built in the client's shared tx buffer, numbered there and sent
 * from it, except Disconnect, which has a buffer of its own. Time is kept by loop timers, or
 * without a loop by two deadlines that the caller polls. A state change that arms a timer first
 * stops both, since stopping also clears the intervals.
 */
#include "dante/stack/control/ConmonClientLocal.h"

#include "dante/stack/control/ConmonClient.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/support/Bytes.h"
#include "platform/system/Assert.h"

#include <cstring>
#include <new>

namespace dante {
namespace {

// Zero in both fields stands for "not set", for deadlines and intervals alike, so a zero-filled
// record starts with nothing scheduled.
constexpr aud_utime_t kUnset { 0, 0 };

bool deadlineIsSet(aud_utime_t time)
{
    return time.tv_sec != 0 || time.tv_usec != 0;
}

// Chooses between the two ways of keeping time: true means the timers exist and are used, false
// means keepaliveAt and timeoutAt are used instead.
bool localHasLoop(const conmon_client_local* local)
{
    return local->env && local->env->loop;
}

const char* errorName(aud_error_t error)
{
    const char* name = aud_error_name(error);
    return name ? name : "?";
}

// Logs before it assigns, so that the line shows both the old and the new state. It does not tell
// the client; callers that want that call conmon_client_local_connection_changed themselves, after
// the timers are set.
void toState(conmon_client_local* local, const char* caller, conmon_client_local_state state, const char* reason)
{
    aud_env_log(local->env, AUD_LOGLEVEL_INFO, "%s(%s): %s->%s (%s)\n", "conmon_client_local_to_state_inner", caller,
        conmon_client_local_state_name(local->state), conmon_client_local_state_name(state), reason);
    local->state = state;
}

// Stops whichever kind of timekeeping is in use and forgets both intervals. Callers must therefore
// set a new interval after this call, not before: rearm does nothing while the interval is zero.
void stopTimers(conmon_client_local* local)
{
    if (localHasLoop(local)) {
        aud_timer_cancel(local->keepaliveTimer);
        aud_timer_cancel(local->timeoutTimer);
    } else {
        local->keepaliveAt = kUnset;
        local->timeoutAt = kUnset;
    }
    local->keepaliveInterval = kUnset;
    local->timeoutInterval = kUnset;
}

// Sets the timer, or the deadline, to now plus the interval; nothing for a manual
// connection or without an interval.
void rearm(conmon_client_local* local, aud_timer* timer, aud_utime_t interval, aud_utime_t* deadline,
    const char* caller)
{
    if (!local->automatic) {
        aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: finished (manually connected)\n", caller);
        return;
    }
    if (!deadlineIsSet(interval)) {
        aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: finished (no timeout interval)\n", caller);
        return;
    }
    // The timer is periodic, so it keeps firing at this interval until it is rearmed or cancelled.
    // Without a loop, the deadline is one absolute time: an interval of 3 s set at 100 s gives 103
    // s.
    if (localHasLoop(local)) {
        aud_timer_start_periodic(timer, nullptr, &interval);
        aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: finished (updated recurring timer to %lu.%06lu)\n", caller,
            static_cast<unsigned long>(interval.tv_sec), static_cast<unsigned long>(interval.tv_usec));
        return;
    }
    *deadline = aud_utime_add(aud_time_now(), interval);
    aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: finished (next connection timeout is now %lu.%06lu\n", caller,
        static_cast<unsigned long>(deadline->tv_sec), static_cast<unsigned long>(deadline->tv_usec));
}

void updateKeepalive(conmon_client_local* local)
{
    rearm(local, local->keepaliveTimer, local->keepaliveInterval, &local->keepaliveAt,
        "conmon_client_local_update_keepalive_send_time");
}

// Starts the wait before the next connection attempt. Both callers have checked that the
// connection is automatic; for a manual one rearm would set no timer and the state would have no
// way out by time.
void enterReconnectPending(conmon_client_local* local, const char* caller, const char* reason, bool notify)
{
    // A second failure while already waiting must not push the running reconnect time further
    // back.
    if (local->state == CONMON_RECONNECT_PENDING)
        return;
    toState(local, caller, CONMON_RECONNECT_PENDING, reason);
    stopTimers(local);
    local->timeoutInterval = aud_utime_from_microseconds(CCL_RECONNECT_TIMEOUT);
    conmon_client_local_update_connection_timeout(local);
    if (notify)
        conmon_client_local_connection_changed(local->client);
}

// The length is a little-endian 16-bit field at offset 2 of the header and counts the whole
// datagram, header included, since it is passed to the send call unchanged.
std::size_t messageSize(const std::uint8_t* message)
{
    return aud_read_le16(message + 2);
}

// Sends what the client's tx buffer holds. Numbering happens in place, so after this call the
// caller can read the number used from offset 4 of the same buffer, which is how the request
// entries get theirs.
aud_error_t sendLocalMessage(conmon_client_local* local)
{
    std::uint8_t* message = local->client->tx;
    conmon_client_local_number(local, message);
    return aud_socket_send(local->socket, message, messageSize(message), nullptr);
}

// Runs when the loop reports the socket. A cancelled watch returns before the socket is touched,
// and reading is left to the client's own socket processing, the same for data and for socket
// errors.
void ccl_handle_socket_event(bool cancelled, aud_socket_t socket, int kind, void* context)
{
    auto* local = static_cast<conmon_client_local*>(context);
    if (cancelled)
        return;
    if (kind != AUD_WATCH_READ) {
        aud_env_log(local->env, AUD_LOGLEVEL_ERROR, "%s: unhandled event type %u for socket %d\n",
            "ccl_handle_socket_event", static_cast<unsigned>(kind), aud_socket_descriptor(socket));
        return;
    }
    conmon_client_process_sockets_inner(local->client, nullptr);
}

// Opens the socket and leaves it either ready for use or closed again, so that a later attempt
// does not run into ISCONN. The notify flag matters just for the case without a loop, where the
// application watches the socket itself.
aud_error_t openLocalSocket(conmon_client_local* local, bool notify)
{
    static const char* const kName = "conmon_client_local_open_socket";
    if (local->socket != AUD_SOCKET_INVALID) {
        aud_env_log(local->env, AUD_LOGLEVEL_WARNING, "%s: Already connected", kName);
        return AUD_ERR_ISCONN;
    }
    aud_error_t result = aud_socket_create_udp(&local->socket);
    // Connecting a UDP socket sends nothing; it fixes the peer, so sends need no address, and lets
    // the system report an unreachable port as CONNREFUSED, which
    // conmon_client_local_on_socket_error relies on.
    if (result == AUD_SUCCESS)
        result = aud_socket_connect(local->socket, &local->client->config.server);
    if (result != AUD_SUCCESS) {
        aud_env_log(local->env, AUD_LOGLEVEL_ERROR, "%s: Error initialising socket", kName);
        aud_socket_close(&local->socket);
        return result;
    }
    aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: opened conmon client socket %d\n", kName,
        aud_socket_descriptor(local->socket));
    // A failure here is logged and the connection goes on with a blocking socket.
    if (aud_socket_set_nonblocking(local->socket, true) != AUD_SUCCESS)
        aud_env_log(local->env, AUD_LOGLEVEL_WARNING, "%s: Could not make the socket non-blocking", kName);
    if (localHasLoop(local)) {
        result = aud_socket_watch(local->env->loop, local->socket, AUD_WATCH_READ, ccl_handle_socket_event, local,
            AUD_WATCH_MODE_EITHER);
        if (result != AUD_SUCCESS) {
            aud_env_log(local->env, AUD_LOGLEVEL_WARNING, "%s: Could not add ConMon socket %d to event loop: %s (%d)",
                kName, aud_socket_descriptor(local->socket), errorName(result), result);
            aud_socket_close(&local->socket);
            return result;
        }
        return AUD_SUCCESS;
    }
    aud_env_log(local->env, AUD_LOGLEVEL_NOTICE, "%s: No event loop in env, assuming application is managing sockets",
        kName);
    if (notify)
        conmon_client_sockets_changed(local->client);
    return AUD_SUCCESS;
}

void closeLocalSocket(conmon_client_local* local, bool sendDisconnect, bool notify)
{
    if (local->socket == AUD_SOCKET_INVALID)
        return;
    // The watch is removed while the descriptor is still valid; after the close, the loop would
    // hold a descriptor that the system may give to another socket.
    if (localHasLoop(local))
        aud_socket_watch(local->env->loop, local->socket, AUD_WATCH_READ, nullptr, nullptr, AUD_WATCH_MODE_EITHER);
    if (sendDisconnect) {
        // A separate buffer keeps the tx buffer intact, which may hold a message of the caller's
        // at this moment. The result of the send is ignored because the socket is closed next in
        // either case.
        std::uint8_t message[CCL_HEADER_SIZE];
        ccl_build_header_only(message, local->client->config.protocolVersion, 0, CCL_OP_DISCONNECT);
        conmon_client_local_number(local, message);
        aud_socket_send(local->socket, message, sizeof message, nullptr);
    }
    aud_socket_close(&local->socket);
    if (notify)
        conmon_client_sockets_changed(local->client);
}

// Sends a Connect and records it in the pending slot with the callback to run when it is answered.
// The slot must be free, so callers that send again have to clear it first.
aud_error_t sendConnect(conmon_client_local* local, conmon_request_callback callback)
{
    if (local->pending.inUse)
        return AUD_ERR_INVALIDSTATE;
    std::memset(local->client->tx, 0, sizeof local->client->tx);
    if (!ccl_build_connect(local->client->tx, local->client->config.protocolVersion, 0, local->client->config.name,
            local->automatic))
        return AUD_ERR_INVALIDPARAMETER;
    // A lost Connect is not reported: the connection time-out recovers.
    if (sendLocalMessage(local) != AUD_SUCCESS)
        return AUD_SUCCESS;
    // The slot is filled after the send because the number is assigned during it; offset 4 of tx
    // now holds the number that the response will be matched by.
    local->pending = { 1, CONMON_REQUEST_LOCAL, aud_read_le16(local->client->tx + 4), CCL_OP_CONNECT, 0, callback,
        nullptr };
    return AUD_SUCCESS;
}

// Keepalives share the pending slot with the handshake. The slot is cleared first, so it describes
// the latest keepalive and an older unanswered one is forgotten.
void sendLocalKeepalive(conmon_client_local* local)
{
    local->pending = {};
    std::uint8_t* message = local->client->tx;
    ccl_build_header_only(message, local->client->config.protocolVersion, 0, CCL_OP_NULL);
    aud_error_t result = sendLocalMessage(local);
    if (result != AUD_SUCCESS) {
        char text[AUD_ERROR_MESSAGE_SIZE];
        aud_env_log(local->env, AUD_LOGLEVEL_ERROR, "%s: error sending keepalive message: %s",
            "conmon_client_local_send_keepalive", aud_error_message(result, text));
        // The keepalive time is not moved after a failed send; with a loop the periodic timer
        // brings the next try.
        return;
    }
    local->pending = { 1, CONMON_REQUEST_LOCAL, aud_read_le16(message + 4), CCL_OP_NULL, 0, nullptr, nullptr };
    updateKeepalive(local);
}

// Handles silence from the server. With no answer at all, an automatic connection started at 0 s
// gives up at 2 s, connects again at 7 s and gives up again at 9 s, from the intervals of 2 s for
// connecting and 5 s for waiting.
void processConnectionTimeout(conmon_client_local* local)
{
    static const char* const kName = "conmon_client_local_process_connection_timeout";
    switch (local->state) {
    case CONMON_CONNECTING:
    case CONMON_CONNECTED:
        // The server may still be there and just slow, so a Disconnect is sent before the socket
        // closes.
        conmon_client_local_disconnect_inner(local, true, AUD_ERR_TIMEDOUT, true);
        return;
    case CONMON_RECONNECT_PENDING:
        conmon_client_local_connect_inner(local, nullptr, true);
        return;
    default:
        aud_env_log(local->env, AUD_LOGLEVEL_WARNING, "%s: Ignoring event in unexpected state %s\n", kName,
            conmon_client_local_state_name(local->state));
    }
}

void ccl_handle_send_keepalive(aud_timer*, void* context)
{
    auto* local = static_cast<conmon_client_local*>(context);
    // The timer is periodic and independent of the state, so the state is checked here; a
    // keepalive during the handshake would overwrite the pending Connect.
    if (local->state != CONMON_CONNECTED) {
        aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: finished (not connected)\n", "ccl_handle_send_keepalive");
        return;
    }
    aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: sending keepalive\n", "ccl_handle_send_keepalive");
    sendLocalKeepalive(local);
}

void ccl_handle_connection_timeout(aud_timer*, void* context)
{
    auto* local = static_cast<conmon_client_local*>(context);
    aud_env_log(local->env, AUD_LOGLEVEL_INFO, "%s: connection timed out\n", "ccl_handle_connection_timeout");
    processConnectionTimeout(local);
}

// An unset deadline does not count as passed, and a deadline equal to now does.
bool deadlinePassed(aud_utime_t deadline, aud_utime_t now)
{
    return deadlineIsSet(deadline) && aud_utime_compare(deadline, now) <= 0;
}

} // namespace

const char* conmon_client_local_state_name(int state)
{
    switch (state) {
    case CONMON_NO_CONNECTION:
        return "NO_CONNECTION";
    case CONMON_CONNECTING:
        return "CONNECTING";
    case CONMON_CONNECTED:
        return "CONNECTED";
    case CONMON_RECONNECT_PENDING:
        return "RECONNECT_PENDING";
    }
    return "???";
}

// The record starts zero-filled, which gives NO_CONNECTION, a manual connection and no timers. The
// socket needs its own mark, as the tests for open and closed compare with AUD_SOCKET_INVALID. The
// out parameter is written just on success.
aud_error_t conmon_client_local_new(conmon_client* client, conmon_client_local** out)
{
    QM_ASSERT(client && out, "a client and an out parameter");
    auto* local = new (std::nothrow) conmon_client_local {};
    if (!local)
        return AUD_ERR_NOMEMORY;
    local->env = client->env;
    local->client = client;
    local->socket = AUD_SOCKET_INVALID;
    local->nextSeqnum = 1;
    if (localHasLoop(local)) {
        aud_error_t result = aud_timer_create(local->env->loop, ccl_handle_send_keepalive, local, &local->keepaliveTimer);
        if (result == AUD_SUCCESS)
            result = aud_timer_create(local->env->loop, ccl_handle_connection_timeout, local, &local->timeoutTimer);
        if (result != AUD_SUCCESS) {
            // Works on the half-built record too: a timer that was not created is still null and
            // is skipped.
            conmon_client_local_delete(local);
            return result;
        }
    }
    *out = local;
    return AUD_SUCCESS;
}

void conmon_client_local_delete(conmon_client_local* local)
{
    if (!local)
        return;
    if (local->keepaliveTimer)
        aud_timer_free(local->keepaliveTimer);
    if (local->timeoutTimer)
        aud_timer_free(local->timeoutTimer);
    delete local;
}

aud_error_t conmon_client_local_connect(conmon_client_local* local, conmon_request_callback callback)
{
    static const char* const kName = "conmon_client_local_connect";
    if (local->automatic) {
        aud_env_log(local->env, AUD_LOGLEVEL_WARNING, "%s: Invalid state auto-reconnect enabled", kName);
        return AUD_ERR_INVALIDSTATE;
    }
    if (local->state != CONMON_NO_CONNECTION) {
        aud_env_log(local->env, AUD_LOGLEVEL_WARNING, "%s: Invalid state (Already connecting / connected)", kName);
        return AUD_ERR_INVALIDSTATE;
    }
    // With notify false the client gets no change calls while connecting; the outcome reaches the
    // caller through the callback.
    return conmon_client_local_connect_inner(local, callback, false);
}

aud_error_t conmon_client_local_start_automatic(conmon_client_local* local)
{
    // Set before connecting, since the Connect message carries this flag and the timers are armed
    // just when it is true.
    local->automatic = true;
    return conmon_client_local_connect_inner(local, nullptr, true);
}

// Shared by the manual connect, the automatic start and each reconnect. The state changes after
// the Connect has been handed to sendConnect without error, so a failure leaves the state as it
// was.
aud_error_t conmon_client_local_connect_inner(conmon_client_local* local, conmon_request_callback callback,
    bool notify)
{
    static const char* const kName = "conmon_client_local_connect_inner";
    aud_error_t result = conmon_client_pre_connect(local->client);
    if (result != AUD_SUCCESS)
        return result;
    result = openLocalSocket(local, notify);
    if (result != AUD_SUCCESS)
        return result;
    result = sendConnect(local, callback);
    if (result != AUD_SUCCESS) {
        // Closes the socket opened above, without a Disconnect because no Connect was sent; left
        // open, it would make the next attempt fail with ISCONN.
        closeLocalSocket(local, false, notify);
        return result;
    }
    if (local->state == CONMON_CONNECTING)
        return AUD_SUCCESS;
    toState(local, kName, CONMON_CONNECTING, "Connecting");
    // A manual connection has no time-out of its own and waits in CONNECTING for a response, a
    // socket error or a disconnect.
    if (!local->automatic)
        return AUD_SUCCESS;
    stopTimers(local);
    local->timeoutInterval = aud_utime_from_microseconds(CCL_CONNECTING_TIMEOUT);
    conmon_client_local_update_connection_timeout(local);
    if (notify)
        conmon_client_local_connection_changed(local->client);
    return AUD_SUCCESS;
}

aud_error_t conmon_client_local_disconnect(conmon_client_local* local)
{
    static const char* const kName = "conmon_client_local_disconnect";
    aud_env_log(local->env, AUD_LOGLEVEL_INFO, "%s: disconnecting", kName);
    // With notify false, the callback of a request still pending is dropped without being called.
    conmon_client_local_disconnect_inner(local, true, AUD_SUCCESS, false);
    // For an automatic connection the call above has just entered RECONNECT_PENDING and armed the
    // 5 s reconnect. The state is corrected and the timers are stopped here, or the client would
    // connect again after being told to disconnect.
    if (local->automatic) {
        toState(local, kName, CONMON_NO_CONNECTION, "disabling auto-connection");
        stopTimers(local);
        local->automatic = false;
    }
    return AUD_SUCCESS;
}

// Closes the socket and then takes one of two ways: an automatic connection goes to
// RECONNECT_PENDING and keeps trying, a manual one goes to NO_CONNECTION and reports the reason to
// the pending request.
aud_error_t conmon_client_local_disconnect_inner(conmon_client_local* local, bool sendDisconnect,
    aud_error_t reason, bool notify)
{
    static const char* const kName = "conmon_client_local_disconnect_inner";
    closeLocalSocket(local, sendDisconnect, notify);
    conmon_client_drop_connection_state(local->client);
    if (local->automatic) {
        local->pending = {};
        enterReconnectPending(local, kName, "auto-connection disconnected", notify);
        return AUD_SUCCESS;
    }
    if (local->state != CONMON_NO_CONNECTION) {
        toState(local, kName, CONMON_NO_CONNECTION, "manual connection disconnected");
        if (notify)
            conmon_client_local_connection_changed(local->client);
    }
    // The slot is copied and cleared before the callback runs. By then the state is NO_CONNECTION
    // and the slot is free, so the callback can start a new connection at once.
    conmon_request pending = local->pending;
    local->pending = {};
    if (notify && pending.inUse && pending.callback)
        pending.callback(local->client, &pending, reason);
    return AUD_SUCCESS;
}

void conmon_client_local_number(conmon_client_local* local, std::uint8_t* message)
{
    // A message that already has a number keeps it, so a caller can choose its own.
    if (aud_read_le16(message + 4) != 0)
        return;
    if (local->nextSeqnum == 0)
        local->nextSeqnum = 1;
    // At the top of the range, 65535 is written, the increment wraps to 0 and the next number
    // becomes 1. Zero has to stay out because it marks a message as not yet numbered.
    aud_write_le16(message + 4, local->nextSeqnum++);
    if (local->nextSeqnum == 0)
        local->nextSeqnum = 1;
}

aud_error_t conmon_client_local_send_request(conmon_client_local* local, conmon_request_callback callback,
    conmon_request** id)
{
    if (local->state == CONMON_NO_CONNECTION)
        return AUD_ERR_NOTCONN;
    std::uint8_t* message = local->client->tx;
    // Nobody wants the answer, so no entry is used. If bit 0 of the identity flags is set, the
    // type field at offset 8 also tells the server not to respond; its other bits are kept.
    if (!callback && !id) {
        if (local->client->identity.flags & 1)
            aud_write_le16(message + 8, aud_read_le16(message + 8) | CCL_TYPE_NO_RESPONSE);
        return sendLocalMessage(local);
    }
    // The entry is obtained before sending, so a full table stops the request before it goes out.
    // It is filled after the send, so a failed send records nothing.
    conmon_request* entry = conmon_client_take_request(local->client);
    if (!entry)
        return AUD_ERR_NOBUFS;
    aud_error_t result = sendLocalMessage(local);
    if (result != AUD_SUCCESS)
        return result;
    // A request shows the server that the client is alive as well as a keepalive does, so the next
    // keepalive moves to a full interval from now.
    updateKeepalive(local);
    *entry = { 1, CONMON_REQUEST_LOCAL, aud_read_le16(message + 4), aud_read_le16(message + 6), 0, callback,
        nullptr };
    if (id)
        *id = entry;
    return AUD_SUCCESS;
}

aud_error_t conmon_client_local_send_message(conmon_client_local* local, bool restartKeepalive)
{
    if (local->socket == AUD_SOCKET_INVALID)
        return AUD_ERR_NOTCONN;
    aud_error_t result = sendLocalMessage(local);
    if (result == AUD_SUCCESS && restartKeepalive)
        updateKeepalive(local);
    return result;
}

// On entry size is the room in the buffer, on return the bytes received. A closed socket counts as
// success with nothing read.
aud_error_t conmon_client_local_receive(conmon_client_local* local, std::uint8_t* buffer, std::size_t* size)
{
    if (local->socket == AUD_SOCKET_INVALID) {
        *size = 0;
        return AUD_SUCCESS;
    }
    return aud_socket_recv(local->socket, buffer, *size, size);
}

// Lowers the caller's absolute time to the earliest deadline here and leaves an earlier one alone.
// With timeoutAt 110, keepaliveAt 103 and timeout unset, the result is 103. With a loop both
// deadlines stay unset, so nothing changes.
void conmon_client_local_next_timeout(const conmon_client_local* local, aud_utime_t* timeout)
{
    if (!local->automatic)
        return;
    for (aud_utime_t deadline : { local->timeoutAt, local->keepaliveAt }) {
        if (deadlineIsSet(deadline) && (!deadlineIsSet(*timeout) || aud_utime_compare(deadline, *timeout) < 0))
            *timeout = deadline;
    }
}

void conmon_client_local_process_actions(conmon_client_local* local)
{
    static const char* const kName = "conmon_client_local_process_actions";
    if (localHasLoop(local) || !local->automatic)
        return;
    aud_utime_t now = aud_time_now();
    // The connection time-out goes first because it can close the socket. Entering
    // RECONNECT_PENDING clears keepaliveAt, so the test below then fails and no keepalive is sent
    // over a closed connection.
    if (deadlinePassed(local->timeoutAt, now)) {
        aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: time to process connection timeout\n", kName);
        processConnectionTimeout(local);
    }
    if (deadlinePassed(local->keepaliveAt, now)) {
        aud_env_log(local->env, AUD_LOGLEVEL_DEBUG, "%s: time to send keepalive\n", kName);
        sendLocalKeepalive(local);
    }
}

// Restarts the time-out from now with the interval of the current phase: 2 s while connecting, 10
// s once connected, 5 s while waiting to reconnect.
void conmon_client_local_update_connection_timeout(conmon_client_local* local)
{
    rearm(local, local->timeoutTimer, local->timeoutInterval, &local->timeoutAt,
        "conmon_client_local_update_connection_timeout");
}

aud_error_t conmon_client_local_on_connect_response(conmon_client_local* local, const std::uint8_t* message,
    std::size_t size, const conmon_request* matched, bool* fellBack)
{
    static const char* const kName = "conmon_client_local_on_connect_response";
    *fellBack = false;
    ccl_header header = ccl_read_header(message);
    // The low 12 bits hold the status and the upper four are dropped: 0xF001 gives 0x001.
    std::uint16_t status = header.status & 0x0FFF;
    conmon_client_config& config = local->client->config;
    // The server speaks an older version, so its version is adopted and the Connect is sent again.
    // This happens once at most for a configured version, since the adopted one is below 0x1400
    // and fails this test afterwards.
    if (status == CCL_INVALID_SIZE && config.protocolVersion >= 0x1400 && header.version < 0x1400) {
        config.protocolVersion = header.version;
        conmon_request_callback callback = local->pending.callback;
        // sendConnect refuses an occupied slot, so it is freed first; the callback was saved and
        // moves to the new Connect.
        local->pending = {};
        *fellBack = true;
        return sendConnect(local, callback);
    }
    if (status == CCL_RESPONSE) {
        // The comparison is by address: the entry found must be this connection's own slot, not
        // one from the client's request table.
        if (matched != &local->pending) {
            aud_env_log(local->env, AUD_LOGLEVEL_NOTICE, "%s: connection handle mismatch, ignoring message!\n", kName);
            return AUD_ERR_INVALIDDATA;
        }
        ccl_connect_response response;
        // The response is decoded before anything is changed, so a malformed one leaves the state
        // and the pending slot as they were.
        if (ccl_read_connect_response(message, size, &response) != AUD_SUCCESS)
            return AUD_ERR_INVALIDDATA;
        conmon_client_set_ipc_connect_response_data(local->client, &response);
    }
    if (local->automatic) {
        local->pending = {};
        if (status == CCL_RESPONSE && local->state != CONMON_CONNECTED) {
            toState(local, kName, CONMON_CONNECTED, "auto-connection completed");
            stopTimers(local);
            // From here on silence is allowed for 10 s while keepalives go out every 3 s, so those
            // at 3, 6 and 9 s are sent before the time-out falls due.
            local->timeoutInterval = aud_utime_from_microseconds(CCL_CONNECTED_TIMEOUT);
            local->keepaliveInterval = aud_utime_from_microseconds(CCL_KEEPALIVE_INTERVAL);
            conmon_client_local_update_connection_timeout(local);
            updateKeepalive(local);
            conmon_client_local_connection_changed(local->client);
        } else if (status != CCL_RESPONSE) {
            enterReconnectPending(local, kName, "auto-connection failed", true);
        }
        return AUD_SUCCESS;
    }
    if (status == CCL_RESPONSE && local->state != CONMON_CONNECTED) {
        toState(local, kName, CONMON_CONNECTED, "manual connection completed");
        conmon_client_local_connection_changed(local->client);
    }
    // As on disconnecting, the slot is emptied before the callback, which may itself send a
    // request that uses it.
    conmon_request pending = local->pending;
    local->pending = {};
    if (pending.inUse && pending.callback)
        pending.callback(local->client, &pending, ccl_status_to_error(status));
    return AUD_SUCCESS;
}

// Decides whether a refused or reset read ends the connection. It does while connecting, in both
// modes, and when connected automatically; for a connected manual connection it returns false and
// leaves the error to the caller.
bool conmon_client_local_on_socket_error(conmon_client_local* local, aud_error_t error)
{
    if (error != AUD_ERR_CONNREFUSED && error != AUD_ERR_CONNRESET)
        return false;
    if (local->state == CONMON_CONNECTING) {
        aud_env_log(local->env, AUD_LOGLEVEL_INFO,
            "%s: Got a CONNREFUSED while waiting for a connect response, aborting connect\n",
            "conmon_client_local_on_socket_error");
    } else if (local->state == CONMON_CONNECTED && local->automatic) {
        local->pending = {};
    } else {
        return false;
    }
    // No Disconnect is sent, as the error says that nobody receives at the other end. For a manual
    // connect still pending, this is where its callback gets the error.
    conmon_client_local_disconnect_inner(local, false, error, true);
    return true;
}

} // namespace dante
