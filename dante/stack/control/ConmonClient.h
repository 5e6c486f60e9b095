#pragma once

#include "dante/stack/control/ConmonClientLocal.h"
#include "dante/stack/io/Address.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/protocol/ConmonLocal.h"

#include <cstddef>
#include <cstdint>

// The connection-monitoring client: it connects to the computer's conmon server, learns
// the computer's own Dante identity and networks, registers for monitoring messages per
// channel type, subscribes to other devices' channels and sends control messages to
// devices. Without a domain handle (this system's environment) the network counts as
// ad-hoc and everything goes through the local server. In a managed domain messages about
// other devices go through the domain manager (ConmonManaged.h), which needs an
// environment with an event loop; without one they answer NOTSUPPORTED. Single-threaded:
// every call, and
// every callback, runs on the thread that pumps the client; callbacks may call back into
// the client except delete.
namespace dante {

struct aud_domain_registration;
struct conmon_channels;
struct conmon_ddm_message;
struct conmon_managed;

inline constexpr std::size_t CONMON_CLIENT_NAME_SIZE = 32;
inline constexpr std::uint16_t CONMON_SERVER_PORT = 8900;
inline constexpr std::uint32_t CONMON_CHANNEL_MASK_DEFAULT = 0x15D;
// The channel types the client opens sockets of its own for: metering, serial and
// vendor broadcast.
inline constexpr std::uint32_t CONMON_CHANNEL_MASK_SOCKETS = 0xA2;
inline constexpr std::size_t CONMON_REQUESTS_DEFAULT = 10;
inline constexpr std::size_t CONMON_SUBSCRIPTIONS_MAX = 96;
inline constexpr std::size_t CONMON_BODY_MAX_MANAGED = 1320;

enum conmon_channel_type : std::uint16_t {
    CONMON_CHANNEL_CONTROL = 0,
    CONMON_CHANNEL_METERING = 1,
    CONMON_CHANNEL_STATUS = 2,
    CONMON_CHANNEL_BROADCAST = 3,
    CONMON_CHANNEL_LOCAL = 4,
    CONMON_CHANNEL_SERIAL = 5,
    CONMON_CHANNEL_KEEPALIVE = 6,
    CONMON_CHANNEL_VENDOR_BROADCAST = 7,
    CONMON_CHANNEL_MONITORING = 8,
    CONMON_CHANNEL_TYPES = 9,
};

// Handlers of each channel type: index 0 for the messages of the client's own device, 1
// for other devices'.
enum : int {
    CONMON_HANDLER_LOCAL = 0,
    CONMON_HANDLER_REMOTE = 1,
    CONMON_HANDLER_KINDS = 2,
};

// Change flags of the client-changed callback.
enum : unsigned {
    CONMON_CHANGE_DOMAIN_CHANGING = 1u << 0,
    CONMON_CHANGE_DOMAIN_CHANGED = 1u << 1,
    CONMON_CHANGE_DDM_CONNECTION = 1u << 2,
    CONMON_CHANGE_LOCAL_CONNECTION = 1u << 3,
    CONMON_CHANGE_LOCAL_READY = 1u << 4,
    CONMON_CHANGE_REMOTE_READY = 1u << 5,
    CONMON_CHANGE_MAX_BODY_SIZE = 1u << 6,
};

enum conmon_domain_mode : int {
    CONMON_DOMAIN_UNDETERMINED = 0,
    CONMON_DOMAIN_ADHOC = 1,
    CONMON_DOMAIN_MANAGED = 2,
};

struct conmon_client_config {
    char name[CONMON_CLIENT_NAME_SIZE];
    aud_sockaddr_in server;
    std::uint16_t protocolVersion;
    std::uint32_t channelMask;
    std::uint16_t meteringPort;
    std::uint32_t vendorBroadcastAddress; // network order; 0 none
    std::uint32_t keepGoingWithoutMetering;
    std::uint32_t meteringReadBatch;
    std::uint32_t serialReadBatch;
    std::uint32_t vendorBroadcastReadBatch;
    // When non-zero, domainSetting is handed to the domain handle.
    std::uint32_t domainSettingGiven;
    std::uint32_t domainSetting;
};

// The defaults with the given name (cut to 31 characters).
void conmon_client_config_init(conmon_client_config* config, const char* name);

using conmon_client_handler = void (*)(conmon_client* client, std::uint16_t channelType, int index,
    const conmon_header* header, const std::uint8_t* body, std::size_t bodySize);
using conmon_client_changed_callback = void (*)(conmon_client* client, unsigned flags);
using conmon_client_event_callback = void (*)(conmon_client* client);
using conmon_client_connection_callback = void (*)(conmon_client* client, aud_error_t error);
using conmon_client_subscriptions_callback = void (*)(conmon_client* client, std::size_t count,
    const ccl_subscription* changed);

struct conmon_client_callbacks {
    conmon_client_changed_callback changed;
    conmon_client_connection_callback connection;
    conmon_client_event_callback socketsChanged;
    conmon_client_event_callback networksChanged;
    conmon_client_event_callback deviceNameChanged;
    conmon_client_event_callback dnsDomainNameChanged;
    conmon_client_subscriptions_callback subscriptionsChanged;
};

struct conmon_subscription_list {
    std::size_t count;
    ccl_subscription records[CONMON_SUBSCRIPTIONS_MAX];
};

struct conmon_client {
    aud_env* env;
    // Null without a domain handle.
    aud_domain_registration* domainRegistration;
    conmon_client_config config;
    conmon_client_local* local;
    // The managed-domain path; null without an event loop.
    conmon_managed* managed;
    conmon_channels* channels;
    conmon_subscription_list subscriptions;
    conmon_subscription_list channelSubscriptions;
    ccl_connect_response identity;
    bool identityKnown;
    conmon_domain_mode mode;
    std::size_t maxBodySize;
    bool localReady;
    bool remoteReady;
    bool inEvent;
    bool legacyMetering;
    bool connectionNotified;
    // The source name of the Named Channel Message being handled; null otherwise.
    const char* namedSource;
    std::size_t maxRequests;
    conmon_request* requests; // maxRequests entries once pre-connect made them
    std::size_t lastRequest;
    conmon_client_handler handlers[CONMON_CHANNEL_TYPES][CONMON_HANDLER_KINDS];
    conmon_client_callbacks callbacks;
    void* context;
    std::uint8_t tx[CCL_BUFFER_SIZE];
    std::uint8_t rx[CCL_BUFFER_SIZE];
};

// INVALIDPARAMETER without env, config or out; NOMEMORY; or the error of a part.
aud_error_t conmon_client_new(aud_env* env, const conmon_client_config* config, conmon_client** out);
// Disconnects first; nothing for null.
void conmon_client_delete(conmon_client* client);

// A manual connection; a failed one is disconnected before the next.
aud_error_t conmon_client_connect(conmon_client* client, conmon_request_callback callback);
aud_error_t conmon_client_disconnect(conmon_client* client);
// The request table and the server address; NOMEMORY, or the error of the address.
aud_error_t conmon_client_pre_connect(conmon_client* client);
// Only before the first connection; INVALIDSTATE after.
aud_error_t conmon_client_set_max_requests(conmon_client* client, std::size_t count);

// One pass over the local socket, the channel sockets and the connection's deadlines;
// NOTSUPPORTED when the environment has an event loop. timeout (may be null) is lowered to
// the nearest deadline.
aud_error_t conmon_client_process_sockets(conmon_client* client);
aud_error_t conmon_client_process_sockets_inner(conmon_client* client, aud_utime_t* timeout);
// Handles one datagram of the local server.
aud_error_t conmon_client_process_local_message(conmon_client* client, const std::uint8_t* message,
    std::size_t size);

// Registers handler (null: deregisters) for the messages of one channel type from the own
// device (index 0) or from others (1): NOTINITIALISED for a type outside the mask;
// INVALIDSTATE while the domain is undetermined (index 1), with a domain handle in state
// REMOTE_ONLY, and in a managed domain for index 0 and for index 1 of type 4. The serial
// and vendor-broadcast channels need no request for index 0 or in an ad-hoc network; the
// Register (Deregister without a handler) goes to the local server for index 0 and in an
// ad-hoc network, to the manager in a managed domain.
aud_error_t conmon_client_register_monitoring_messages(conmon_client* client, conmon_request_callback callback,
    conmon_request** id, std::uint16_t channelType, int index, conmon_client_handler handler);
// Subscribes to, or ends the subscription to, a device's channel, through the local server
// (ad hoc) or the manager (managed): NOTINITIALISED for a type outside the mask,
// INVALIDPARAMETER without a name, INVALIDSTATE while the domain is undetermined.
aud_error_t conmon_client_subscribe(conmon_client* client, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, const char* deviceName);
aud_error_t conmon_client_unsubscribe(conmon_client* client, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, const char* deviceName);
// A control message to a device (empty or own name: this device): INVALIDSTATE while the
// domain is undetermined, TRUNCATED for a body longer than the maximum body size (smaller in
// a managed domain), MSGSIZE for a body of the kit maker's vendor id under 8 bytes. By the
// domain handle's state (NONE without one): ENROLLED sends another device's message of a
// managed domain through the manager, the rest locally; REMOTE_ONLY the same, but refuses
// (INVALIDSTATE) one to this device of a managed domain; NONE sends locally.
aud_error_t conmon_client_send_control_message(conmon_client* client, conmon_request_callback callback,
    conmon_request** id, const char* target, std::uint16_t messageClass, const std::uint8_t vendorId[8],
    const std::uint8_t* body, std::size_t bodySize, const ccl_timeout* timeout);
// The device name of a source: the own device, a subscribed device, or the source of the
// Named Channel Message being handled; null when unknown.
const char* conmon_client_device_name_for_source(const conmon_client* client, const std::uint8_t deviceId[8],
    std::uint16_t processId);

// The manager's messages and lookup outcomes, as the domain handle's owner hands them on
// (ConmonManaged.h); NOTSUPPORTED without the managed-domain path.
aud_error_t conmon_client_process_domain_message(conmon_client* client, const conmon_ddm_message* message);
void conmon_client_domain_lookup_done(conmon_client* client, std::uint32_t lookupId, bool found, int failure,
    const std::uint8_t deviceId[8], std::uint16_t processId);
// Enters one subscription record into the known ones; a new or changed record goes to the
// subscriptions-changed callback.
void conmon_client_store_subscription(conmon_client* client, const ccl_subscription* record);

// A free entry of the table, taken round-robin after the last one; null when all are in use.
conmon_request* conmon_client_take_request(conmon_client* client);
// Calls its callback with the error, then frees it.
void conmon_client_complete_request(conmon_client* client, conmon_request* request, aud_error_t error);

// The reports of the local connection to its client.
void conmon_client_local_connection_changed(conmon_client* client);
void conmon_client_sockets_changed(conmon_client* client);
void conmon_client_set_ipc_connect_response_data(conmon_client* client, const ccl_connect_response* response);
// Drops what belongs to one connection (handlers and subscriptions of the ad-hoc network,
// entries sent over it, identity and networks).
void conmon_client_drop_connection_state(conmon_client* client);

conmon_client_local_state conmon_client_state(const conmon_client* client);
// The own identity while connected; null otherwise.
const ccl_connect_response* conmon_client_identity(const conmon_client* client);

} // namespace dante
