/*
 * Fills a browse tree from a domain's device subscription instead of from local adverts. A browse
 * is idle, waiting for the domain to become ready, or subscribed; start, stop and domain changes
 * move it between these. Requests sent with tracking stay in a list, and an incoming message finds
 * its request by id and runs the update callback stored there, which applies the devices to the
 * tree as network 0. The caller must pass on domain changes and messages, since nothing here polls
 * for them.
 */
#include "dante/stack/browse/DomainBrowse.h"

#include "dante/stack/io/Logging.h"
#include "dante/stack/protocol/TxtRecord.h"

#include <cstring>
#include <new>

namespace dante {

namespace {

// The helpers below log under the name of the public function that runs them.
constexpr const char* kUpdateFunction = "db_domain_browse_device_updated";
constexpr const char* kMediaService = "_netaudio-arc._udp";
constexpr const char* kConmonService = "_netaudio-cmc._udp";
constexpr const char* kViaService = "_netaudio-via._tcp";

db_domain_pending* pendingOf(aud_list_node* node)
{
    return static_cast<db_domain_pending*>(node->element);
}

db_domain_pending* findRequest(db_domain_browse* browse, std::uint32_t id)
{
    for (aud_list_node* node = browse->requests.head; node; node = node->next) {
        if (pendingOf(node)->id == id)
            return pendingOf(node);
    }
    return nullptr;
}

// Does not call the done callback; a caller that needs it must copy the pointer before the request
// is freed.
void forgetRequest(db_domain_pending* request)
{
    aud_list_remove(&request->link);
    delete request;
}

// Zero is skipped when the counter wraps, so a tracked request never carries the number 0.
std::uint16_t nextNumber(db_domain_browse* browse)
{
    if (++browse->number == 0)
        browse->number = 1;
    return browse->number;
}

aud_error_t send(db_domain_browse* browse, const aud_domain_request& request)
{
    if (!browse->handle->send)
        return AUD_ERR_NOTCONN;
    return browse->handle->send(browse->handle->channelContext, &request);
}

// Sends a request and keeps it until it is answered or cancelled.
aud_error_t sendTracked(db_domain_browse* browse, aud_domain_request* request, db_domain_update_callback update,
    db_domain_done_callback done, std::uint32_t* id)
{
    // The record is allocated before sending, so running out of memory cannot leave a sent request
    // whose answer nobody could match.
    auto* pending = new (std::nothrow) db_domain_pending {};
    if (!pending)
        return AUD_ERR_NOMEMORY;
    // The session fills the upper 16 bits and the raised counter goes below it: session 3 with a
    // counter going from 6 to 7 gives 0x00030007.
    request->id = std::uint32_t(browse->handle->session) << 16 | ++browse->counter;
    request->number = nextNumber(browse);
    aud_error_t result = send(browse, *request);
    // A request that was not sent leaves no record behind, but its id and number are used up.
    if (result != AUD_SUCCESS) {
        delete pending;
        return result;
    }
    *pending = { request->id, request->number, request->type, update, done, {} };
    // Set after the assignment above, which resets the link, and before the node enters the list,
    // where pendingOf relies on it.
    pending->link.element = pending;
    aud_list_push_back(&browse->requests, &pending->link);
    *id = request->id;
    return AUD_SUCCESS;
}

const db_domain_service* findService(const db_domain_device& device, const char* type)
{
    // The loop is bounded by the array size as well as by the count, so a count larger than the
    // array cannot lead past its end. The first matching entry wins.
    for (std::size_t i = 0; i < device.serviceCount && i < DB_DOMAIN_MAX_SERVICES; ++i) {
        if (device.services[i].type && std::strcmp(device.services[i].type, type) == 0)
            return &device.services[i];
    }
    return nullptr;
}

void updateMedia(db_domain_browse* browse, const db_domain_device& device, const db_domain_service& service)
{
    // A service listed without TXT data means that this part is gone. The result of the removal is
    // ignored, as the tree may not hold the device at all.
    if (!service.txtLength || !service.txt) {
        db_browse_network_remove_presence(browse->tree, 0, device.name, DB_TYPE_MEDIA_DEVICE);
        return;
    }
    db_txt_arcp txt {};
    if (db_txt_parse_arcp(service.txt, service.txtLength, &txt) != AUD_SUCCESS)
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error parsing txt_record for media device \"%s\"\n",
            kUpdateFunction, device.name);
    if (db_browse_network_update_media(browse->tree, 0, device.name, device.host, 0, &txt) != AUD_SUCCESS)
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error adding media device \"%s\" to tree\n", kUpdateFunction,
            device.name);
}

