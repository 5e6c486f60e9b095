/*
 * Opens, tracks and closes routing devices. Opening checks the configuration against the kind of
 * domain, adds the device to its dr_devices, fills its address slots and moves it to RESOLVED.
 * State changes pass through one setter, which stores the new state and then raises a change; the
 * change goes to the callback, or is gathered in pendingChanges while the device is dispatching.
 * Requests are sent to the addresses whose slots are valid.
 */
#include "dante/stack/RoutingDevice.h"

#include "dante/stack/ArcpMessage.h"
#include "dante/stack/Bytes.h"
#include "dante/stack/Environment.h"
#include "dante/stack/Logging.h"
#include "dante/stack/RoutingDevices.h"
#include "dante/stack/Text.h"

#include <cstring>
#include <new>

namespace dante {

namespace {

// Indexed by the state's number, so the order must follow dr_device_state. dr_device_state_name
// takes ACTIVE as the last entry; a state added after it needs a name here and a new bound there.
constexpr const char* kStateNames[] = { "UNKNOWN", "ERROR", "RESOLVING", "RESOLVED", "QUERYING", "ACTIVE" };

aud_env* envOf(const dr_device* device)
{
    return device->devices->env;
}

// Packs the valid slots together: of three slots with the middle one invalid, two addresses are
// written. out needs room for addressCount entries.
std::size_t fillAddresses(const dr_device* device, aud_sockaddr_in* out)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < device->addressCount; ++i) {
        if (device->addresses[i].valid)
            out[count++] = device->addresses[i].address;
    }
    return count;
}

// Entries with address 0 are skipped and the rest are stored without gaps, so an address given
// only in the second entry lands in slot 0. A port of 0 becomes DR_DEFAULT_PORT. When every entry
// is 0 the result is NOTFOUND, which makes the open fail.
aud_error_t takeExplicitAddresses(dr_device* device, const dr_device_config* config)
{
    for (std::size_t i = 0; i < DR_DEVICE_MAX_ADDRESSES; ++i) {
        const dr_device_address& given = config->addresses[i];
        if (given.address == 0)
            continue;
        dr_address_slot& slot = device->addresses[device->addressCount++];
        slot.valid = true;
        aud_sockaddr_from_address(&slot.address, given.address, given.port ? given.port : DR_DEFAULT_PORT);
    }
    return device->addressCount ? AUD_SUCCESS : AUD_ERR_NOTFOUND;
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
    // An ad-hoc domain needs a name or explicit addresses, and either is enough; any other known
    // domain refuses explicit addresses.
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
    // Resolution by name needs a DNS-SD or domain-manager lookup, which this set cannot start.
    aud_error_t result = config->haveAddresses ? takeExplicitAddresses(device, config) : AUD_ERR_NOTFOUND;
    if (result != AUD_SUCCESS) {
        // The device was listed before its addresses were taken, so it must leave the list before
        // it is freed.
        dr_devices_remove_device(devices, device);
        delete device;
        return result;
    }
    dr_device_set_state(device, DR_DEVICE_STATE_RESOLVED, AUD_SUCCESS, nullptr);
    aud_env_log(devices->env, AUD_LOGLEVEL_INFO, "%s: finished\n", __func__);
    *out = device;
    return AUD_SUCCESS;
}

void dr_device_close(dr_device* device)
{
    if (!device)
        return;
    aud_env_log(envOf(device), AUD_LOGLEVEL_INFO, "%s: starting, device '%s'\n", __func__, device->name);
    dr_devices_close_device(device->devices, device);
}

void dr_device_delete(dr_device* device)
{
    delete device;
}

dr_device_state dr_device_get_state(const dr_device* device)
{
    // A null device reads as failed; most other functions here need a real device.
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
    // A device opened by addresses alone has an empty name, which callers see as null.
    return device->name[0] ? device->name : nullptr;
}

void dr_device_set_state(dr_device* device, dr_device_state state, aud_error_t result, const char* text)
{
    // Setting the current state again does nothing, even with another result or text: the first
    // result stays.
    if (device->state == state)
        return;
    aud_env_log(envOf(device), AUD_LOGLEVEL_INFO, "%s(%s): Setting state to %s (was %s)\n", __func__, device->name,
        dr_device_state_name(state), dr_device_state_name(device->state));
    // State, result and text are all stored before the change is raised, so a callback that reads
    // the device sees the new values.
    device->state = state;
    device->stateResult = result;
    aud_strlcpy(device->stateText, text ? text : "", sizeof device->stateText);
    dr_device_raise_changes(device, DR_CHANGE_STATE);
}

void dr_device_set_changed_callback(dr_device* device, dr_device_changed callback)
{
    // A callback given while the state is UNKNOWN is dropped without an error.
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
        // Joined by OR, so a change raised twice during a dispatch is held once and nothing is
        // called from here.
        device->pendingChanges |= changes;
        return;
    }
    if (device->changed)
        device->changed(device, changes);
}

aud_error_t dr_device_send_request(dr_device* device, dr_request* request)
{
    aud_sockaddr_in addresses[DR_DEVICE_MAX_ADDRESSES];
    std::size_t count = fillAddresses(device, addresses);
    return dr_devices_send_request(device->devices, request, addresses, count);
}

} // namespace dante
