#include "dante/stack/control/ConmonClient.h"

#include "dante/stack/control/ConmonChannels.h"
#include "dante/stack/control/ConmonManaged.h"
#include "dante/stack/io/Support.h"
#include "dante/stack/protocol/DomainHandle.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/support/Text.h"
#include "platform/system/Assert.h"

#include <cstring>
#include <new>
#include <strings.h>

namespace dante {
namespace {

const char* conmonErrorName(aud_error_t error)
{
    const char* name = aud_error_name(error);
    return name ? name : "?";
}

conmon_domain_mode modeOf(const aud_env* env)
{
    if (!env->domain)
        return CONMON_DOMAIN_ADHOC;
    static const std::uint8_t kAllZero[AUD_DOMAIN_ID_SIZE] {};
    if (std::memcmp(env->domain->id, kAllZero, AUD_DOMAIN_ID_SIZE) == 0)
        return CONMON_DOMAIN_UNDETERMINED;
    return aud_domain_id_is_managed(env->domain->id) ? CONMON_DOMAIN_MANAGED : CONMON_DOMAIN_ADHOC;
}

bool channelEnabled(const conmon_client* client, std::uint16_t channelType)
{
    return channelType < CONMON_CHANNEL_TYPES && (client->config.channelMask & (1u << channelType));
}

// Recomputes the body size and readiness and tells the client-changed callback.
void reportChange(conmon_client* client, unsigned flags)
{
    client->mode = modeOf(client->env);
    std::size_t body = client->mode == CONMON_DOMAIN_MANAGED ? CONMON_BODY_MAX_MANAGED : CONMON_BODY_MAX;
    if (body != client->maxBodySize) {
        client->maxBodySize = body;
        flags |= CONMON_CHANGE_MAX_BODY_SIZE;
    }
    bool localReady = conmon_client_state(client) == CONMON_CONNECTED;
    if (localReady != client->localReady) {
        client->localReady = localReady;
        flags |= CONMON_CHANGE_LOCAL_READY;
    }
    const aud_domain_handle* handle = client->env->domain;
    bool remoteReady = client->mode == CONMON_DOMAIN_MANAGED ? handle->connectionState == AUD_DOMAIN_CONNECTED
                                                             : localReady;
    if (handle && handle->changing)
        remoteReady = false;
    if (remoteReady != client->remoteReady) {
        client->remoteReady = remoteReady;
        flags |= CONMON_CHANGE_REMOTE_READY;
    }
    if (flags && client->callbacks.changed)
        client->callbacks.changed(client, flags);
}

// A message of a channel socket: handler 0 for the own device's, 1 for another's.
void channelMessage(void* context, conmon_channel* channel, const conmon_header* header, const std::uint8_t* body,
    std::size_t bodySize)
{
    auto* client = static_cast<conmon_client*>(context);
    bool own = client->identityKnown && header->processId == client->identity.processId
        && std::memcmp(header->deviceId, client->identity.deviceId, sizeof header->deviceId) == 0;
    int index = own ? CONMON_HANDLER_LOCAL : CONMON_HANDLER_REMOTE;
    if (conmon_client_handler handler = client->handlers[channel->type][index])
        handler(client, channel->type, index, header, body, bodySize);
}

// Creates the channel sockets of the metering, serial and vendor-broadcast channels that
// the mask enables.
aud_error_t createChannels(conmon_client* client)
{
    const conmon_client_config& config = client->config;
    aud_error_t result = conmon_channels_new(client->env, config.channelMask & CONMON_CHANNEL_MASK_SOCKETS, false,
        &client->channels);
    if (result != AUD_SUCCESS)
        return result;
    if (conmon_channel* metering = conmon_channels_get(client->channels, CONMON_CHANNEL_METERING)) {
        result = conmon_channel_initialise_remote_unicast(metering, config.meteringPort);
        if (result != AUD_SUCCESS && !config.keepGoingWithoutMetering)
            return result;
        conmon_channel_set_read_batch(metering, config.meteringReadBatch);
    }
    if (conmon_channel* serial = conmon_channels_get(client->channels, CONMON_CHANNEL_SERIAL)) {
        result = conmon_channel_initialise_remote_multicast(serial, CONMON_SERIAL_PORT, CONMON_SERIAL_GROUP);
        if (result != AUD_SUCCESS)
            return result;
        conmon_channel_set_read_batch(serial, config.serialReadBatch);
    }
    conmon_channel* vendor = conmon_channels_get(client->channels, CONMON_CHANNEL_VENDOR_BROADCAST);
    if (vendor && aud_address_is_multicast(config.vendorBroadcastAddress)) {
        result = conmon_channel_initialise_remote_multicast(vendor, CONMON_VENDOR_BROADCAST_PORT,
            config.vendorBroadcastAddress);
        if (result != AUD_SUCCESS)
            return result;
        conmon_channel_set_read_batch(vendor, config.vendorBroadcastReadBatch);
    }
    for (conmon_channel* channel : client->channels->slots) {
        if (channel)
            conmon_channel_set_callback(channel, channelMessage, client);
    }
    return AUD_SUCCESS;
}

// Looks up the platform records of the networks and refreshes the channel sockets.
void updateNetworks(conmon_client* client)
{
    static const char* const kName = "conmon_client_update_networks";
    const ccl_networks& networks = client->identity.networks;
    aud_interface interfaces[CONMON_NETWORKS] {};
    std::size_t count = 0;
    for (std::size_t n = 0; n < networks.count; ++n, ++count) {
        if (networks.interfaces[n].index == 0)
            continue;
        aud_error_t result = aud_interface_by_index(client->env, static_cast<int>(networks.interfaces[n].index),
            &interfaces[n]);
        if (result != AUD_SUCCESS) {
            aud_env_log(client->env, AUD_LOGLEVEL_WARNING, "%s: Error initialising interfaces: %s", kName,
                conmonErrorName(result));
            return;
        }
    }
    conmon_channels_set_networks(client->channels, &networks, interfaces, count);
    aud_error_t result = conmon_channels_initialise(client->channels);
    if (result != AUD_SUCCESS)
        aud_env_log(client->env, AUD_LOGLEVEL_WARNING, "%s: Error initialising channel sockets: %s", kName,
            conmonErrorName(result));
    conmon_channels_update_sockets(client->channels);
}

void clearRemoteHandlers(conmon_client* client)
{
    for (std::size_t type = 1; type < CONMON_CHANNEL_TYPES; ++type)
        client->handlers[type][CONMON_HANDLER_REMOTE] = nullptr;
}

ccl_subscription* findSubscription(conmon_subscription_list* list, std::uint16_t channelType, const char* name)
{
    for (std::size_t i = 0; i < list->count; ++i) {
        ccl_subscription& record = list->records[i];
        if (record.channelType == channelType && strcasecmp(record.deviceName, name) == 0)
            return &record;
    }
    return nullptr;
}

bool sameSubscription(const ccl_subscription& a, const ccl_subscription& b)
{
    return std::memcmp(a.deviceId, b.deviceId, sizeof a.deviceId) == 0 && a.processId == b.processId
        && std::memcmp(a.addresses, b.addresses, sizeof a.addresses) == 0 && a.addressValue == b.addressValue
        && a.status == b.status && std::memcmp(a.extraBytes, b.extraBytes, sizeof a.extraBytes) == 0;
}

// Enters a record into the known subscriptions; answers whether it is new or changed
// (NOBUFS: the list is full).
aud_error_t mergeSubscription(conmon_subscription_list* list, const ccl_subscription& record, bool* changed)
{
    *changed = false;
    ccl_subscription* known = findSubscription(list, record.channelType, record.deviceName);
    if (!known) {
        if (list->count == CONMON_SUBSCRIPTIONS_MAX)
            return AUD_ERR_NOBUFS;
        known = &list->records[list->count++];
    } else if (sameSubscription(*known, record)) {
        return AUD_SUCCESS;
    }
    *known = record;
    *changed = true;
    return AUD_SUCCESS;
}

// The records of a Subscribe response or a Subscriptions Changed event that were new or
// changed.
struct SubscriptionChanges {
    std::size_t count = 0;
    ccl_subscription records[CONMON_SUBSCRIPTIONS_MAX];
};

// Merges the records of a Subscribe response or a Subscriptions Changed event into the
// known subscriptions, collecting the changed ones.
aud_error_t mergeSubscriptions(conmon_client* client, const std::uint8_t* message, std::size_t size,
    SubscriptionChanges* changes)
{
    std::uint16_t count = 0;
    bool complete = false;
    aud_error_t result = ccl_subscription_count(message, size, &count, &complete);
    if (result != AUD_SUCCESS)
        return result;
    conmon_subscription_list* list = complete ? &client->subscriptions : &client->channelSubscriptions;
    if (!complete)
        list->count = 0;
    for (std::size_t i = 0; i < count && i < CONMON_SUBSCRIPTIONS_MAX; ++i) {
        ccl_subscription record;
        if (ccl_read_subscription(message, size, i, &record) != AUD_SUCCESS)
            return AUD_ERR_INVALIDDATA;
        if (!complete) {
            list->records[list->count++] = record;
            continue;
        }
        bool recordChanged = false;
        result = mergeSubscription(list, record, &recordChanged);
        if (result != AUD_SUCCESS)
            return result;
        if (recordChanged)
            changes->records[changes->count++] = record;
    }
    return AUD_SUCCESS;
}

void reportSubscriptions(conmon_client* client, const SubscriptionChanges& changes)
{
    if (changes.count && client->callbacks.subscriptionsChanged)
        client->callbacks.subscriptionsChanged(client, changes.count, changes.records);
}

void storeName(char* stored, std::size_t size, const char* name, conmon_client_event_callback callback,
    conmon_client* client)
{
    if (std::strncmp(stored, name, size) == 0)
        return;
    aud_strlcpy(stored, name, size);
    if (callback)
        callback(client);
}

void handleChannelMessage(conmon_client* client, const std::uint8_t* message, std::size_t size)
{
    ccl_channel_message channel;
    if (ccl_read_channel_message(message, size, &channel) != AUD_SUCCESS)
        return;
    if (channel.channelType >= CONMON_CHANNEL_TYPES)
        return;
    bool named = aud_read_le16(message + 6) == CCL_OP_NAMED_CHANNEL_MESSAGE;
    int index = channel.remote ? CONMON_HANDLER_REMOTE : CONMON_HANDLER_LOCAL;
    // A control message of the local server's own kind reaches the own handler, and only
    // when it belongs to the client's kind of network.
    if (!named && channel.channelType == CONMON_CHANNEL_CONTROL) {
        bool modeMatches = (channel.domainMode == 3 && client->mode == CONMON_DOMAIN_MANAGED)
            || (channel.domainMode == 2 && client->mode != CONMON_DOMAIN_MANAGED);
        if (!modeMatches)
            return;
        index = CONMON_HANDLER_LOCAL;
    }
    conmon_client_handler handler = client->handlers[channel.channelType][index];
    if (!handler)
        return;
    client->namedSource = named ? channel.sourceName : nullptr;
    handler(client, channel.channelType, index, &channel.header, channel.body, channel.bodySize);
    client->namedSource = nullptr;
}

void handleLocalEvent(conmon_client* client, const std::uint8_t* message, std::size_t size)
{
    client->inEvent = true;
    switch (aud_read_le16(message + 6)) {
    case CCL_OP_NETWORKS_CHANGED: {
        ccl_networks networks;
        if (ccl_read_networks_changed(message, size, &networks) != AUD_SUCCESS)
            break;
        if (std::memcmp(&networks, &client->identity.networks, sizeof networks) != 0) {
            client->identity.networks = networks;
            updateNetworks(client);
            if (client->callbacks.networksChanged)
                client->callbacks.networksChanged(client);
        }
        break;
    }
    case CCL_OP_DEVICE_NAME_CHANGED: {
        char name[CCL_NAME_SIZE + 1];
        if (ccl_read_name(message, size, name, sizeof name) == AUD_SUCCESS)
            storeName(client->identity.deviceName, sizeof client->identity.deviceName, name,
                client->callbacks.deviceNameChanged, client);
        break;
    }
    case CCL_OP_DNS_DOMAIN_NAME_CHANGED: {
        char name[CCL_DOMAIN_SIZE + 1];
        if (ccl_read_name(message, size, name, sizeof name) == AUD_SUCCESS)
            storeName(client->identity.domainName, sizeof client->identity.domainName, name,
                client->callbacks.dnsDomainNameChanged, client);
        break;
    }
    case CCL_OP_CHANNEL_MESSAGE:
    case CCL_OP_NAMED_CHANNEL_MESSAGE:
        handleChannelMessage(client, message, size);
        break;
    case CCL_OP_SUBSCRIPTIONS_CHANGED: {
        SubscriptionChanges changes;
        mergeSubscriptions(client, message, size, &changes);
        reportSubscriptions(client, changes);
        break;
    }
    }
    client->inEvent = false;
}

conmon_request* findRequest(conmon_client* client, std::uint16_t seqnum)
{
    conmon_client_local* local = client->local;
    if (local->pending.inUse && local->pending.seqnum == seqnum)
        return &local->pending;
    for (std::size_t i = 0; client->requests && i < client->maxRequests; ++i) {
        if (client->requests[i].inUse && client->requests[i].seqnum == seqnum)
            return &client->requests[i];
    }
    return nullptr;
}

// Completes an entry, or only clears the pending slot.
void finishRequest(conmon_client* client, conmon_request* request, aud_error_t error)
{
    if (request == &client->local->pending) {
        client->local->pending = {};
        return;
    }
    conmon_client_complete_request(client, request, error);
}

// Answers whether the connection time-out is to be re-armed.
bool handleLocalResponse(conmon_client* client, const std::uint8_t* message, std::size_t size, conmon_request* request)
{
    static const char* const kName = "conmon_client_process_local_message";
    ccl_header header = ccl_read_header(message);
    std::uint16_t status = header.status & 0x0FFF;
    if (header.opcode != request->opcode) {
        aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: Response seqnum=0x%04x has opcode 0x%04x, expected 0x%04x",
            kName, header.seqnum, header.opcode, request->opcode);
        finishRequest(client, request, AUD_ERR_INVALIDDATA);
        return true;
    }
    switch (header.opcode) {
    case CCL_OP_NULL:
        if (request == &client->local->pending) {
            client->local->pending = {};
            return true;
        }
        break;
    case CCL_OP_CONNECT: {
        bool fellBack = false;
        conmon_client_local_on_connect_response(client->local, message, size, request, &fellBack);
        return !fellBack;
    }
    case CCL_OP_SET_DEVICE_NAME:
        if (status == CCL_RESPONSE)
            ccl_read_name(message, size, client->identity.deviceName, sizeof client->identity.deviceName);
        break;
    case CCL_OP_SUBSCRIBE:
        if (status == CCL_RESPONSE && size > CCL_HEADER_SIZE) {
            // The entry's callback finds the subscription among the known ones.
            SubscriptionChanges changes;
            mergeSubscriptions(client, message, size, &changes);
            finishRequest(client, request, AUD_SUCCESS);
            reportSubscriptions(client, changes);
            return true;
        }
        break;
    case CCL_OP_ENABLE_TX_METERING:
        if (status == CCL_RESPONSE)
            client->legacyMetering = true;
        break;
    }
    finishRequest(client, request, ccl_status_to_error(status));
    return true;
}

// A change of domain begins: the managed path's work ends, and an ad-hoc client has the
// local server forget the remote registrations and subscriptions.
void domainChanging(conmon_client* client)
{
    reportChange(client, CONMON_CHANGE_DOMAIN_CHANGING);
    if (client->managed)
        conmon_managed_cancel_all(client->managed);
    if (client->mode == CONMON_DOMAIN_ADHOC && conmon_client_state(client) == CONMON_CONNECTED) {
        ccl_build_header_only(client->tx, client->config.protocolVersion, 0, CCL_OP_CLEAR_REMOTE);
        aud_error_t result = conmon_client_local_send_message(client->local, false);
        if (result != AUD_SUCCESS)
            aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: error sending CLEAR_REMOTE message: %s",
                "conmon_client_domain_changing", conmonErrorName(result));
    }
    clearRemoteHandlers(client);
    client->subscriptions.count = 0;
    reportChange(client, 0);
}

