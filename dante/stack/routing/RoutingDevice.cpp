#include "dante/stack/routing/RoutingDevice.h"

#include "dante/stack/protocol/ArcpMessage.h"
#include "dante/stack/protocol/DomainHandle.h"
#include "dante/stack/support/Bytes.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"
#include "dante/stack/io/Loop.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/support/Text.h"
#include "dante/stack/protocol/TxtRecord.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>

namespace dante {

namespace {

constexpr const char* kStateNames[] = { "UNKNOWN", "ERROR", "RESOLVING", "RESOLVED", "QUERYING", "ACTIVE" };

std::size_t fillAddresses(const dr_device* device, aud_sockaddr_in* out)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < device->addressCount; ++i) {
        if (device->addresses[i].valid)
            out[count++] = device->addresses[i].address;
    }
    return count;
}

aud_error_t takeExplicitAddresses(dr_device* device, const dr_device_config* config)
{
    for (std::size_t i = 0; i < DR_DEVICE_MAX_ADDRESSES; ++i) {
        const dr_device_address& given = config->addresses[i];
        if (given.address == 0)
            continue;
        dr_address_slot& slot = device->addresses[device->addressCount++];
        slot.device = device;
        slot.valid = true;
        aud_sockaddr_from_address(&slot.address, given.address, given.port ? given.port : DR_DEFAULT_PORT);
    }
    return device->addressCount ? AUD_SUCCESS : AUD_ERR_NOTFOUND;
}

// Resolution over DNS-SD: on each slot whose interface the configuration names and the
// system has, else on the first slot over every interface.
aud_error_t startResolving(dr_device* device, const dr_device_config* config)
{
    aud_configured_interface interfaces[DR_DEVICE_MAX_ADDRESSES];
    std::memcpy(interfaces, config->interfaces, sizeof interfaces);
    bool named = false;
    for (const aud_configured_interface& entry : interfaces)
        named = named || entry.flags != 0;
    if (named)
        aud_interfaces_resolve(dr_device_get_env(device), interfaces, DR_DEVICE_MAX_ADDRESSES);
    device->addressCount = named ? DR_DEVICE_MAX_ADDRESSES : 1;
    for (std::size_t i = 0; i < device->addressCount; ++i)
        device->addresses[i].device = device;
    std::size_t started = 0;
    for (std::size_t i = 0; i < device->addressCount; ++i) {
        if (named && (interfaces[i].flags & AUD_CONFIGURED_RESOLVED) != AUD_CONFIGURED_RESOLVED)
            continue;
        std::uint32_t index = named ? static_cast<std::uint32_t>(interfaces[i].index) : 0;
        if (dr_device_addresses_resolve_address_at_index(device, i, index) == AUD_SUCCESS)
            started++;
    }
    return started ? AUD_SUCCESS : AUD_ERR_NOTFOUND;
}

void stopResolving(dr_device* device)
{
    for (std::size_t i = 0; i < device->addressCount; ++i)
        dr_device_address_stop(&device->addresses[i]);
    if (device->addressTimer) {
        aud_timer_free(device->addressTimer);
        device->addressTimer = nullptr;
    }
}

// Managed domain: the lookup starts now when the domain manager is connected, else when
// it connects.
aud_error_t startDomainLookup(dr_device* device)
{
    const dr_domain_source& source = device->devices->domain;
    if (!source.lookup)
        return AUD_ERR_NOTFOUND;
    if (!source.connected || !source.connected(source.context))
        return AUD_SUCCESS;
    return dr_device_start_domain_lookup(device);
}

void addressTimerFired(aud_timer*, void* context)
{
    dr_device_addresses_changed(static_cast<dr_device*>(context));
}

// One "major.minor.patch" field of at most 63 characters; NOTFOUND (logged) otherwise.
aud_error_t readVersionField(dr_device* device, const std::uint8_t* txt, std::size_t length, const char* key,
    unsigned out[3])
{
    std::uint8_t size = 0;
    const std::uint8_t* value = db_txt_get_value(txt, length, key, &size);
    if (!value || size == 0) {
        aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_WARNING, "%s: txt record has missing or empty field '%s'\n",
            __func__, key);
        return AUD_ERR_NOTFOUND;
    }
    char text[64];
    bool parsed = size < sizeof text;
    if (parsed) {
        std::memcpy(text, value, size);
        text[size] = '\0';
        parsed = std::sscanf(text, "%u.%u.%u", &out[0], &out[1], &out[2]) == 3;
    }
    if (!parsed) {
        aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_WARNING, "%s: error parsing txt record field '%s'\n", __func__, key);
        return AUD_ERR_NOTFOUND;
    }
    return AUD_SUCCESS;
}

} // namespace