void updateConmon(db_domain_browse* browse, const db_domain_device& device, const db_domain_service& service)
{
    // As for media, a missing TXT record withdraws only the conmon part and leaves the device's
    // other parts in place.
    if (!service.txtLength || !service.txt) {
        db_browse_network_remove_presence(browse->tree, 0, device.name, DB_TYPE_CONMON_DEVICE);
        return;
    }
    db_txt_cmcp txt {};
    // A record that does not parse leaves the part as it was, neither updated nor removed.
    if (db_txt_parse_cmcp(service.txt, service.txtLength, &txt) != AUD_SUCCESS) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error parsing txt_record for conmon device \"%s\"\n",
            kUpdateFunction, device.name);
        return;
    }
    if (db_browse_network_update_conmon(browse->tree, 0, device.name, device.host, 0, &txt) != AUD_SUCCESS)
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error adding conmon device \"%s\" to tree\n",
            kUpdateFunction, device.name);
}

void updateVia(db_domain_browse* browse, const db_domain_device& device, const db_domain_service& service)
{
    if (!service.txtLength || !service.txt) {
        db_browse_network_remove_presence(browse->tree, 0, device.name, DB_TYPE_VIA_DEVICE);
        return;
    }
    db_txt_via txt {};
    if (parse_via_txt_record(browse->env, service.txt, service.txtLength, device.name, &txt) != AUD_SUCCESS) {
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error parsing txt_record for via device \"%s\"\n",
            kUpdateFunction, device.name);
        return;
    }
    // A service without a port is stored with port 0, so a port that appears later counts as a
    // change and is reported.
    std::uint16_t port = service.hasPort ? service.port : 0;
    if (db_browse_network_update_via(browse->tree, 0, device.name, device.host, port, &txt) != AUD_SUCCESS)
        aud_env_log(browse->env, AUD_LOGLEVEL_ERROR, "%s: Error adding via device \"%s\" to tree\n", kUpdateFunction,
            device.name);
}

void updateDevice(db_domain_browse* browse, const db_domain_device& device)
{
    // This test comes before the one for an empty host, so a device that has gone can be removed
    // even if the message gives no host for it. Its channels, if it has any, keep it in the tree.
    if (!device.present && !device.serviceCount) {
        db_browse_network_remove_all_presence(browse->tree, 0, device.name);
        return;
    }
    if (!device.name[0] || !device.host[0])
        return;
    // Only services named in the message are applied. A service that is not listed leaves its part
    // unchanged, unlike one listed with an empty TXT record, and types outside the browse's mask
    // are skipped.
    const db_domain_service* service = nullptr;
    if ((browse->types & DB_TYPE_MEDIA_DEVICE) && (service = findService(device, kMediaService)))
        updateMedia(browse, device, *service);
    if ((browse->types & DB_TYPE_CONMON_DEVICE) && (service = findService(device, kConmonService)))
        updateConmon(browse, device, *service);
    if ((browse->types & DB_TYPE_VIA_DEVICE) && (service = findService(device, kViaService)))
        updateVia(browse, device, *service);
}

aud_error_t subscriptionUpdate(db_domain_browse* browse, const db_domain_message* message)
{
    return db_domain_browse_device_updated(browse, message->devices, message->deviceCount);
}

void subscriptionDone(db_domain_browse* browse, int code)
{
    browse->subscription = 0;
    // When the other side ends the subscription, the browse goes back to waiting, so the next
    // domain change that finds the domain ready subscribes again. After a cancellation the state
    // is left to the function that cancelled.
    if (code == DB_DOMAIN_DONE_ENDED && browse->state == DB_DOMAIN_SUBSCRIBED)
        browse->state = DB_DOMAIN_WAITING;
}