void domainChanged(conmon_client* client)
{
    client->mode = modeOf(client->env);
    if (client->managed)
        conmon_managed_announce(client->managed);
    bool adhoc = client->mode == CONMON_DOMAIN_ADHOC;
    for (std::uint16_t type : { CONMON_CHANNEL_SERIAL, CONMON_CHANNEL_VENDOR_BROADCAST })
        conmon_channels_set_accept(client->channels, type, adhoc);
    reportChange(client, CONMON_CHANGE_DOMAIN_CHANGED);
}

void managerConnectionChanged(conmon_client* client)
{
    bool connected = client->env->domain->connectionState == AUD_DOMAIN_CONNECTED;
    if (connected && client->managed) {
        conmon_managed_restart_lookups(client->managed);
    } else if (!connected && client->mode == CONMON_DOMAIN_MANAGED) {
        if (client->managed)
            conmon_managed_drop_lookups(client->managed);
        clearRemoteHandlers(client);
    }
    reportChange(client, CONMON_CHANGE_DDM_CONNECTION);
}

void domainEvent(void* user, int event)
{
    auto* client = static_cast<conmon_client*>(user);
    switch (event) {
    case AUD_DOMAIN_EVENT_CHANGING:
        domainChanging(client);
        break;
    case AUD_DOMAIN_EVENT_CHANGED:
        domainChanged(client);
        break;
    case AUD_DOMAIN_EVENT_CONNECTED:
    case AUD_DOMAIN_EVENT_DISCONNECTED:
        managerConnectionChanged(client);
        break;
    }
}