aud_error_t dr_device_open_with_config(dr_devices* devices, const dr_device_config* config, dr_device** out)
{
    if (!devices || !config || !out)
        return AUD_ERR_INVALIDPARAMETER;
    aud_env_log(devices->env, AUD_LOGLEVEL_INFO, "%s: starting\n", __func__);
    std::uint8_t domain[DR_DOMAIN_ID_SIZE];
    dr_devices_get_domain_id(devices, domain);
    if (dr_domain_id_is_unknown(domain))
        return AUD_ERR_INVALIDSTATE;
    bool named = config->name && config->name[0];
    if (dr_domain_id_is_adhoc(domain) ? !named && !config->haveAddresses : config->haveAddresses)
        return AUD_ERR_INVALIDPARAMETER;
    auto* device = new (std::nothrow) dr_device;
    if (!device)
        return AUD_ERR_NOMEMORY;
    device->devices = devices;
    device->version = DR_VERSION_MAX;
    if (named)
        aud_strlcpy(device->name, config->name, sizeof device->name);
    dr_devices_add_device(devices, device);
    aud_error_t result = AUD_ERR_NOTFOUND;
    if (config->haveAddresses)
        result = takeExplicitAddresses(device, config);
    else if (dr_domain_id_is_adhoc(domain))
        result = startResolving(device, config);
    else
        result = startDomainLookup(device);
    if (result != AUD_SUCCESS) {
        dr_devices_remove_device(devices, device);
        dr_device_delete(device);
        return result;
    }
    dr_device_set_state(device, config->haveAddresses ? DR_DEVICE_STATE_RESOLVED : DR_DEVICE_STATE_RESOLVING,
        AUD_SUCCESS, nullptr);
    aud_env_log(devices->env, AUD_LOGLEVEL_INFO, "%s: finished\n", __func__);
    *out = device;
    return AUD_SUCCESS;
}

void dr_device_close(dr_device* device)
{
    if (!device)
        return;
    aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_INFO, "%s: starting, device '%s'\n", __func__, device->name);
    stopResolving(device);
    dr_device_cancel_domain_lookup(device);
    dr_devices_close_device(device->devices, device);
}

void dr_device_delete(dr_device* device)
{
    aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_DEBUG, "%s: starting, device '%s'\n", __func__, device->name);
    stopResolving(device);
    delete device;
    aud_env_log(nullptr, AUD_LOGLEVEL_DEBUG, "%s: finished\n", __func__);
}

aud_error_t dr_device_start_domain_lookup(dr_device* device)
{
    const dr_domain_source& source = device->devices->domain;
    if (!source.lookup)
        return AUD_ERR_INVALIDSTATE;
    std::uint32_t id = 0;
    aud_error_t result = source.lookup(source.context, device, device->name, "_netaudio-arc._udp", &id);
    if (result == AUD_SUCCESS)
        device->lookupId = id;
    return result;
}

void dr_device_cancel_domain_lookup(dr_device* device)
{
    const dr_domain_source& source = device->devices->domain;
    if (device->lookupId && source.cancelLookup)
        source.cancelLookup(source.context, device->lookupId);
    device->lookupId = 0;
}

void dr_device_domain_lookup_done(dr_device* device, bool failed, int failure, std::uint32_t deviceId,
    const std::uint8_t* txt, std::size_t length)
{
    device->lookupId = 0;
    if (failed)
        return dr_device_set_state(device, DR_DEVICE_STATE_ERROR, aud_domain_failure_to_error(failure),
            "Lookup Failure");
    if (device->state != DR_DEVICE_STATE_RESOLVING)
        return;
    if (!txt)
        return dr_device_set_state(device, DR_DEVICE_STATE_ERROR, AUD_ERR_INVALIDDATA, "Lookup Failure");
    aud_error_t result = dr_device_extract_arcp_info(device, txt, length);
    if (result != AUD_SUCCESS)
        return dr_device_set_state(device, DR_DEVICE_STATE_ERROR, result, "Lookup Failure");
    device->viaDomain = true;
    device->domainId = deviceId;
    dr_device_set_state(device, DR_DEVICE_STATE_RESOLVED, AUD_SUCCESS, nullptr);
}

