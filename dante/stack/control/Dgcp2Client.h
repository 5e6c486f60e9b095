#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Socket.h"
#include "dante/stack/support/Error.h"

#include <cstddef>
#include <cstdint>

// The request/response client of the DGCP protocols over UDP: it numbers and sends
// requests, matches responses to its request slot by sequence number, passes the server's
// events on, keeps the connection state of a connection-oriented protocol and watches the
// server with keepalives both ways. It runs on the environment's event loop (timers and a
// socket watch) or in select mode, where the caller calls process when the socket is
// readable or the deadline it answered has come. Single-threaded.
namespace dante {

struct aud_env;
struct aud_timer;

inline constexpr std::size_t DGCP_MESSAGE_SIZE = 1472;
inline constexpr std::size_t DGCP1_HEADER_SIZE = 10;
inline constexpr std::size_t DGCP2_HEADER_SIZE = 20;
inline constexpr std::size_t DGCP2_CLIENT_ID_SIZE = 8;

enum : std::uint16_t {
    DGCP_OPCODE_KEEPALIVE = 0,
    DGCP_OPCODE_CONNECT = 1,
    DGCP_OPCODE_DISCONNECT = 2,
};

enum : std::uint16_t {
    DGCP_RESULT_REQUEST = 0x000,
    DGCP_RESULT_RESPONSE = 0x001,
    DGCP_RESULT_EVENT = 0x002,
    DGCP_RESULT_NOT_CONNECTED = 0x081,
};
inline constexpr std::uint16_t DGCP_RESULT_MASK = 0x0FFF;

enum dgcp2_state : int {
    DGCP2_DISCONNECTED = 0,
    DGCP2_CONNECTING = 1,
    DGCP2_CONNECTED = 2,
    DGCP2_DISCONNECTING = 3,
};

// Event kinds, as bits: the connection state changed, the connection closed, a response
// arrived for the slot, an unsolicited message arrived.
enum : unsigned {
    DGCP2_EVENT_STATE = 0x01,
    DGCP2_EVENT_CLOSED = 0x02,
    DGCP2_EVENT_RESPONSE = 0x04,
    DGCP2_EVENT_MESSAGE = 0x08,
};

struct dgcp_header {
    std::uint16_t protocol;
    std::uint16_t length; // header included
    std::uint16_t seqnum;
    std::uint16_t opcode;
    std::uint16_t result;
    std::uint16_t clientIdNumber; // generation 2
    std::uint8_t clientId[DGCP2_CLIENT_ID_SIZE]; // generation 2
};

std::size_t dgcp_header_size(int generation);
// The header of a received datagram: false when it is shorter than the header or its
// length field differs from the datagram's size.
bool dgcp_read_header(const std::uint8_t* datagram, std::size_t size, int generation, dgcp_header* out);
void dgcp_write_header(std::uint8_t* buffer, int generation, const dgcp_header& header);
// "Request" ... "System error"; "?" for another result.
const char* dgcp_result_name(std::uint16_t result);
aud_error_t dgcp_result_to_error(std::uint16_t result);

struct dgcp2_slot {
    bool inUse;
    std::uint8_t message[DGCP_MESSAGE_SIZE];
};

struct dgcp2_client;
struct dgcp2_event {
    unsigned kind;
    dgcp2_slot* slot; // the request's slot, for state changes and responses
    const std::uint8_t* message; // the datagram, for responses and unsolicited messages
    std::size_t size;
    aud_error_t error;
};
using dgcp2_callback = void (*)(dgcp2_client* client, const dgcp2_event* event, void* context);

struct dgcp2_client {
    aud_env* env;
    bool loopMode;
    int generation;
    std::uint8_t clientId[DGCP2_CLIENT_ID_SIZE];
    std::uint16_t clientIdNumber;
    bool connectionOriented;
    bool stayForDisconnect;
    aud_socket_t socket;
    aud_sockaddr_in server;
    bool explicitServer;
    bool keepalives;
    dgcp2_state state;
    std::uint16_t seqnum;
    aud_utime_t keepaliveInterval;
    aud_utime_t keepaliveTimeout;
    aud_utime_t lastSend;
    aud_utime_t lastReceive;
    aud_timer* sendTimer;
    aud_timer* receiveTimer;
    aud_utime_t sendDue;
    aud_utime_t receiveDue;
    std::uint8_t keepalive[DGCP2_HEADER_SIZE];
    std::uint16_t keepaliveSeqnum;
    bool sleeping;
    std::size_t slotCount; // 0 or 1
    dgcp2_slot slot;
    std::size_t slotsInUse;
    std::uint8_t receive[DGCP_MESSAGE_SIZE];
    dgcp2_callback callback;
    void* context;
};

// Null when loop mode is asked without an event loop, or without memory.
dgcp2_client* dgcp2_client_new(aud_env* env, bool loopMode, int generation, bool withSlot);
void dgcp2_client_delete(dgcp2_client* client);
// INVALIDPARAMETER for a bad socket. Without a client id the id is zero and its number
// the socket's local port. With a server address, datagrams go to it and are taken only
// from it; without one the socket is connected.
aud_error_t dgcp2_client_initialise(dgcp2_client* client, const std::uint8_t* clientId, aud_socket_t socket,
    bool connectionOriented, bool stayForDisconnect, const aud_sockaddr_in* server);
// INVALIDPARAMETER for missing values or protocol 0.
aud_error_t dgcp2_client_set_keepalives(dgcp2_client* client, std::uint16_t protocol, aud_utime_t interval,
    aud_utime_t timeout);
void dgcp2_client_set_callback(dgcp2_client* client, dgcp2_callback callback, void* context);
// INVALIDPARAMETER without out, NOBUFS when in use, NOTFOUND for a client made without one.
aud_error_t dgcp2_client_allocate_slot(dgcp2_client* client, dgcp2_slot** out);
void dgcp2_client_release_slot(dgcp2_client* client, dgcp2_slot* slot);
// The message in the slot (its header's length set): the connection rules answer
// INVALIDSTATE (connection-oriented) or INVALIDPARAMETER (opcodes 1 and 2 otherwise), and
// release the slot.
aud_error_t dgcp2_client_send_request(dgcp2_client* client, dgcp2_slot* slot);
// Reads every datagram waiting; next (may be null) gets the keepalive deadline in select
// mode, 0.0 when there is none.
aud_error_t dgcp2_client_process(dgcp2_client* client, aud_utime_t* next);
// One datagram from the address: what process does with each it reads.
void dgcp2_client_receive(dgcp2_client* client, const std::uint8_t* datagram, std::size_t size,
    const aud_sockaddr_in& from);
// Keepalive checks in select mode; the next deadline through next.
void dgcp2_client_check_keepalives(dgcp2_client* client, aud_utime_t* next);
// Stops watching the socket and the timers; the socket stays the caller's.
void dgcp2_client_close(dgcp2_client* client);

} // namespace dante
