#pragma once

#include "dante/stack/browse/BrowseNetwork.h"
#include "dante/stack/protocol/DomainHandle.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"

#include <cstddef>
#include <cstdint>

// The browse of a managed domain: devices are learned from the domain manager, which
// sends for each device the service information that DNS-SD adverts carry. The updates
// become the same tree operations as the DNS-SD engine's, always on network 0.
namespace dante {

struct aud_env;

// Message types of the device list.
inline constexpr std::uint16_t DB_DOMAIN_DEVICE_SUBSCRIBE = 0x2009;
inline constexpr std::uint16_t DB_DOMAIN_DEVICE_UNSUBSCRIBE = 0x200A;
inline constexpr std::uint16_t DB_DOMAIN_DEVICE_UPDATE = 0x200B;

// Acknowledgement statuses of an event.
enum : std::uint16_t {
    DB_DOMAIN_STATUS_OK = 0,
    DB_DOMAIN_STATUS_FAILED = 1,
    DB_DOMAIN_STATUS_UNSUPPORTED = 2,
    DB_DOMAIN_STATUS_UNKNOWN_REQUEST = 5,
};

// Done codes of a request: cancelled by its owner, ended by the manager.
enum : int {
    DB_DOMAIN_DONE_CANCELLED = 2,
    DB_DOMAIN_DONE_ENDED = 3,
};

inline constexpr std::uint16_t DB_DOMAIN_FLAG_EXTENDED = 2;

// A request to the manager, or an acknowledgement (response set) of one of its events.
struct aud_domain_request {
    std::uint16_t type;
    bool response;
    std::uint32_t id;
    std::uint16_t number;
    std::uint8_t domainId[AUD_DOMAIN_ID_SIZE];
    bool hasFilter;
    std::uint8_t filter[8];
    std::uint16_t flags;
    // Unsubscribe: the subscription's request id.
    std::uint32_t subscription;
    std::uint16_t status;
};

struct db_domain_service {
    const char* type;
    std::uint16_t txtLength;
    const std::uint8_t* txt;
    bool hasPort;
    std::uint16_t port;
};

inline constexpr std::size_t DB_DOMAIN_MAX_SERVICES = 8;

// One device of an update.
struct db_domain_device {
    char name[DB_NAME_SIZE];
    bool present;
    char host[DB_NAME_SIZE];
    std::size_t serviceCount;
    db_domain_service services[DB_DOMAIN_MAX_SERVICES];
};

// A response or event from the manager.
struct db_domain_message {
    std::uint16_t type;
    std::uint32_t requestId;
    bool hasStatus;
    std::uint16_t status;
    const db_domain_device* devices;
    std::size_t deviceCount;
};

struct db_domain_browse;

using db_domain_update_callback = aud_error_t (*)(db_domain_browse* browse, const db_domain_message* message);
using db_domain_done_callback = void (*)(db_domain_browse* browse, int code);

struct db_domain_pending {
    std::uint32_t id;
    std::uint16_t number;
    std::uint16_t type;
    db_domain_update_callback update;
    db_domain_done_callback done;
    aud_list_node link;
};

enum : int {
    DB_DOMAIN_IDLE = 0,
    DB_DOMAIN_WAITING = 1,
    DB_DOMAIN_SUBSCRIBED = 2,
};

struct db_domain_browse {
    aud_env* env { nullptr };
    unsigned types { 0 };
    db_browse_network* tree { nullptr };
    aud_domain_handle* handle { nullptr };
    int state { DB_DOMAIN_IDLE };
    std::uint32_t subscription { 0 };
    bool hasFilter { false };
    std::uint8_t filter[8] {};
    db_browse_config config {};
    aud_list requests;
    std::uint16_t counter { 0 };
    std::uint16_t number { 0 };
};

// INVALIDPARAMETER without a handle; NOMEMORY.
aud_error_t db_domain_browse_new(aud_env* env, aud_domain_handle* handle, unsigned types, db_browse_network* tree,
    db_domain_browse** out);
// Stops without notifications and frees the browse.
void db_domain_browse_delete(db_domain_browse* browse);
// The 8-byte device filter of later subscriptions (null: none).
void db_domain_browse_set_filter(db_domain_browse* browse, const std::uint8_t* filter);

// INVALIDSTATE when not idle; subscribes at once when the domain is ready.
aud_error_t db_domain_browse_start(db_domain_browse* browse, const db_browse_config* config);
// INVALIDSTATE when idle.
aud_error_t db_domain_browse_stop(db_domain_browse* browse, bool notify);
// Follows the domain: subscribes once it is ready, drops the subscription when it is not.
aud_error_t db_domain_browse_domain_changed(db_domain_browse* browse);

// A response or event of the manager. Events are acknowledged through the handle.
aud_error_t db_domain_browse_handle_message(db_domain_browse* browse, const db_domain_message* message);
// Enters one update's devices into the tree (network 0).
aud_error_t db_domain_browse_device_updated(db_domain_browse* browse, const db_domain_device* devices,
    std::size_t count);

} // namespace dante