aud_error_t dr_device_extract_arcp_info(dr_device* device, const std::uint8_t* txt, std::size_t length)
{
    unsigned arcp[3];
    aud_error_t result = readVersionField(device, txt, length, "arcp_vers", arcp);
    if (result != AUD_SUCCESS)
        return result;
    unsigned router[3];
    result = readVersionField(device, txt, length, "router_vers", router);
    if (result == AUD_SUCCESS && router[0] == 0) {
        aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_WARNING, "%s: error parsing txt record field 'router_vers'\n",
            __func__);
        result = AUD_ERR_NOTFOUND;
    }
    if (result != AUD_SUCCESS)
        return result;
    device->version = dr_version_word(arcp[0], arcp[1], arcp[2]);
    aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_INFO, "%s: device %s has arcp version %u.%u.%u (0x%04x)\n", __func__,
        device->name, arcp[0], arcp[1], arcp[2], device->version);
    for (int i = 0; i < 3; ++i)
        device->routerVersion[i] = static_cast<std::uint8_t>(router[i]);
    aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_INFO, "%s: device %s has apec version %u.%u.%u\n", __func__,
        device->name, router[0], router[1], router[2]);
    return AUD_SUCCESS;
}

void dr_device_addresses_changed(dr_device* device)
{
    dr_device_begin_dispatch(device);
    dr_device_raise_changes(device, DR_CHANGE_ADDRESSES);
    if (device->state == DR_DEVICE_STATE_RESOLVING && dr_device_addresses_count_valid(device))
        dr_device_set_state(device, DR_DEVICE_STATE_RESOLVED, AUD_SUCCESS, nullptr);
    dr_device_end_dispatch(device);
}

void dr_device_schedule_address_change(dr_device* device)
{
    aud_loop* loop = device->devices->loop;
    if (!loop)
        return dr_device_addresses_changed(device);
    if (!device->addressTimer && aud_timer_create(loop, addressTimerFired, device, &device->addressTimer) != AUD_SUCCESS)
        return dr_device_addresses_changed(device);
    if (aud_timer_is_active(device->addressTimer))
        return;
    aud_utime_t now = aud_time_now();
    aud_timer_start_oneshot(device->addressTimer, &now, nullptr);
}

void dr_device_begin_dispatch(dr_device* device)
{
    device->dispatching = true;
}

void dr_device_end_dispatch(dr_device* device)
{
    device->dispatching = false;
    unsigned changes = device->pendingChanges;
    device->pendingChanges = 0;
    if (changes && device->changed)
        device->changed(device, changes);
}

aud_env* dr_device_get_env(const dr_device* device)
{
    return device->devices->env;
}

dr_device_state dr_device_get_state(const dr_device* device)
{
    return device ? device->state : DR_DEVICE_STATE_ERROR;
}

const char* dr_device_state_name(int state)
{
    if (state < 0 || state > DR_DEVICE_STATE_ACTIVE)
        return "?";
    return kStateNames[state];
}

const char* dr_device_get_name(const dr_device* device)
{
    for (const char* name : { device->friendlyName, device->defaultName, device->name }) {
        if (name[0])
            return name;
    }
    return nullptr;
}

void dr_device_set_state(dr_device* device, dr_device_state state, aud_error_t result, const char* text)
{
    if (device->state == state)
        return;
    aud_env_log(dr_device_get_env(device), AUD_LOGLEVEL_INFO, "%s(%s): Setting state to %s (was %s)\n", __func__, device->name,
        dr_device_state_name(state), dr_device_state_name(device->state));
    device->state = state;
    device->stateResult = result;
    aud_strlcpy(device->stateText, text ? text : "", sizeof device->stateText);
    dr_device_raise_changes(device, DR_CHANGE_STATE);
}

void dr_device_fail_request(dr_device* device, dr_request* request, aud_error_t result, const char* text)
{
    dr_device_set_state(device, DR_DEVICE_STATE_ERROR, result, text);
    dr_devices_complete_request(device->devices, request, result);
}

void dr_device_set_changed_callback(dr_device* device, dr_device_changed callback)
{
    if (device->state != DR_DEVICE_STATE_UNKNOWN)
        device->changed = callback;
}

void dr_device_set_context(dr_device* device, void* context)
{
    device->context = context;
}

void dr_device_raise_changes(dr_device* device, unsigned changes)
{
    if (device->dispatching) {
        device->pendingChanges |= changes;
        return;
    }
    if (device->changed)
        device->changed(device, changes);
}

aud_error_t dr_device_send_request(dr_device* device, dr_request* request)
{
    if (device->viaDomain)
        return dr_devices_send_request_via_domain(device->devices, request, device->domainId);
    aud_sockaddr_in addresses[DR_DEVICE_MAX_ADDRESSES];
    std::size_t count = fillAddresses(device, addresses);
    return dr_devices_send_request(device->devices, request, addresses, count);
}

} // namespace dante
