/*
 * Tells whether this computer can act in a managed domain and passes domain events to registered
 * clients. Each registration is a heap object linked into its handle's list, so it must be
 * unregistered while the handle still exists. Events call the clients directly, before
 * aud_domain_handle_event returns.
 */
#include "dante/stack/protocol/DomainHandle.h"

#include <new>

namespace dante {

namespace {

bool allBytes(const std::uint8_t id[AUD_DOMAIN_ID_SIZE], std::uint8_t value)
{
    for (std::size_t i = 0; i < AUD_DOMAIN_ID_SIZE; ++i) {
        if (id[i] != value)
            return false;
    }
    return true;
}

} // namespace

// One differing byte is enough: fifteen zero bytes and a 1 name a managed domain.
bool aud_domain_id_is_managed(const std::uint8_t id[AUD_DOMAIN_ID_SIZE])
{
    return !allBytes(id, 0) && !allBytes(id, 0xFF);
}

bool aud_domain_is_ready(const aud_domain_handle* handle)
{
    return handle && aud_domain_id_is_managed(handle->id) && handle->connectionState == AUD_DOMAIN_CONNECTED
        && (handle->role == AUD_DOMAIN_ROLE_MEMBER || handle->role == AUD_DOMAIN_ROLE_ADMINISTRATOR);
}

aud_error_t aud_domain_failure_to_error(int failure)
{
    switch (failure) {
    case 2:
    case 3:
        return AUD_ERR_INVALIDPARAMETER;
    case 5:
        return AUD_ERR_INVALIDDATA;
    case 6:
        return AUD_ERR_POLICY;
    default:
        return AUD_ERR_SYSTEM;
    }
}

aud_error_t aud_domain_register(aud_domain_handle* handle, aud_domain_event_callback callback, void* user,
    aud_domain_registration** out)
{
    if (!handle || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* registration = new (std::nothrow) aud_domain_registration { handle, callback, user, false, {} };
    if (!registration)
        return AUD_ERR_NOMEMORY;
    // The list links bare nodes; aud_domain_handle_event gets from a node back to its registration
    // through element.
    registration->link.element = registration;
    aud_list_push_back(&handle->registrations, &registration->link);
    *out = registration;
    return AUD_SUCCESS;
}

void aud_domain_unregister(aud_domain_registration* registration)
{
    if (!registration)
        return;
    aud_list_remove(&registration->link);
    delete registration;
}

// Only stores the flag; aud_domain_handle_event calls a registration whether or not it is set.
void aud_domain_registration_set_running(aud_domain_registration* registration, bool running)
{
    registration->running = running;
}

void aud_domain_handle_event(aud_domain_handle* handle, int event)
{
    for (aud_list_node* node = handle->registrations.head; node;) {
        auto* registration = static_cast<aud_domain_registration*>(node->element);
        // Steps on before the callback, which may unregister and so delete its own registration.
        node = node->next;
        if (registration->callback)
            registration->callback(registration->user, event);
    }
}

} // namespace dante