// The domain handle's state by which control messages and registrations are routed.
int domainState(const conmon_client* client)
{
    return client->env->domain ? client->env->domain->state : AUD_DOMAIN_STATE_NONE;
}

} // namespace

void conmon_client_config_init(conmon_client_config* config, const char* name)
{
    QM_ASSERT(config, "a config to fill");
    *config = {};
    aud_strlcpy(config->name, name ? name : "", sizeof config->name);
    aud_sockaddr_from_text(&config->server, AUD_AF_INET, "127.0.0.1", CONMON_SERVER_PORT);
    config->protocolVersion = CCL_VERSION_DEFAULT;
    config->channelMask = CONMON_CHANNEL_MASK_DEFAULT;
}

aud_error_t conmon_client_new(aud_env* env, const conmon_client_config* config, conmon_client** out)
{
    if (!env || !config || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* client = new (std::nothrow) conmon_client {};
    if (!client)
        return AUD_ERR_NOMEMORY;
    client->env = env;
    client->config = *config;
    client->maxRequests = CONMON_REQUESTS_DEFAULT;
    aud_error_t result = AUD_SUCCESS;
    if (env->domain) {
        result = aud_domain_register(env->domain, domainEvent, client, &client->domainRegistration);
        if (result != AUD_SUCCESS) {
            conmon_client_delete(client);
            return result;
        }
        if (config->domainSettingGiven)
            env->domain->clientSetting = config->domainSetting;
    }
    result = conmon_client_local_new(client, &client->local);
    if (result == AUD_SUCCESS && env->loop)
        result = conmon_managed_new(client, &client->managed);
    if (result != AUD_SUCCESS) {
        conmon_client_delete(client);
        return result;
    }
    client->mode = modeOf(env);
    client->maxBodySize = client->mode == CONMON_DOMAIN_MANAGED ? CONMON_BODY_MAX_MANAGED : CONMON_BODY_MAX;
    result = createChannels(client);
    if (result != AUD_SUCCESS) {
        conmon_client_delete(client);
        return result;
    }
    if (client->domainRegistration)
        aud_domain_registration_set_running(client->domainRegistration, true);
    *out = client;
    return AUD_SUCCESS;
}

void conmon_client_delete(conmon_client* client)
{
    if (!client)
        return;
    if (client->local) {
        conmon_client_local_disconnect(client->local);
        conmon_client_local_delete(client->local);
    }
    conmon_managed_delete(client->managed);
    conmon_channels_delete(client->channels);
    delete[] client->requests;
    aud_domain_unregister(client->domainRegistration);
    delete client;
}

aud_error_t conmon_client_connect(conmon_client* client, conmon_request_callback callback)
{
    return conmon_client_local_connect(client->local, callback);
}

aud_error_t conmon_client_disconnect(conmon_client* client)
{
    return conmon_client_local_disconnect(client->local);
}

aud_error_t conmon_client_pre_connect(conmon_client* client)
{
    if (!client->requests) {
        client->requests = new (std::nothrow) conmon_request[client->maxRequests] {};
        if (!client->requests)
            return AUD_ERR_NOMEMORY;
    }
    if (client->config.server.sin_addr == 0) {
        aud_error_t result = aud_host_lookup("127.0.0.1", "8900", &client->config.server);
        if (result != AUD_SUCCESS) {
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: Unknown address %s port %s",
                "conmon_client_pre_connect", "127.0.0.1", "8900");
            return result;
        }
    }
    if (aud_sockaddr_port(&client->config.server) == 0)
        aud_sockaddr_from_address(&client->config.server, client->config.server.sin_addr, CONMON_SERVER_PORT);
    return AUD_SUCCESS;
}

