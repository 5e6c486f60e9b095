#pragma once

#include "dante/stack/browse/BrowseNetwork.h"
#include "dante/stack/browse/BrowseSap.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/protocol/DnssdService.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"
#include "dante/stack/io/SocketSet.h"

#include <cstddef>
#include <cstdint>

// The DNS-SD browse engine of an ad-hoc network: it browses the Dante service types (and
// listens for AES67 announcements), resolves every advertised instance, reads its TXT
// record and enters the result into the browse node tree. Single-threaded: every entry
// point runs on the thread that drives the browse.
namespace dante {

struct aud_env;
struct aud_loop;
struct aud_timer;
struct db_adhoc_browse;
struct db_resolve;

inline constexpr unsigned DB_TYPE_COUNT = 7;
// A type index that names no type.
inline constexpr unsigned DB_TYPE_INDEX_NONE = 7;
inline constexpr unsigned DB_TYPE_INDEX_CHANNEL = 1;
inline constexpr unsigned DB_TYPE_INDEX_AES67 = 6;
inline constexpr std::size_t DB_MAX_RESOLVES = 16;
inline constexpr std::size_t DB_INSTANCE_NAME_SIZE = 64;
inline constexpr std::size_t DB_SUBTYPE_SIZE = 24;
inline constexpr std::int64_t DB_RESOLVE_TIMEOUT_SECONDS = 30;
// How long a resolve that the library answered with an error waits before it is tried again.
inline constexpr std::int64_t DB_RESOLVE_RETRY_SECONDS = 5;

using db_resolved_handler = void (*)(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt);
using db_lost_handler = void (*)(db_adhoc_browse* browse, unsigned network, const char* name);

struct db_browse_type_row {
    const char* displayName;
    bool tcp;
    const char* shortType; // null for AES67
    const char* fullType;
    db_resolved_handler resolved;
    db_lost_handler lost;
    std::size_t nameLimit;
};

// One row per type bit, in bit order.
extern const db_browse_type_row db_browse_type_info[DB_TYPE_COUNT];

struct db_resolve {
    db_adhoc_browse* browse;
    bool started;
    unsigned network;
    unsigned type;
    char name[DB_INSTANCE_NAME_SIZE];
    dt_dnssd_service service;
    aud_list_node link;
    aud_utime_t deadline;
    // Answered with an error: the resolve goes back to the pending list at the pass's end.
    bool retry;
    // A pending resolve starts no earlier; zero for at once.
    aud_utime_t notBefore;
};

using db_adhoc_sockets_changed = void (*)(db_adhoc_browse* browse);

struct db_adhoc_browse {
    aud_env* env { nullptr };
    aud_loop* loop { nullptr };
    db_browse_network* tree { nullptr };
    unsigned types { 0 };
    unsigned typeCount { 0 };
    int state { 0 };
    db_browse_config config {};
    int localhostIndex { 0 };
    // The text form of an 8-byte identifier; empty when unset.
    char subtype[DB_SUBTYPE_SIZE] {};
    bool acceptPortZero { false };
    dt_dnssd_service typeServices[DB_TYPE_COUNT];
    // The socket of each started type (the SAP socket for AES67).
    aud_socket_t typeSockets[DB_TYPE_COUNT] {};
    aud_list pending;
    aud_list active;
    aud_list finished;
    std::size_t maxResolves { DB_MAX_RESOLVES };
    aud_utime_t processingClock {};
    // Event-loop mode: sockets found readable since the last pass, the pass posted for
    // them and the timer of the oldest resolve's deadline.
    aud_socket_set ready;
    aud_timer* timer { nullptr };
    bool passPosted { false };
    std::uint32_t postSlot { 0 };
    aud_error_t sticky { AUD_SUCCESS };
    bool socketsChanged { false };
    db_adhoc_sockets_changed socketsChangedCallback { nullptr };
    void* owner { nullptr };
    db_browse_sap* sap { nullptr };
};

// INVALIDPARAMETER when no type bit 0-6 is set; NOMEMORY.
aud_error_t db_adhoc_browse_new(aud_env* env, unsigned types, db_browse_network* tree, db_adhoc_browse** out);
// Stops without notifications and frees the browse.
void db_adhoc_browse_delete(db_adhoc_browse* browse);

// The sockets of the types and of up to n - types concurrent resolves. INVALIDPARAMETER
// below types + 1; INVALIDSTATE for a change while running.
aud_error_t db_adhoc_browse_set_socket_budget(db_adhoc_browse* browse, std::size_t n);
// Browse only the services of that subtype (an 8-byte identifier; null: all).
void db_adhoc_browse_set_subtype(db_adhoc_browse* browse, const std::uint8_t* id);
void db_adhoc_browse_set_sockets_changed(db_adhoc_browse* browse, db_adhoc_sockets_changed callback);
void db_adhoc_browse_set_owner(db_adhoc_browse* browse, void* owner);
void db_adhoc_browse_set_sap_callback(db_adhoc_browse* browse, db_node_changed_callback callback, void* user);
// Adverts with port 0 are taken like any other.
void db_adhoc_browse_set_accept_port_zero(db_adhoc_browse* browse, bool accept);

// INVALIDSTATE when running; a failed start stops every type already started.
aud_error_t db_adhoc_browse_start_config(db_adhoc_browse* browse, const db_browse_config* config);
aud_error_t db_adhoc_browse_stop(db_adhoc_browse* browse, bool notify);

// Select mode only (NOTSUPPORTED with an event loop; INVALIDSTATE when not running).
aud_error_t db_adhoc_browse_get_fdset(db_adhoc_browse* browse, aud_socket_set* set);
// One processing pass over the readable sockets; *next is the oldest active resolve's
// deadline, zero when none (next may be null).
aud_error_t db_adhoc_browse_process_fdset(db_adhoc_browse* browse, const aud_socket_set* readable,
    aud_utime_t* next);

// Asks the DNS-SD library to flush the adverts of a device or channel that seems gone.
// INVALIDSTATE for a network whose interface is not known yet.
aud_error_t db_adhoc_browse_reconfirm_device(db_adhoc_browse* browse, const db_browse_device* device);
aud_error_t db_adhoc_browse_reconfirm_channel(db_adhoc_browse* browse, const db_browse_channel* channel);
aud_error_t db_adhoc_browse_reconfirm(db_adhoc_browse* browse, const char* name, const char* shortType, bool tcp,
    const char* domain, std::uint32_t interfaceIndex);

// The resolved handlers, in the type table.
void db_adhoc_browse_media_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt);
void db_adhoc_browse_media_channel_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt);
void db_adhoc_browse_conmon_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt);
void db_adhoc_browse_safe_mode_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt);
void db_adhoc_browse_upgrade_mode_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt);
void db_adhoc_browse_via_device_resolved(db_resolve* resolve, const char* hostLabel, std::uint16_t port,
    std::uint16_t txtLength, const std::uint8_t* txt);

} // namespace dante
