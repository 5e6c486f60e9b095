/*
 * Keeps a browse matched to its domain. switchTo empties the tree, drops the engine that no longer
 * fits and makes the one that does; startEngine then hands it the stored subtype, budget and
 * configuration. These settings live in db_browse, so they outlast an engine swap. Without a
 * domain handle the ad-hoc engine is made at creation; with one, the choice follows the handle's
 * id at each start and at each change of domain.
 */
#include "dante/stack/browse/Browse.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"

#include <cstring>
#include <new>

namespace dante {

namespace {

// Passes the engine's signal on as one from the browse, which wireAdhoc set as the engine's owner.
void adhocSocketsChanged(db_adhoc_browse* adhoc)
{
    auto* browse = static_cast<db_browse*>(adhoc->owner);
    if (browse && browse->socketsChanged)
        browse->socketsChanged(browse);
}

void domainEvent(void* user, int event)
{
    db_browse_domain_event(static_cast<db_browse*>(user), event);
}

// The ad-hoc domain is the id with every byte 0xFF; one differing byte is enough to rule it out.
bool isAdhoc(const std::uint8_t id[AUD_DOMAIN_ID_SIZE])
{
    for (std::size_t i = 0; i < AUD_DOMAIN_ID_SIZE; ++i) {
        if (id[i] != 0xFF)
            return false;
    }
    return true;
}

// The engine holds its own SAP callback and user pointer, so this must run again for each new
// engine and whenever the callbacks change.
void wireAdhoc(db_browse* browse)
{
    db_adhoc_browse_set_owner(browse->adhoc, browse);
    db_adhoc_browse_set_sockets_changed(browse->adhoc, adhocSocketsChanged);
    db_adhoc_browse_set_sap_callback(browse->adhoc, browse->nodeChanged, browse->user);
}

// An engine of the right kind is kept, so moving between two managed domains reuses the domain
// browse. An id that is neither ad hoc nor managed leaves no engine and still succeeds; the browse
// can then count as running and get its engine on a later domain change.
aud_error_t switchTo(db_browse* browse, const std::uint8_t id[AUD_DOMAIN_ID_SIZE])
{
    db_browse_network_clear(browse->tree, false);
    std::memcpy(browse->domainId, id, AUD_DOMAIN_ID_SIZE);
    bool adhoc = isAdhoc(id);
    bool managed = aud_domain_id_is_managed(id);
    if (browse->adhoc && !adhoc) {
        db_adhoc_browse_delete(browse->adhoc);
        browse->adhoc = nullptr;
    }
    if (browse->domainBrowse && !managed) {
        db_domain_browse_delete(browse->domainBrowse);
        browse->domainBrowse = nullptr;
    }
    aud_error_t result = AUD_SUCCESS;
    if (adhoc && !browse->adhoc) {
        result = db_adhoc_browse_new(browse->env, browse->types, browse->tree, &browse->adhoc);
        if (result == AUD_SUCCESS)
            wireAdhoc(browse);
    } else if (managed && !browse->domainBrowse) {
        result = db_domain_browse_new(browse->env, browse->handle, browse->types, browse->tree, &browse->domainBrowse);
    }
    // With the id forgotten, a later CHANGED event for the same domain is not dismissed as no
    // change.
    if (result != AUD_SUCCESS)
        std::memset(browse->domainId, 0, AUD_DOMAIN_ID_SIZE);
    return result;
}

void setRunning(db_browse* browse, bool running)
{
    browse->running = running;
    if (browse->registration)
        aud_domain_registration_set_running(browse->registration, running);
}

aud_error_t startEngine(db_browse* browse)
{
    if (!browse->configGiven)
        browse->config = db_browse_default_config();
    // The handle's id may have changed since the last switch, and after creation with a handle
    // this is where the first engine is made.
    if (browse->handle) {
        aud_error_t result = switchTo(browse, browse->handle->id);
        if (result != AUD_SUCCESS)
            return result;
    }
    aud_error_t result = AUD_SUCCESS;
    if (browse->adhoc) {
        db_adhoc_browse_set_subtype(browse->adhoc, browse->hasSubtype ? browse->subtype : nullptr);
        // A budget of 0 leaves the engine's own limit; one too small for the engine makes the
        // start fail.
        if (browse->socketBudget)
            result = db_adhoc_browse_set_socket_budget(browse->adhoc, browse->socketBudget);
        if (result == AUD_SUCCESS)
            result = db_adhoc_browse_start_config(browse->adhoc, &browse->config);
    } else if (browse->domainBrowse) {
        db_domain_browse_set_filter(browse->domainBrowse, browse->hasSubtype ? browse->subtype : nullptr);
        result = db_domain_browse_start(browse->domainBrowse, &browse->config);
    }
    // Marked only on success, since db_browse_start refuses a running browse and a failed start
    // must stay repeatable.
    if (result == AUD_SUCCESS)
        setRunning(browse, true);
    return result;
}

void stopEngines(db_browse* browse)
{
    if (browse->adhoc)
        db_adhoc_browse_stop(browse->adhoc, false);
    if (browse->domainBrowse && browse->domainBrowse->state != DB_DOMAIN_IDLE)
        db_domain_browse_stop(browse->domainBrowse, false);
    setRunning(browse, false);
}

} // namespace

db_browse_config db_browse_default_config()
{
    db_browse_config config {};
    // The network's interface index stays 0, which networkOf later fills in from an advert.
    config.networkCount = 1;
    config.acceptLocalhost = 1;
    config.resolveTimeout = { DB_RESOLVE_TIMEOUT_SECONDS, 0 };
    config.networkMask = 0xFFFFFFFFu;
    return config;
}

aud_error_t db_browse_new(aud_env* env, aud_domain_handle* handle, unsigned types, db_browse** out)
{
    if (!(types & DB_TYPE_ALL) || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* browse = new (std::nothrow) db_browse;
    if (!browse)
        return AUD_ERR_NOMEMORY;
    browse->env = env;
    browse->handle = handle;
    browse->types = types & DB_TYPE_ALL;
    // The tree is given the address of config, which each start may overwrite, so the browse must
    // stay where it was allocated.
    aud_error_t result = db_browse_network_new(browse->types, &browse->config, &browse->tree);
    if (result == AUD_SUCCESS && handle)
        result = aud_domain_register(handle, domainEvent, browse, &browse->registration);
    if (result == AUD_SUCCESS && !handle) {
        std::uint8_t adhoc[AUD_DOMAIN_ID_SIZE];
        std::memset(adhoc, 0xFF, sizeof adhoc);
        result = switchTo(browse, adhoc);
    }
    if (result != AUD_SUCCESS) {
        // db_browse_delete also takes a half-built browse, whose remaining members are still null.
        db_browse_delete(browse);
        return result;
    }
    *out = browse;
    return AUD_SUCCESS;
}

void db_browse_delete(db_browse* browse)
{
    if (!browse)
        return;
    // Engines go before the tree: deleting the ad-hoc one stops it, and that clears the tree it
    // was given.
    db_adhoc_browse_delete(browse->adhoc);
    db_domain_browse_delete(browse->domainBrowse);
    aud_domain_unregister(browse->registration);
    db_browse_network_delete(browse->tree);
    delete browse;
}

aud_error_t db_browse_start(db_browse* browse, const db_browse_config* config)
{
    if (browse->running)
        return AUD_ERR_INVALIDSTATE;
    // Remembered so that a restart after a domain change repeats the caller's configuration, or
    // the default when none was given.
    browse->configGiven = config != nullptr;
    if (config)
        browse->config = *config;
    return startEngine(browse);
}

void db_browse_set_callbacks(db_browse* browse, void* user, db_node_changed_callback nodeChanged,
    db_browse_sockets_changed_callback socketsChanged, db_browse_changed_callback browseChanged)
{
    browse->user = user;
    browse->nodeChanged = nodeChanged;
    browse->socketsChanged = socketsChanged;
    browse->browseChanged = browseChanged;
    db_browse_network_set_callbacks(browse->tree, user, nodeChanged, nullptr);
    // Without a domain handle the ad-hoc engine was wired at creation, when no callback was set
    // yet.
    if (browse->adhoc)
        wireAdhoc(browse);
}

void db_browse_set_socket_budget(db_browse* browse, std::size_t budget)
{
    // Stored only; the engine gets it at the next start.
    browse->socketBudget = budget;
}

void db_browse_set_subtype(db_browse* browse, const std::uint8_t* subtype)
{
    // The identifier is copied and, like the budget, reaches the engine at the next start.
    browse->hasSubtype = subtype != nullptr;
    std::memset(browse->subtype, 0, sizeof browse->subtype);
    if (subtype)
        std::memcpy(browse->subtype, subtype, sizeof browse->subtype);
}

aud_error_t db_browse_get_sockets(db_browse* browse, aud_socket_set* set, std::size_t* count)
{
    if (browse->env && browse->env->loop)
        return AUD_ERR_NOTSUPPORTED;
    if (!browse->adhoc)
        return AUD_ERR_INVALIDSTATE;
    aud_error_t result = db_adhoc_browse_get_fdset(browse->adhoc, set);
    // The engine adds to the set without emptying it, so the count includes sockets the caller had
    // put in before.
    if (count)
        *count = set->count;
    return result;
}

aud_error_t db_browse_process_sockets(db_browse* browse, const aud_socket_set* readable, aud_utime_t* next)
{
    if (browse->env && browse->env->loop)
        return AUD_ERR_NOTSUPPORTED;
    if (!browse->adhoc)
        return AUD_ERR_INVALIDSTATE;
    // A call with null for readable still times out resolves and starts waiting ones.
    return db_adhoc_browse_process_fdset(browse->adhoc, readable, next);
}

bool db_browse_registration_running(const db_browse* browse)
{
    return !browse->registration || browse->registration->running;
}

int db_browse_domain_state(const db_browse* browse)
{
    return browse->handle ? browse->handle->state : AUD_DOMAIN_STATE_NONE;
}

void db_browse_domain_id(const db_browse* browse, std::uint8_t out[AUD_DOMAIN_ID_SIZE])
{
    if (!browse->handle) {
        std::memset(out, 0xFF, AUD_DOMAIN_ID_SIZE);
        return;
    }
    // This is the id of the last switch, which the handle's own id may already have left behind.
    std::memcpy(out, browse->domainId, AUD_DOMAIN_ID_SIZE);
}

void db_browse_domain_event(db_browse* browse, int event)
{
    if (event == AUD_DOMAIN_EVENT_CONNECTED || event == AUD_DOMAIN_EVENT_DISCONNECTED) {
        if (browse->domainBrowse)
            db_domain_browse_domain_changed(browse->domainBrowse);
        return;
    }
    if (event != AUD_DOMAIN_EVENT_CHANGED)
        return;
    if (!browse->handle || std::memcmp(browse->handle->id, browse->domainId, AUD_DOMAIN_ID_SIZE) == 0)
        return;
    // Told while the old nodes still exist, so a listener can let go of them before the tree is
    // emptied.
    if (browse->browseChanged)
        browse->browseChanged(browse, 0);
    // Read before stopEngines clears it; a browse that was not running gets its new engine but is
    // not started.
    bool wasRunning = browse->running;
    stopEngines(browse);
    aud_error_t result = switchTo(browse, browse->handle->id);
    if (result == AUD_SUCCESS && wasRunning)
        result = startEngine(browse);
    if (result != AUD_SUCCESS)
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: restarting the browse failed: %d\n", __func__, result);
    // Sent after a failed restart too, so each phase 0 is followed by its phase 1.
    if (browse->browseChanged)
        browse->browseChanged(browse, 1);
    if (browse->socketsChanged)
        browse->socketsChanged(browse);
}

} // namespace dante