aud_error_t conmon_client_set_max_requests(conmon_client* client, std::size_t count)
{
    if (client->requests)
        return AUD_ERR_INVALIDSTATE;
    if (count == 0)
        return AUD_ERR_INVALIDPARAMETER;
    client->maxRequests = count;
    return AUD_SUCCESS;
}

aud_error_t conmon_client_register_monitoring_messages(conmon_client* client, conmon_request_callback callback,
    conmon_request** id, std::uint16_t channelType, int index, conmon_client_handler handler)
{
    static const char* const kName = "conmon_client_register_monitoring_messages";
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: starting", kName);
    if (!channelEnabled(client, channelType)) {
        aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: not initialised", kName);
        return AUD_ERR_NOTINITIALISED;
    }
    QM_ASSERT(index == CONMON_HANDLER_LOCAL || index == CONMON_HANDLER_REMOTE, "a handler index");
    bool managed = client->mode == CONMON_DOMAIN_MANAGED;
    bool adhoc = client->mode == CONMON_DOMAIN_ADHOC;
    if (index == CONMON_HANDLER_REMOTE && client->mode == CONMON_DOMAIN_UNDETERMINED)
        return AUD_ERR_INVALIDSTATE;
    if (domainState(client) == AUD_DOMAIN_STATE_REMOTE_ONLY || (managed && index == CONMON_HANDLER_LOCAL)
        || (managed && channelType == CONMON_CHANNEL_LOCAL))
        return AUD_ERR_INVALIDSTATE;
    client->handlers[channelType][index] = handler;
    bool local = index == CONMON_HANDLER_LOCAL || adhoc;
    if (local && (channelType == CONMON_CHANNEL_SERIAL || channelType == CONMON_CHANNEL_VENDOR_BROADCAST)) {
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: finished", kName);
        return AUD_SUCCESS;
    }
    std::uint16_t port = channelType == CONMON_CHANNEL_METERING && handler ? client->config.meteringPort : 0;
    if (!local) {
        aud_error_t result = client->managed
            ? conmon_managed_register(client->managed, callback, id, channelType, index, handler == nullptr, port)
            : AUD_ERR_NOTSUPPORTED;
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: finished", kName);
        return result;
    }
    ccl_build_register(client->tx, client->config.protocolVersion, 0, handler == nullptr, channelType,
        index == CONMON_HANDLER_REMOTE, port);
    aud_error_t result = conmon_client_local_send_request(client->local, callback, id);
    if (result != AUD_SUCCESS)
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: error sending message: %s",
            "conmon_client_adhoc_register_monitoring_messages", conmonErrorName(result));
    aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: finished", kName);
    return result;
}