aud_error_t subscribe(db_domain_browse* browse)
{
    aud_domain_request request {};
    request.type = DB_DOMAIN_DEVICE_SUBSCRIBE;
    std::memcpy(request.domainId, browse->handle->id, AUD_DOMAIN_ID_SIZE);
    request.hasFilter = browse->hasFilter;
    std::memcpy(request.filter, browse->filter, sizeof request.filter);
    // The filter and the extended flag are read at this moment, so later changes to them take
    // effect with the next subscription.
    request.flags = browse->handle->extendedDevices ? DB_DOMAIN_FLAG_EXTENDED : 0;
    std::uint32_t id = 0;
    aud_error_t result = sendTracked(browse, &request, subscriptionUpdate, subscriptionDone, &id);
    // On failure the tree and the waiting state stay as they are, and a later domain change can
    // try again.
    if (result != AUD_SUCCESS)
        return result;
    // Devices of an earlier subscription are dropped without reports, and only once the new
    // request has gone out. Those the domain names again are created afresh and reported as added.
    db_browse_network_clear(browse->tree, false);
    browse->state = DB_DOMAIN_SUBSCRIBED;
    browse->subscription = id;
    return AUD_SUCCESS;
}

void cancelSubscription(db_domain_browse* browse)
{
    // Without a tracked subscription there is nothing to cancel, which is the normal case when
    // stopping a browse that is still waiting.
    db_domain_pending* pending = findRequest(browse, browse->subscription);
    if (!pending)
        return;
    aud_domain_request request {};
    request.type = DB_DOMAIN_DEVICE_UNSUBSCRIBE;
    // The unsubscribe request reuses the subscription's id but takes a new number. It is not
    // tracked, so no answer to it is awaited.
    request.id = pending->id;
    request.number = nextNumber(browse);
    request.subscription = pending->id;
    // The result is ignored because the local record goes either way, for instance when the domain
    // is already unreachable.
    send(browse, request);
    // Copied out first, since forgetRequest frees the record that holds it.
    db_domain_done_callback done = pending->done;
    forgetRequest(pending);
    if (done)
        done(browse, DB_DOMAIN_DONE_CANCELLED);
}

void acknowledge(db_domain_browse* browse, const db_domain_message* message, std::uint16_t status)
{
    aud_domain_request response {};
    response.type = message->type;
    response.response = true;
    // The response repeats the type and id of the message it answers, so the sender can match
    // them.
    response.id = message->requestId;
    response.status = status;
    send(browse, response);
}

} // namespace

