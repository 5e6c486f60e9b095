#pragma once

#include "dante/stack/browse/BrowseAdhoc.h"
#include "dante/stack/browse/BrowseNetwork.h"
#include "dante/stack/browse/DomainBrowse.h"
#include "dante/stack/protocol/DomainHandle.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/io/SocketSet.h"

#include <cstddef>
#include <cstdint>

// The browse object: it owns the node tree and one engine, the DNS-SD browse of an ad-hoc
// network or the domain browse of a managed domain. It follows the environment's domain
// and, when the domain changes, empties the tree, swaps engines and starts again with the
// same configuration.
namespace dante {

struct aud_env;
struct db_browse;

// Phases of a restart: 0 before, 1 after.
using db_browse_changed_callback = void (*)(db_browse* browse, int phase);
using db_browse_sockets_changed_callback = void (*)(db_browse* browse);

struct db_browse {
    aud_env* env { nullptr };
    aud_domain_handle* handle { nullptr };
    aud_domain_registration* registration { nullptr };
    db_domain_browse* domainBrowse { nullptr };
    db_adhoc_browse* adhoc { nullptr };
    db_browse_network* tree { nullptr };
    unsigned types { 0 };
    std::uint8_t domainId[AUD_DOMAIN_ID_SIZE] {};
    bool running { false };
    db_browse_config config {};
    bool configGiven { false };
    std::size_t socketBudget { 0 };
    bool hasSubtype { false };
    std::uint8_t subtype[8] {};
    void* user { nullptr };
    db_browse_changed_callback browseChanged { nullptr };
    db_browse_sockets_changed_callback socketsChanged { nullptr };
    db_node_changed_callback nodeChanged { nullptr };
};

// The configuration of a start without one: one network on the first interface that
// adverts arrive on, the localhost slot taken, 30 s to resolve.
db_browse_config db_browse_default_config();

// INVALIDPARAMETER for types naming no known type; NOMEMORY. handle may be null (ad hoc).
aud_error_t db_browse_new(aud_env* env, aud_domain_handle* handle, unsigned types, db_browse** out);
void db_browse_delete(db_browse* browse);

// INVALIDSTATE when running; config may be null for the default.
aud_error_t db_browse_start(db_browse* browse, const db_browse_config* config);
void db_browse_set_callbacks(db_browse* browse, void* user, db_node_changed_callback nodeChanged,
    db_browse_sockets_changed_callback socketsChanged, db_browse_changed_callback browseChanged);
// The total socket budget of the ad-hoc engine (0: its default).
void db_browse_set_socket_budget(db_browse* browse, std::size_t budget);
// Browse only devices of that 8-byte identifier (null: all).
void db_browse_set_subtype(db_browse* browse, const std::uint8_t* subtype);

// Select mode: NOTSUPPORTED with an event loop, INVALIDSTATE without an ad-hoc engine.
aud_error_t db_browse_get_sockets(db_browse* browse, aud_socket_set* set, std::size_t* count);
aud_error_t db_browse_process_sockets(db_browse* browse, const aud_socket_set* readable, aud_utime_t* next);

// Without a domain handle the registration counts as running and the state is
// AUD_DOMAIN_STATE_NONE.
bool db_browse_registration_running(const db_browse* browse);
// The domain handle's state (AUD_DOMAIN_STATE_ENROLLED ...).
int db_browse_domain_state(const db_browse* browse);
void db_browse_domain_id(const db_browse* browse, std::uint8_t out[AUD_DOMAIN_ID_SIZE]);

// The domain handle's events: CHANGED restarts on a new domain; CONNECTED and DISCONNECTED
// go to the domain browse; others are not the browse's.
void db_browse_domain_event(db_browse* browse, int event);

} // namespace dante