namespace {

aud_error_t sendSubscription(conmon_client* client, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, const char* deviceName, bool unsubscribe)
{
    if (!channelEnabled(client, channelType)) {
        aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: not initialised", "conmon_client_subscribe");
        return AUD_ERR_NOTINITIALISED;
    }
    if (!deviceName)
        return AUD_ERR_INVALIDPARAMETER;
    if (client->mode == CONMON_DOMAIN_UNDETERMINED)
        return AUD_ERR_INVALIDSTATE;
    std::uint16_t port = !unsubscribe && channelType == CONMON_CHANNEL_METERING ? client->config.meteringPort : 0;
    if (client->mode == CONMON_DOMAIN_MANAGED)
        return client->managed
            ? conmon_managed_subscribe(client->managed, callback, id, channelType, deviceName, unsubscribe, port)
            : AUD_ERR_NOTSUPPORTED;
    if (!ccl_build_subscribe(client->tx, client->config.protocolVersion, 0, unsubscribe, channelType, port,
            deviceName))
        return AUD_ERR_INVALIDPARAMETER;
    aud_error_t result = conmon_client_local_send_request(client->local, callback, id);
    if (result != AUD_SUCCESS)
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: error sending message: %s", "conmon_client_adhoc_subscribe",
            conmonErrorName(result));
    return result;
}

} // namespace

