/*
 * Holds one DNS-SD operation from adoption to close and delays work that must not run inside the
 * library's callbacks. A pass first lets the library call back, when dt_dnssd_defer may queue
 * entries, then runs the queue round by round. It keeps the current round and a closed flag in its
 * own locals and publishes both through the service, so that a deferred callback can close the
 * service, and its owner be freed, while the pass still ends properly.
 */
#include "dante/stack/protocol/DnssdService.h"

#include "dante/stack/io/Logging.h"

#include <algorithm>
#include <cstring>

namespace dante {

namespace {

// Entries are emptied, not erased, so that the index loop of a running pass stays valid; the pass
// skips them. A null callback matches every entry, which close uses.
void blank(std::vector<dt_deferred_entry>* entries, dt_deferred_callback callback, void* context)
{
    for (dt_deferred_entry& entry : *entries) {
        if (!callback || (entry.callback == callback && entry.context == context))
            entry = {};
    }
}

} // namespace

aud_error_t dt_dnssd_service_adopt(dt_dnssd_service* service, DNSServiceRef ref, aud_loop* loop,
    aud_watch_handler handler, void* context)
{
    aud_error_t result = aud_socket_borrow(DNSServiceRefSockFD(ref), &service->socket);
    if (result == AUD_SUCCESS && loop)
        result = aud_socket_watch(loop, service->socket, AUD_WATCH_READ, handler, context, AUD_WATCH_MODE_EITHER);
    if (result != AUD_SUCCESS) {
        if (service->socket != AUD_SOCKET_INVALID)
            aud_socket_close(&service->socket);
        DNSServiceRefDeallocate(ref);
        return result;
    }
    service->ref = ref;
    service->loop = loop;
    return AUD_SUCCESS;
}

bool dt_dnssd_service_is_open(const dt_dnssd_service* service)
{
    return service->ref != nullptr;
}

int dt_dnssd_service_descriptor(const dt_dnssd_service* service)
{
    return aud_socket_descriptor(service->socket);
}

aud_error_t dt_dnssd_remove_handler(dt_dnssd_service* service)
{
    if (!service->ref || !service->loop)
        return AUD_ERR_INVALIDSTATE;
    aud_error_t result
        = aud_socket_watch(service->loop, service->socket, AUD_WATCH_READ, nullptr, nullptr, AUD_WATCH_MODE_EITHER);
    if (result != AUD_SUCCESS) {
        aud_process_log(AUD_PLOG_ERROR, "%s(%p): Failed to delete event for socket %d: %s (%d)", __func__,
            static_cast<void*>(service), dt_dnssd_service_descriptor(service), aud_error_name(result), result);
    }
    return result;
}

void dt_dnssd_service_close(dt_dnssd_service* service)
{
    if (!service->ref)
        return;
    service->deferred.clear();
    // Closed from within a deferred callback: the rest of the round is dropped, and the flag, a
    // local of the pass, tells it not to touch the service again.
    if (service->running) {
        blank(service->running, nullptr, nullptr);
        *service->closedWhileRunning = true;
        service->running = nullptr;
        service->closedWhileRunning = nullptr;
    }
    // Unwatching needs ref, loop and socket, and DNSServiceRefDeallocate closes the library's
    // descriptor, so the watch goes first, then the handle, then the operation.
    if (service->loop)
        dt_dnssd_remove_handler(service);
    aud_socket_close(&service->socket);
    DNSServiceRefDeallocate(service->ref);
    service->ref = nullptr;
    service->loop = nullptr;
}

aud_error_t dt_dns_sd_process_result(dt_dnssd_service* service)
{
    DNSServiceErrorType error = DNSServiceProcessResult(service->ref);
    std::vector<dt_deferred_entry> pass;
    bool closed = false;
    service->running = &pass;
    service->closedWhileRunning = &closed;
    // Entries that deferred callbacks register run in a further round.
    while (!closed && !service->deferred.empty()) {
        pass.swap(service->deferred);
        service->deferred.clear();
        for (std::size_t i = 0; i < pass.size(); ++i) {
            // Copied because the callback may blank its own entry, by clearing the pair or closing
            // the service.
            dt_deferred_entry entry = pass[i];
            if (entry.callback)
                entry.callback(entry.context, entry.extra);
        }
        pass.clear();
    }
    if (!closed) {
        service->running = nullptr;
        service->closedWhileRunning = nullptr;
    }
    // The error is a local, so it can still be reported after a callback has freed the service.
    // The deferred callbacks run even when the library failed.
    if (error != kDNSServiceErr_NoError) {
        aud_process_log(AUD_PLOG_ERROR, "%s: dns error %d", __func__, static_cast<int>(error));
        return AUD_ERR_DNSSDFAIL;
    }
    return AUD_SUCCESS;
}

void dt_dnssd_defer(dt_dnssd_service* service, dt_deferred_callback callback, void* context, void* extra)
{
    // Only the waiting queue is searched, so a running callback may defer itself again for the
    // next round. A repeated pair keeps the extra of its first registration.
    bool registered = std::any_of(service->deferred.begin(), service->deferred.end(),
        [&](const dt_deferred_entry& entry) { return entry.callback == callback && entry.context == context; });
    if (!registered)
        service->deferred.push_back({ callback, context, extra });
}

void dt_dnssd_clear_deferred(dt_dnssd_service* service, dt_deferred_callback callback, void* context)
{
    blank(&service->deferred, callback, context);
    if (service->running)
        blank(service->running, callback, context);
}

} // namespace dante
