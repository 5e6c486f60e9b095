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
// went.
enum : int {
    AUD_DOMAIN_EVENT_CHANGED = 1,
    AUD_DOMAIN_EVENT_CONNECTED = 2,
    AUD_DOMAIN_EVENT_DISCONNECTED = 3,
};

struct aud_domain_handle;
struct aud_domain_request;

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
    void* channelContext { nullptr };
    aud_domain_send send { nullptr };
    aud_list registrations;
};

// Whether the identity names a managed domain: neither all zero nor all bits set.
bool aud_domain_id_is_managed(const std::uint8_t id[AUD_DOMAIN_ID_SIZE]);
// A managed domain in which this computer is connected as member or administrator.
bool aud_domain_is_ready(const aud_domain_handle* handle);

// NOMEMORY.
aud_error_t aud_domain_register(aud_domain_handle* handle, aud_domain_event_callback callback, void* user,
    aud_domain_registration** out);
void aud_domain_unregister(aud_domain_registration* registration);
void aud_domain_registration_set_running(aud_domain_registration* registration, bool running);
// Tells every registration of the event, in order of registration.
void aud_domain_handle_event(aud_domain_handle* handle, int event);

} // namespace dante