aud_error_t conmon_client_subscribe(conmon_client* client, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, const char* deviceName)
{
    return sendSubscription(client, callback, id, channelType, deviceName, false);
}

aud_error_t conmon_client_unsubscribe(conmon_client* client, conmon_request_callback callback, conmon_request** id,
    std::uint16_t channelType, const char* deviceName)
{
    aud_error_t result = sendSubscription(client, callback, id, channelType, deviceName, true);
    if (result != AUD_SUCCESS)
        return result;
    conmon_subscription_list& list = client->subscriptions;
    if (ccl_subscription* record = findSubscription(&list, channelType, deviceName)) {
        *record = list.records[list.count - 1];
        --list.count;
    }
    return AUD_SUCCESS;
}

aud_error_t conmon_client_send_control_message(conmon_client* client, conmon_request_callback callback,
    conmon_request** id, const char* target, std::uint16_t messageClass, const std::uint8_t vendorId[8],
    const std::uint8_t* body, std::size_t bodySize, const ccl_timeout* timeout)
{
    static const char* const kName = "conmon_client_send_control_message";
    if (client->mode == CONMON_DOMAIN_UNDETERMINED)
        return AUD_ERR_INVALIDSTATE;
    if (bodySize > client->maxBodySize)
        return AUD_ERR_TRUNCATED;
    if (vendorId && std::memcmp(vendorId, CONMON_VENDOR_DANTEKIT, sizeof CONMON_VENDOR_DANTEKIT) == 0
        && bodySize < CONMON_VENDOR_BODY_MIN) {
        aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: message (body) size too small %u\n", kName,
            static_cast<unsigned>(bodySize));
        return AUD_ERR_MSGSIZE;
    }
    bool self = !target || !*target || strcasecmp(target, client->identity.deviceName) == 0;
    bool managed = client->mode == CONMON_DOMAIN_MANAGED;
    int state = domainState(client);
    if (state != AUD_DOMAIN_STATE_ENROLLED && state != AUD_DOMAIN_STATE_REMOTE_ONLY
        && state != AUD_DOMAIN_STATE_NONE)
        return AUD_ERR_INVALIDSTATE;
    if (state == AUD_DOMAIN_STATE_REMOTE_ONLY && managed && self)
        return AUD_ERR_INVALIDSTATE;
    if (state != AUD_DOMAIN_STATE_NONE && managed && !self)
        return client->managed ? conmon_managed_send_control(client->managed, callback, id, target, messageClass,
                   vendorId, body, bodySize, timeout)
                               : AUD_ERR_NOTSUPPORTED;
    std::size_t size = 0;
    aud_error_t result = ccl_build_send_message(client->tx, client->config.protocolVersion, 0,
        CONMON_CHANNEL_CONTROL, timeout, self ? nullptr : target, messageClass, vendorId, body, bodySize, &size);
    if (result != AUD_SUCCESS)
        return result;
    result = conmon_client_local_send_request(client->local, callback, id);
    if (result != AUD_SUCCESS)
        aud_env_log(client->env, AUD_LOGLEVEL_DEBUG, "%s: error sending message: %s",
            "conmon_client_adhoc_send_control_message", conmonErrorName(result));
    return result;
}