aud_error_t db_domain_browse_new(aud_env* env, aud_domain_handle* handle, unsigned types, db_browse_network* tree,
    db_domain_browse** out)
{
    if (!handle || !tree || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* browse = new (std::nothrow) db_domain_browse;
    if (!browse)
        return AUD_ERR_NOMEMORY;
    browse->env = env;
    // The handle and the tree are borrowed: they are not freed with the browse, and both must
    // outlive it because deleting a running browse still uses them.
    browse->handle = handle;
    browse->types = types;
    browse->tree = tree;
    *out = browse;
    return AUD_SUCCESS;
}

void db_domain_browse_delete(db_domain_browse* browse)
{
    if (!browse)
        return;
    if (browse->state != DB_DOMAIN_IDLE)
        db_domain_browse_stop(browse, false);
    // Requests left over are dropped without calling their done callbacks.
    while (aud_list_node* node = browse->requests.head)
        forgetRequest(pendingOf(node));
    delete browse;
}

void db_domain_browse_set_filter(db_domain_browse* browse, const std::uint8_t* filter)
{
    browse->hasFilter = filter != nullptr;
    // The filter bytes are copied, so the caller's buffer may go after the call. Null switches
    // filtering off and leaves zeros.
    std::memset(browse->filter, 0, sizeof browse->filter);
    if (filter)
        std::memcpy(browse->filter, filter, sizeof browse->filter);
}

aud_error_t db_domain_browse_start(db_domain_browse* browse, const db_browse_config* config)
{
    if (browse->state != DB_DOMAIN_IDLE)
        return AUD_ERR_INVALIDSTATE;
    if (config)
        browse->config = *config;
    // Waiting is entered before readiness is checked. If the domain is not ready, the start still
    // succeeds and db_domain_browse_domain_changed subscribes later.
    browse->state = DB_DOMAIN_WAITING;
    if (!aud_domain_is_ready(browse->handle))
        return AUD_SUCCESS;
    return subscribe(browse);
}

aud_error_t db_domain_browse_stop(db_domain_browse* browse, bool notify)
{
    if (browse->state == DB_DOMAIN_IDLE)
        return AUD_ERR_INVALIDSTATE;
    // The tree is emptied here, with reports if asked, because cancelling the subscription does
    // not touch it.
    db_browse_network_clear(browse->tree, notify);
    cancelSubscription(browse);
    browse->state = DB_DOMAIN_IDLE;
    return AUD_SUCCESS;
}

aud_error_t db_domain_browse_domain_changed(db_domain_browse* browse)
{
    bool ready = aud_domain_is_ready(browse->handle);
    if (browse->state == DB_DOMAIN_WAITING && ready)
        return subscribe(browse);
    if (browse->state == DB_DOMAIN_SUBSCRIBED && !ready) {
        // The devices stay in the tree while the domain is away; they go when a new subscription
        // is sent or the browse stops.
        cancelSubscription(browse);
        browse->state = DB_DOMAIN_WAITING;
    }
    return AUD_SUCCESS;
}

aud_error_t db_domain_browse_handle_message(db_domain_browse* browse, const db_domain_message* message)
{
    if (!message)
        return AUD_ERR_INVALIDPARAMETER;
    db_domain_pending* pending = findRequest(browse, message->requestId);
    if (message->type == DB_DOMAIN_DEVICE_SUBSCRIBE) {
        if (!pending)
            return AUD_ERR_NOTFOUND;
        // A non-zero status ends the subscription: the request is forgotten first, so the done
        // callback already finds it gone. Replies of this type are not acknowledged, unlike device
        // updates.
        if (message->hasStatus && message->status != 0) {
            db_domain_done_callback done = pending->done;
            forgetRequest(pending);
            if (done)
                done(browse, DB_DOMAIN_DONE_ENDED);
            return AUD_SUCCESS;
        }
        return pending->update ? pending->update(browse, message) : AUD_SUCCESS;
    }
    if (message->type != DB_DOMAIN_DEVICE_UPDATE) {
        acknowledge(browse, message, DB_DOMAIN_STATUS_UNSUPPORTED);
        return AUD_ERR_NOTSUPPORTED;
    }
    // An update for an unknown request, or one that counts devices but brings none, is answered
    // with a status and changes nothing in the tree.
    if (!pending || !pending->update || (message->deviceCount && !message->devices)) {
        acknowledge(browse, message, DB_DOMAIN_STATUS_UNKNOWN_REQUEST);
        return AUD_ERR_INVALIDDATA;
    }
    // The update runs before the acknowledgement so that the status can carry its outcome.
    aud_error_t result = pending->update(browse, message);
    acknowledge(browse, message, result == AUD_SUCCESS ? DB_DOMAIN_STATUS_OK : DB_DOMAIN_STATUS_FAILED);
    return result;
}

aud_error_t db_domain_browse_device_updated(db_domain_browse* browse, const db_domain_device* devices,
    std::size_t count)
{
    if (count && !devices)
        return AUD_ERR_INVALIDPARAMETER;
    // The flag is cleared once per batch, so a message that changes three devices causes a node
    // report for each but a single treeChanged call, after the last one. A batch without any
    // change causes none.
    browse->tree->changed = false;
    for (std::size_t i = 0; i < count; ++i)
        updateDevice(browse, devices[i]);
    if (browse->tree->changed && browse->tree->treeChanged)
        browse->tree->treeChanged(browse->tree->user);
    return AUD_SUCCESS;
}

} // namespace dante
