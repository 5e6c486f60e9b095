#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/routing/DeviceAddresses.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"
#include "dante/stack/routing/RoutingChannel.h"
#include "dante/stack/routing/RoutingDevices.h"
#include "dante/stack/routing/RoutingFlow.h"
#include "dante/stack/routing/RoutingLabel.h"
#include "dante/stack/io/Support.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One Dante device opened inside a routing device set: its control addresses, its state
// and the dispatch of the responses to its requests.
namespace dante {

struct aud_env;
struct dr_devices;
struct dr_request;

enum dr_device_state : int {
    DR_DEVICE_STATE_UNKNOWN = 0,
    DR_DEVICE_STATE_ERROR = 1,
    DR_DEVICE_STATE_RESOLVING = 2,
    DR_DEVICE_STATE_RESOLVED = 3,
    DR_DEVICE_STATE_QUERYING = 4,
    DR_DEVICE_STATE_ACTIVE = 5,
};

enum : unsigned {
    DR_CHANGE_TX_CHANNELS = 0x001,
    DR_CHANGE_RX_CHANNELS = 0x002,
    DR_CHANGE_TX_LABELS = 0x004,
    DR_CHANGE_TX_FLOWS = 0x008,
    DR_CHANGE_RX_FLOWS = 0x010,
    DR_CHANGE_PROPERTIES = 0x020,
    DR_CHANGE_NAMES = 0x040,
    DR_CHANGE_STATE = 0x080,
    DR_CHANGE_STALE = 0x100,
    DR_CHANGE_FLAGS = 0x200,
    DR_CHANGE_ADDRESSES = 0x400,
};

// Components of a device, as indexes of its stale flags.
enum dr_component : int {
    DR_COMPONENT_TX_CHANNELS = 0,
    DR_COMPONENT_RX_CHANNELS = 1,
    DR_COMPONENT_TX_LABELS = 2,
    DR_COMPONENT_TX_FLOWS = 3,
    DR_COMPONENT_RX_FLOWS = 4,
    DR_COMPONENT_PROPERTIES = 5,
    DR_COMPONENT_COUNT = 6,
};

inline constexpr std::size_t DR_PROPERTY_COUNT = 15;
inline constexpr std::size_t DR_PROPERTY_TEXT_SIZE = 17;

inline constexpr std::size_t DR_DEVICE_NAME_SIZE = 33;
inline constexpr std::size_t DR_DEVICE_OPEN_NAME_SIZE = 64;
inline constexpr std::size_t DR_DEVICE_STATE_TEXT_SIZE = 129;
inline constexpr std::size_t DR_DEVICE_MAX_ADDRESSES = 2;
inline constexpr std::uint16_t DR_DEFAULT_PORT = 4440;

struct dr_device;
using dr_device_changed = void (*)(dr_device* device, unsigned changes);

struct dr_device_address {
    std::uint32_t address; // network order; 0 leaves the slot unused
    std::uint16_t port; // host order; 0 means DR_DEFAULT_PORT
};

// A device is opened by name (resolved over DNS-SD on an ad-hoc network) or at explicit
// addresses. Slot i resolves on interfaces[i] when the configuration names any interface
// (by index or by name), else the first slot resolves on every interface.
struct dr_device_config {
    const char* name;
    bool haveAddresses;
    dr_device_address addresses[DR_DEVICE_MAX_ADDRESSES];
    aud_configured_interface interfaces[DR_DEVICE_MAX_ADDRESSES];
};

struct dr_capabilities {
    std::uint16_t flags;
    std::uint16_t interfaces;
    std::uint16_t txChannels;
    std::uint16_t rxChannels;
    std::uint16_t txLabels;
    std::uint16_t txFlows;
    std::uint16_t rxFlows;
    std::uint16_t maxTxFlowSlots;
    std::uint16_t maxRxFlowSlots;
};

struct dr_device {
    dr_devices* devices { nullptr };
    aud_list_node link;
    void* context { nullptr };
    dr_device_changed changed { nullptr };
    std::size_t addressCount { 0 };
    dr_address_slot addresses[DR_DEVICE_MAX_ADDRESSES] {};
    std::uint16_t version { 0 };
    std::uint8_t routerVersion[3] {};
    char name[DR_DEVICE_OPEN_NAME_SIZE] {};
    char friendlyName[DR_DEVICE_NAME_SIZE] {};
    char defaultName[DR_DEVICE_NAME_SIZE] {};
    char secondName[DR_DEVICE_NAME_SIZE] {};
    dr_device_state state { DR_DEVICE_STATE_UNKNOWN };
    aud_error_t stateResult { AUD_SUCCESS };
    char stateText[DR_DEVICE_STATE_TEXT_SIZE] {};
    std::uint32_t stale[DR_COMPONENT_COUNT] {};
    bool safeMode { false };
    dr_capabilities capabilities {};
    std::uint16_t deviceFlags { 0 };
    std::uint16_t readableProperties { 0 };
    std::uint16_t writableProperties { 0 };
    std::uint32_t properties[DR_PROPERTY_COUNT] {};
    char propertyText[DR_PROPERTY_TEXT_SIZE] {};
    std::uint16_t deviceValues[2] {};
    std::unique_ptr<dr_txchannel[]> txChannels;
    std::unique_ptr<dr_rxchannel[]> rxChannels;
    std::unique_ptr<dr_txlabel[]> txLabels;
    std::vector<dr_txflow> txFlows;
    std::vector<dr_rxflow> rxFlows;
    unsigned querySteps { 0 };
    bool dispatching { false };
    unsigned pendingChanges { 0 };
    // Delivers an address change on the loop's next pass (event-loop mode).
    aud_timer* addressTimer { nullptr };
    // Found through the domain manager: requests are tunnelled to its domain id.
    bool viaDomain { false };
    std::uint32_t domainId { 0 };
    // The domain manager's lookup under way (0 for none).
    std::uint32_t lookupId { 0 };
};

// Opens a device at explicit addresses (RESOLVED at once) or by name (resolution must
// start, else NOTFOUND). INVALIDPARAMETER for missing arguments, INVALIDSTATE while the
// domain identity is unknown.
aud_error_t dr_device_open_with_config(dr_devices* devices, const dr_device_config* config, dr_device** out);
void dr_device_close(dr_device* device);
// Frees what the device holds; only the set calls it.
void dr_device_delete(dr_device* device);

// ERROR for a null device.
dr_device_state dr_device_get_state(const dr_device* device);
// The environment of the device's set.
aud_env* dr_device_get_env(const dr_device* device);
const char* dr_device_state_name(int state);
// The friendly name, else the default name, else the name it was opened with; null when
// all are empty.
const char* dr_device_get_name(const dr_device* device);
void dr_device_set_state(dr_device* device, dr_device_state state, aud_error_t result, const char* text);
// ERROR with the text and the result, and the request completed with the result.
void dr_device_fail_request(dr_device* device, dr_request* request, aud_error_t result, const char* text);
// Ignored while the state is UNKNOWN.
void dr_device_set_changed_callback(dr_device* device, dr_device_changed callback);
void dr_device_set_context(dr_device* device, void* context);
// Calls back at once, or collects the bits while a response is dispatched.
void dr_device_raise_changes(dr_device* device, unsigned changes);

// Asks the device for its capabilities and names (INVALIDSTATE before RESOLVED).
aud_error_t dr_device_query_capabilities(dr_device* device, dr_request_callback callback, dr_request** out);
// Refreshes one component (INVALIDSTATE unless ACTIVE); no request when nothing is stale.
aud_error_t dr_device_update_component(dr_device* device, dr_request_callback callback, dr_request** out,
    int component);
// Sets the component's stale flag and, with entries, every entry's.
void dr_device_mark_component_stale(dr_device* device, int component, bool entries);
bool dr_device_is_component_stale(const dr_device* device, int component);

// Reads the routing fields of the device's service TXT record ("arcp_vers", "router_vers")
// into its version words; NOTFOUND (logged) when one is missing, empty or bad.
aud_error_t dr_device_extract_arcp_info(dr_device* device, const std::uint8_t* txt, std::size_t length);
// An address slot gained its address: change 0x400, and RESOLVED when the device was
// RESOLVING; at once, or on the loop's next pass (once however often asked meanwhile).
void dr_device_addresses_changed(dr_device* device);
void dr_device_schedule_address_change(dr_device* device);
// Collects change bits until the end, which delivers their union once.
void dr_device_begin_dispatch(dr_device* device);
void dr_device_end_dispatch(dr_device* device);

// Managed domains: the lookup of the device through the domain manager, its cancelling,
// and its outcome (failure: the channel's failure code; else the device's domain id and
// TXT record, null when the answer had none).
aud_error_t dr_device_start_domain_lookup(dr_device* device);
void dr_device_cancel_domain_lookup(dr_device* device);
void dr_device_domain_lookup_done(dr_device* device, bool failed, int failure, std::uint32_t deviceId,
    const std::uint8_t* txt, std::size_t length);
// A response tunnelled through the domain manager, for one of the device's requests.
void dr_device_handle_domain_response(dr_device* device, dr_request* request, const std::uint8_t* data,
    std::size_t size);

// Sends a request's packet to the device's addresses.
aud_error_t dr_device_send_request(dr_device* device, dr_request* request);
// The set hands over a response to one of the device's requests, with its source.
void dr_device_handle_socket_response(dr_device* device, dr_request* request, const std::uint8_t* data,
    std::size_t size, const aud_sockaddr_in* from);

} // namespace dante