const char* conmon_client_device_name_for_source(const conmon_client* client, const std::uint8_t deviceId[8],
    std::uint16_t processId)
{
    if (client->namedSource)
        return client->namedSource;
    if (client->identityKnown && std::memcmp(client->identity.deviceId, deviceId, 8) == 0
        && client->identity.processId == processId)
        return client->identity.deviceName;
    for (std::size_t i = 0; i < client->subscriptions.count; ++i) {
        const ccl_subscription& record = client->subscriptions.records[i];
        if (std::memcmp(record.deviceId, deviceId, 8) == 0 && record.processId == processId)
            return record.deviceName;
    }
    return nullptr;
}

aud_error_t conmon_client_process_domain_message(conmon_client* client, const conmon_ddm_message* message)
{
    if (!client->managed)
        return AUD_ERR_NOTSUPPORTED;
    return conmon_managed_handle_message(client->managed, message);
}

void conmon_client_domain_lookup_done(conmon_client* client, std::uint32_t lookupId, bool found, int failure,
    const std::uint8_t deviceId[8], std::uint16_t processId)
{
    if (client->managed)
        conmon_managed_lookup_done(client->managed, lookupId, found, failure, deviceId, processId);
}

void conmon_client_store_subscription(conmon_client* client, const ccl_subscription* record)
{
    bool changed = false;
    if (mergeSubscription(&client->subscriptions, *record, &changed) == AUD_SUCCESS && changed
        && client->callbacks.subscriptionsChanged)
        client->callbacks.subscriptionsChanged(client, 1, record);
}

conmon_request* conmon_client_take_request(conmon_client* client)
{
    for (std::size_t step = 1; client->requests && step <= client->maxRequests; ++step) {
        std::size_t i = (client->lastRequest + step) % client->maxRequests;
        if (!client->requests[i].inUse) {
            client->lastRequest = i;
            return &client->requests[i];
        }
    }
    return nullptr;
}

void conmon_client_complete_request(conmon_client* client, conmon_request* request, aud_error_t error)
{
    conmon_request done = *request;
    *request = {};
    if (done.callback)
        done.callback(client, &done, error);
}

