#pragma once

#include "dante/stack/control/CmmConfig.h"
#include "dante/stack/control/Dgcp2Client.h"

#include <cstddef>
#include <cstdint>

// The client of the computer's CMM service, which says which network interfaces the
// computer's Dante device may use and sets them: a DGCP2 client (protocol 0x1001) on a
// UDP socket connected to 127.0.0.1, port 8850 unless set. It keeps the interfaces offered
// (the options) and the service's state, and tells its callback what changed.
// Single-threaded, on the thread that pumps it.
namespace dante {

inline constexpr std::uint16_t CMM_SERVER_PORT = 8850;
inline constexpr std::uint16_t CMM_PROTOCOL = 0x1001;
inline constexpr std::size_t CMM_CLIENT_NAME_SIZE = 64;
inline constexpr std::int64_t CMM_KEEPALIVE_INTERVAL = 10'000'000;
inline constexpr std::int64_t CMM_KEEPALIVE_TIMEOUT = 31'000'000;

enum : std::uint16_t {
    CMM_OPCODE_OPTIONS = 0x0100,
    CMM_OPCODE_STATE = 0x0101,
    CMM_OPCODE_SET_CONFIG = 0x0110,
};

enum cmm_status : std::uint16_t {
    CMM_STATUS_UNKNOWN = 0,
    CMM_STATUS_READY = 1,
    CMM_STATUS_CHANGING = 2,
    CMM_STATUS_INVALID_CONFIG = 3,
    CMM_STATUS_OPTIONS_CHANGED = 4,
};

// Change flags of the event callback.
enum : unsigned {
    CMM_CHANGE_REQUEST_FINISHED = 1u << 0,
    CMM_CHANGE_CONNECTION = 1u << 1,
    CMM_CHANGE_CURRENT_INTERFACE = 1u << 2,
    CMM_CHANGE_OPTIONS = 1u << 3,
    CMM_CHANGE_STATE = 1u << 4,
};

enum : unsigned {
    CMM_VALID_SERVER = 1u << 0,
    CMM_VALID_OPTIONS = 1u << 1,
    CMM_VALID_STATE = 1u << 2,
};

struct cmm_client;
using cmm_client_callback = void (*)(cmm_client* client, unsigned flags, aud_error_t error, void* context);

struct cmm_client {
    aud_env* env;
    aud_socket_t socket;
    dgcp2_client* dgcp;
    std::uint16_t port;
    char name[CMM_CLIENT_NAME_SIZE];
    std::uint32_t processId;
    dgcp2_slot* pending;
    int connectionState; // 0 none, 1 connecting, 2 connected
    std::uint32_t serverValue;
    std::uint16_t serverNumber;
    unsigned valid;
    cmm_interface_list options;
    cmm_system_config state;
    bool current;
    cmm_client_callback callback;
    void* context;
};

// "Unknown" ... "Options Changed"; "???" for another status.
const char* cmm_status_name(std::uint16_t status);

// Null without memory.
cmm_client* cmm_client_new(aud_env* env);
void cmm_client_delete(cmm_client* client);
aud_error_t cmm_client_set_port(cmm_client* client, std::uint16_t port);
void cmm_client_set_callback(cmm_client* client, cmm_client_callback callback, void* context);

// Opens the socket and readies the DGCP2 client with its keepalives; the name (63
// characters at most) is sent with open.
aud_error_t cmm_client_init(cmm_client* client, const char* name);
// The socket, for waits; invalid before init.
aud_socket_t cmm_client_socket(const cmm_client* client);
// INVALIDSTATE while a request is pending.
aud_error_t cmm_client_open(cmm_client* client);
aud_error_t cmm_client_close(cmm_client* client);
// SET_CONFIG; INVALIDSTATE while a request is pending.
aud_error_t cmm_client_set_system_config(cmm_client* client, const cmm_config_request* request);
// One pass in select mode (NOTSUPPORTED on an event loop); next gets the deadline.
aud_error_t cmm_client_process(cmm_client* client, aud_utime_t* next);
// Closes the DGCP2 client and the socket.
void cmm_client_shutdown(cmm_client* client);

// Null unless valid.
const cmm_interface_list* cmm_client_options(const cmm_client* client);
const cmm_system_config* cmm_client_state(const cmm_client* client);
const cmm_interface* cmm_client_option_by_key(const cmm_client* client, std::uint32_t keyValue,
    std::uint16_t keyNumber);
const cmm_interface* cmm_client_option_by_name(const cmm_client* client, const aud_utf16_t* name);

// A configuration of offered interfaces, the primary first: INVALIDPARAMETER beyond two,
// NOTFOUND for a key not offered.
void cmm_config_request_clear(cmm_config_request* request);
aud_error_t cmm_config_request_add(cmm_config_request* request, const cmm_client* client, std::uint32_t keyValue,
    std::uint16_t keyNumber);
aud_error_t cmm_config_request_add_empty(cmm_config_request* request);
void cmm_config_request_set_lock(cmm_config_request* request, bool lock);

} // namespace dante
