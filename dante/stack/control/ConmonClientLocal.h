#pragma once

#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Socket.h"
#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// The conmon client's connection to the computer's conmon server: one UDP socket connected
// to the server, the Connect handshake, keepalives, the watch for a silent server and, for
// an automatic connection, reconnection. It numbers every request it sends and keeps the
// one pending slot that the handshake and the keepalives use. With an event loop its
// deadlines are timers; without one the client's pump calls next_timeout and
// process_actions.
namespace dante {

struct aud_env;
struct aud_timer;
struct conmon_client;
struct conmon_request;

using conmon_request_callback = void (*)(conmon_client* client, conmon_request* request, aud_error_t error);

// One request sent: over this connection (kind 1) or the managed-domain path (kind 0).
struct conmon_request {
    std::uint32_t inUse;
    std::uint32_t kind;
    std::uint16_t seqnum;
    std::uint16_t opcode;
    std::uint16_t domainSeqnum;
    conmon_request_callback callback;
    void* user;
    // When a request of the managed-domain path completes with NOTFOUND (zero: never).
    aud_utime_t deadline {};
};
inline constexpr std::uint32_t CONMON_REQUEST_LOCAL = 1;
inline constexpr std::uint32_t CONMON_REQUEST_MANAGED = 0;

enum conmon_client_local_state : int {
    CONMON_NO_CONNECTION = 0,
    CONMON_CONNECTING = 1,
    CONMON_CONNECTED = 2,
    CONMON_RECONNECT_PENDING = 3,
};

// The intervals of an automatic connection, in microseconds.
inline constexpr std::int64_t CCL_KEEPALIVE_INTERVAL = 3'000'000;
inline constexpr std::int64_t CCL_CONNECTING_TIMEOUT = 2'000'000;
inline constexpr std::int64_t CCL_RECONNECT_TIMEOUT = 5'000'000;
inline constexpr std::int64_t CCL_CONNECTED_TIMEOUT = 10'000'000;

struct conmon_client_local {
    aud_env* env;
    conmon_client* client;
    bool automatic;
    aud_socket_t socket;
    conmon_client_local_state state;
    aud_utime_t keepaliveAt;
    aud_utime_t timeoutAt;
    aud_timer* keepaliveTimer;
    aud_timer* timeoutTimer;
    aud_utime_t keepaliveInterval;
    aud_utime_t timeoutInterval;
    std::uint16_t nextSeqnum;
    conmon_request pending;
};

// "NO_CONNECTION" ... "RECONNECT_PENDING"; "???" for another value.
const char* conmon_client_local_state_name(int state);

aud_error_t conmon_client_local_new(conmon_client* client, conmon_client_local** out);
// Frees the timers and the record; the socket is closed before, by the client's shutdown.
void conmon_client_local_delete(conmon_client_local* local);

// Manual connection: INVALIDSTATE while automatic or not NO_CONNECTION.
aud_error_t conmon_client_local_connect(conmon_client_local* local, conmon_request_callback callback);
aud_error_t conmon_client_local_connect_inner(conmon_client_local* local, conmon_request_callback callback,
    bool notify);
// Closes the connection (sending Disconnect) and ends an automatic connection; SUCCESS.
aud_error_t conmon_client_local_disconnect(conmon_client_local* local);
aud_error_t conmon_client_local_disconnect_inner(conmon_client_local* local, bool sendDisconnect,
    aud_error_t reason, bool notify);
// Starts an automatic connection.
aud_error_t conmon_client_local_start_automatic(conmon_client_local* local);

// The message in the client's transmit buffer (its size in its header): NOTCONN without
// connection, NOBUFS when the table is full. With a callback or an id wanted, an entry
// records it; id may be null.
aud_error_t conmon_client_local_send_request(conmon_client_local* local, conmon_request_callback callback,
    conmon_request** id);
// Sends the message in the transmit buffer without an entry.
aud_error_t conmon_client_local_send_message(conmon_client_local* local, bool restartKeepalive);
// One datagram into buffer; size 0 when the socket is closed.
aud_error_t conmon_client_local_receive(conmon_client_local* local, std::uint8_t* buffer, std::size_t* size);

void conmon_client_local_next_timeout(const conmon_client_local* local, aud_utime_t* timeout);
void conmon_client_local_process_actions(conmon_client_local* local);
void conmon_client_local_update_connection_timeout(conmon_client_local* local);

// The Connect response (matched: the entry its seqnum found, null for none). Answers
// true through fellBack when the Connect was sent again with the server's older version.
aud_error_t conmon_client_local_on_connect_response(conmon_client_local* local, const std::uint8_t* message,
    std::size_t size, const conmon_request* matched, bool* fellBack);
// CONNREFUSED and CONNRESET while reading; true when handled.
bool conmon_client_local_on_socket_error(conmon_client_local* local, aud_error_t error);

// Gives a message whose seqnum field is 0 the next number (1 to 65535, skipping 0).
void conmon_client_local_number(conmon_client_local* local, std::uint8_t* message);

} // namespace dante