aud_error_t conmon_client_process_sockets(conmon_client* client)
{
    if (client->env->loop)
        return AUD_ERR_NOTSUPPORTED;
    return conmon_client_process_sockets_inner(client, nullptr);
}

aud_error_t conmon_client_process_sockets_inner(conmon_client* client, aud_utime_t* timeout)
{
    static const char* const kName = "conmon_client_process_sockets_inner";
    std::size_t size = sizeof client->rx;
    aud_error_t result = conmon_client_local_receive(client->local, client->rx, &size);
    if (result == AUD_ERR_INTERRUPTED)
        return result;
    if (result == AUD_SUCCESS && size > 0) {
        conmon_client_process_local_message(client, client->rx, size);
    } else if (result != AUD_SUCCESS && result != AUD_ERR_TRYAGAIN) {
        bool handled = conmon_client_local_on_socket_error(client->local, result);
        if (!handled)
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: Error reading local socket: %s", kName,
                conmonErrorName(result));
    }
    if (!client->env->loop) {
        result = conmon_channels_process(client->channels);
        if (result != AUD_SUCCESS)
            aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: Error processing channels: %s", kName,
                conmonErrorName(result));
        conmon_client_local_process_actions(client->local);
    }
    if (timeout)
        conmon_client_local_next_timeout(client->local, timeout);
    return AUD_SUCCESS;
}

aud_error_t conmon_client_process_local_message(conmon_client* client, const std::uint8_t* message,
    std::size_t size)
{
    static const char* const kName = "conmon_client_process_local_message";
    std::uint16_t invalid = ccl_validate(message, size);
    if (invalid != CCL_REQUEST) {
        const char* name = ccl_status_name(invalid);
        aud_env_log(client->env, AUD_LOGLEVEL_ERROR, "%s: Error validating: %s!", kName, name ? name : "?");
        return AUD_ERR_INVALIDDATA;
    }
    ccl_header header = ccl_read_header(message);
    if ((header.status & 0x0FFF) == CCL_EVENT) {
        // An event shows the server alive as an answer does.
        conmon_client_local_update_connection_timeout(client->local);
        handleLocalEvent(client, message, size);
        return AUD_SUCCESS;
    }
    conmon_request* request = findRequest(client, header.seqnum);
    bool rearm = true;
    if (!request)
        aud_env_log(client->env, AUD_LOGLEVEL_INFO, "%s: Unhandled response seqnum=0x%04x opcode=0x%04x", kName,
            header.seqnum, header.opcode);
    else
        rearm = handleLocalResponse(client, message, size, request);
    if (rearm)
        conmon_client_local_update_connection_timeout(client->local);
    return AUD_SUCCESS;
}

void conmon_client_local_connection_changed(conmon_client* client)
{
    if (!client->connectionNotified && client->callbacks.connection)
        client->callbacks.connection(client, AUD_SUCCESS);
    client->connectionNotified = true;
    reportChange(client, CONMON_CHANGE_LOCAL_CONNECTION);
}

void conmon_client_sockets_changed(conmon_client* client)
{
    if (client->callbacks.socketsChanged)
        client->callbacks.socketsChanged(client);
}

void conmon_client_set_ipc_connect_response_data(conmon_client* client, const ccl_connect_response* response)
{
    client->identity = *response;
    client->identityKnown = true;
    conmon_channels_set_identity(client->channels, response->deviceId, response->processId);
    updateNetworks(client);
}

void conmon_client_drop_connection_state(conmon_client* client)
{
    if (client->mode != CONMON_DOMAIN_MANAGED) {
        clearRemoteHandlers(client);
        client->subscriptions.count = 0;
    }
    if (client->channels)
        conmon_channels_close_tx(client->channels);
    for (std::size_t i = 0; client->requests && i < client->maxRequests; ++i) {
        if (client->requests[i].kind == CONMON_REQUEST_LOCAL)
            client->requests[i] = {};
    }
    for (auto& pair : client->handlers)
        pair[CONMON_HANDLER_LOCAL] = nullptr;
    client->identity = {};
    client->identityKnown = false;
}

conmon_client_local_state conmon_client_state(const conmon_client* client)
{
    return client->local->state;
}

const ccl_connect_response* conmon_client_identity(const conmon_client* client)
{
    return conmon_client_state(client) == CONMON_CONNECTED && client->identityKnown ? &client->identity : nullptr;
}

} // namespace dante
