#pragma once

#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"

#include <cstddef>
#include <cstdint>

// What the stack's clients know of a managed Dante domain: its 16-byte identity (all bits
// set for an ad-hoc network, all zero while undetermined), the connection state and role
// of this computer, domain events for registered clients, and the channel that carries
// requests to the domain manager. The shared environment of this system carries none;
// an application that enrols in a domain supplies one.
namespace dante {

inline constexpr std::size_t AUD_DOMAIN_ID_SIZE = 16;

// Connection state and roles of a computer that takes part in its domain.
inline constexpr int AUD_DOMAIN_CONNECTED = 2;
inline constexpr int AUD_DOMAIN_ROLE_MEMBER = 2;
inline constexpr int AUD_DOMAIN_ROLE_ADMINISTRATOR = 3;

// Domain events: the domain (identity, state or role) changed; the manager's link came or
// went; a change of domain begins (followed by CHANGED).
enum : int {
    AUD_DOMAIN_EVENT_CHANGED = 1,
    AUD_DOMAIN_EVENT_CONNECTED = 2,
    AUD_DOMAIN_EVENT_DISCONNECTED = 3,
    AUD_DOMAIN_EVENT_CHANGING = 4,
};

// The handle's state, by which the conmon client routes control messages and
// registrations (see its header); NONE routes as without a handle.
enum : int {
    AUD_DOMAIN_STATE_ENROLLED = 1,
    AUD_DOMAIN_STATE_REMOTE_ONLY = 2,
    AUD_DOMAIN_STATE_NONE = 3,
};

struct aud_domain_handle;
struct aud_domain_request;
struct conmon_domain_channel;

using aud_domain_event_callback = void (*)(void* user, int event);
// Hands a request to the domain manager; the answers come back through the handle's
// owner calling the requester's handlers.
using aud_domain_send = aud_error_t (*)(void* context, const aud_domain_request* request);

struct aud_domain_registration {
    aud_domain_handle* handle;
    aud_domain_event_callback callback;
    void* user;
    bool running;
    aud_list_node link;
};

struct aud_domain_handle {
    std::uint8_t id[AUD_DOMAIN_ID_SIZE] {};
    int connectionState { 0 };
    int role { 0 };
    // The high 16 bits of the ids of this session's requests.
    std::uint16_t session { 0 };
    // Device subscriptions ask for the manager's extended device records.
    bool extendedDevices { false };
    int state { AUD_DOMAIN_STATE_NONE };
    // A change of domain is in progress (from CHANGING until CHANGED).
    bool changing { false };
    void* channelContext { nullptr };
    aud_domain_send send { nullptr };
    // The manager's channel for the conmon client's lookups and messages (null: none).
    conmon_domain_channel* conmon { nullptr };
    // The setting a conmon client hands over with its configuration.
    std::uint32_t clientSetting { 0 };
    aud_list registrations;
};

// Whether the identity names a managed domain: neither all zero nor all bits set.
bool aud_domain_id_is_managed(const std::uint8_t id[AUD_DOMAIN_ID_SIZE]);
// A managed domain in which this computer is connected as member or administrator.
bool aud_domain_is_ready(const aud_domain_handle* handle);

// The stack's result for a failed lookup through the manager: states 2 and 3 give
// INVALIDPARAMETER, 5 INVALIDDATA, 6 POLICY, any other SYSTEM.
aud_error_t aud_domain_failure_to_error(int failure);

// NOMEMORY.
aud_error_t aud_domain_register(aud_domain_handle* handle, aud_domain_event_callback callback, void* user,
    aud_domain_registration** out);
void aud_domain_unregister(aud_domain_registration* registration);
void aud_domain_registration_set_running(aud_domain_registration* registration, bool running);
// Tells every registration of the event, in order of registration.
void aud_domain_handle_event(aud_domain_handle* handle, int event);

} // namespace dante
