#include "dante/stack/protocol/DnssdHost.h"

#include "dante/stack/io/Logging.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dante {

namespace {

const char* nameOf(const dt_dnssd_host* host)
{
    return host && host->name ? host->name.get() : "(null)";
}

// Calls the observers in list order; one removed meanwhile is only marked inactive and
// dropped after the round.
void notify(dt_observer_list* list, dt_dnssd_host* host, dt_dnssd_host_addr* address, int kind)
{
    list->notifying = true;
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        dt_observer observer = list->entries[i];
        if (observer.active)
            observer.callback(host, address, kind, observer.context);
    }
    list->notifying = false;
    std::erase_if(list->entries, [](const dt_observer& observer) { return !observer.active; });
}

void addObserver(dt_observer_list* list, dt_host_observer_callback callback, void* context)
{
    list->entries.push_back({ true, callback, context });
}

void removeObserver(dt_observer_list* list, dt_host_observer_callback callback, void* context)
{
    for (dt_observer& observer : list->entries) {
        if (observer.callback == callback && observer.context == context)
            observer.active = false;
    }
    if (!list->notifying)
        std::erase_if(list->entries, [](const dt_observer& observer) { return !observer.active; });
}

// The address leaves its host: its observers hear it go, then the host's reference goes.
void detachAddress(dt_dnssd_host* host, dt_dnssd_host_addr* address)
{
    notify(&address->observers, host, address, DT_OBSERVER_REMOVED);
    address->observers.entries.clear();
    aud_list_remove(&address->link);
    address->host = nullptr;
    dt_dnssd_host_addr_release(address);
}

void freeHost(dt_dnssd_host* host)
{
    dt_dnssd_service_close(&host->service);
    while (aud_list_node* node = host->addresses.head)
        detachAddress(host, static_cast<dt_dnssd_host_addr*>(node->element));
    notify(&host->observers, host, nullptr, DT_OBSERVER_REMOVED);
    delete host;
}

void notify_done_cb(void* context, void*)
{
    auto* host = static_cast<dt_dnssd_host*>(context);
    if (host->changes && host->done) {
        aud_process_log(AUD_PLOG_DEBUG, "%s: '%s' firing (callback=%p flags=0x%0x)", __func__, nameOf(host),
            reinterpret_cast<void*>(host->done), host->changes);
        host->flags |= DT_HOST_CALLBACK_RUNNING;
        host->done(host, host->changes);
        host->flags &= ~DT_HOST_CALLBACK_RUNNING;
    } else {
        aud_process_log(AUD_PLOG_DEBUG, "%s: '%s' no callback / flags (callback=%p flags=0x%0x)", __func__,
            nameOf(host), reinterpret_cast<void*>(host->done), host->changes);
    }
    if (host->flags & DT_HOST_RELEASE_REQUESTED)
        return dt_dnssd_host_release(host);
    host->changes = 0;
}

dt_dnssd_host_addr* findAddress(dt_dnssd_host* host, std::uint32_t address)
{
    for (aud_list_node* node = host->addresses.head; node; node = node->next) {
        auto* entry = static_cast<dt_dnssd_host_addr*>(node->element);
        if (entry->address.sin_addr == address)
            return entry;
    }
    return nullptr;
}

void addressAdded(dt_dnssd_host* host, std::uint32_t value, std::uint32_t interfaceIndex)
{
    if (dt_dnssd_host_addr* existing = findAddress(host, value)) {
        if (!dt_interface_set_contains(&existing->interfaces, interfaceIndex)
            && !dt_interface_set_add(&existing->interfaces, interfaceIndex))
            aud_process_log(AUD_PLOG_ERROR, "%s: '%s': too many interfaces", __func__, nameOf(host));
        return;
    }
    auto* address = new (std::nothrow) dt_dnssd_host_addr;
    if (!address) {
        aud_process_log(AUD_PLOG_CRITICAL, "%s: memory error", __func__);
        return;
    }
    address->host = host;
    aud_sockaddr_from_address(&address->address, value, 0);
    dt_interface_set_add(&address->interfaces, interfaceIndex);
    address->link.element = address;
    dt_dnssd_host_addr_retain(address);
    aud_list_push_back(&host->addresses, &address->link);
    notify(&host->observers, host, address, DT_OBSERVER_ADDED);
}

void addressRemoved(dt_dnssd_host* host, std::uint32_t value, std::uint32_t interfaceIndex)
{
    dt_dnssd_host_addr* address = findAddress(host, value);
    if (!address || !dt_interface_set_remove(&address->interfaces, interfaceIndex))
        return;
    if (address->interfaces.count == 0) {
        notify(&host->observers, host, address, DT_OBSERVER_REMOVED);
        detachAddress(host, address);
    }
}

void DNSSD_API host_addr_callback(DNSServiceRef, DNSServiceFlags flags, std::uint32_t interfaceIndex,
    DNSServiceErrorType error, const char* fullName, std::uint16_t type, std::uint16_t, std::uint16_t length,
    const void* data, std::uint32_t, void* context)
{
    auto* host = static_cast<dt_dnssd_host*>(context);
    if (!host) {
        aud_process_log(AUD_PLOG_ERROR, "%s: no host in callback for '%s', type %u", __func__, fullName, type);
        return;
    }
    if (error != kDNSServiceErr_NoError) {
        aud_process_log(AUD_PLOG_ERROR, "%s: MDNS error: %d", __func__, static_cast<int>(error));
        return;
    }
    if (type != kDNSServiceType_A) {
        aud_process_log(AUD_PLOG_CRITICAL, "%s: Unexpected RR type %u while resolving address for '%s'", __func__,
            type, nameOf(host));
        return;
    }
    if (length != 4) {
        aud_process_log(AUD_PLOG_ERROR, "%s: Invalid rdlen = %u for A record", __func__, length);
        return;
    }
    std::uint32_t value;
    std::memcpy(&value, data, 4);
    bool added = flags & kDNSServiceFlagsAdd;
    char text[32];
    aud_process_log(AUD_PLOG_INFO, "%s: '%s': address '%s' %s on interface %u", __func__, nameOf(host),
        aud_inet_ntoa(value, text, sizeof text), added ? "added" : "removed", interfaceIndex);
    if (added) {
        addressAdded(host, value, interfaceIndex);
        host->changes |= DT_HOST_ADDRESS_ADDED;
    } else {
        addressRemoved(host, value, interfaceIndex);
        host->changes |= DT_HOST_ADDRESS_REMOVED;
    }
    dt_dnssd_defer(&host->service, notify_done_cb, host, nullptr);
}

} // namespace

bool dt_interface_set_contains(const dt_interface_set* set, std::uint32_t index)
{
    return std::find(set->indexes, set->indexes + set->count, index) != set->indexes + set->count;
}

bool dt_interface_set_add(dt_interface_set* set, std::uint32_t index)
{
    if (dt_interface_set_contains(set, index) || set->count == DT_INTERFACE_SET_SIZE)
        return false;
    set->indexes[set->count++] = index;
    return true;
}

bool dt_interface_set_remove(dt_interface_set* set, std::uint32_t index)
{
    auto* end = set->indexes + set->count;
    auto* found = std::find(set->indexes, end, index);
    if (found == end)
        return false;
    *found = set->indexes[--set->count];
    return true;
}

aud_error_t dt_dnssd_host_new(const char* name, dt_host_done_callback done, void* context, dt_dnssd_host** out)
{
    if (!name || !out)
        return AUD_ERR_INVALIDPARAMETER;
    auto* host = new (std::nothrow) dt_dnssd_host;
    std::size_t size = std::strlen(name) + 1;
    if (host)
        host->name.reset(new (std::nothrow) char[size]);
    if (!host || !host->name) {
        delete host;
        return AUD_ERR_NOMEMORY;
    }
    std::memcpy(host->name.get(), name, size);
    host->references = 1;
    host->done = done;
    host->context = context;
    *out = host;
    return AUD_SUCCESS;
}

aud_error_t dt_dnssd_host_query(dt_dnssd_host* host, aud_loop* loop, std::uint32_t interfaceIndex)
{
    if (dt_dnssd_service_is_open(&host->service))
        return AUD_ERR_ALREADY;
    DNSServiceRef ref = nullptr;
    DNSServiceErrorType error = DNSServiceQueryRecord(&ref, 0, interfaceIndex, host->name.get(), kDNSServiceType_A,
        kDNSServiceClass_IN, host_addr_callback, host);
    if (error != kDNSServiceErr_NoError)
        return AUD_ERR_DNSSDFAIL;
    auto readable = [](bool cancelled, aud_socket_t, int, void* context) {
        if (!cancelled)
            dt_dnssd_host_process(static_cast<dt_dnssd_host*>(context));
    };
    return dt_dnssd_service_adopt(&host->service, ref, loop, readable, host);
}

aud_error_t dt_dnssd_host_process(dt_dnssd_host* host)
{
    if (!dt_dnssd_service_is_open(&host->service))
        return AUD_ERR_INVALIDSTATE;
    return dt_dns_sd_process_result(&host->service);
}

void dt_dnssd_host_release(dt_dnssd_host* host)
{
    if (host->flags & DT_HOST_RELEASE_REQUESTED) {
        aud_process_log(AUD_PLOG_DEBUG, "%s: post-callback cleanup of '%s'", __func__, nameOf(host));
        return freeHost(host);
    }
    if (host->references == 0) {
        aud_process_log(AUD_PLOG_ERROR, "%s: release for '%s' already 0", __func__, nameOf(host));
        return;
    }
    host->references--;
    aud_process_log(AUD_PLOG_DEBUG, "%s: release for '%s' is %u", __func__, nameOf(host), host->references);
    if (host->references)
        return;
    if (host->flags & DT_HOST_CALLBACK_RUNNING) {
        host->flags |= DT_HOST_RELEASE_REQUESTED;
        return;
    }
    freeHost(host);
}

dt_dnssd_host_addr* dt_dnssd_host_addr_retain(dt_dnssd_host_addr* address)
{
    address->references++;
    aud_process_log(AUD_PLOG_DEBUG, "%s: retain for '%s' (0x%p) is %u", __func__, nameOf(address->host),
        static_cast<void*>(address), address->references);
    return address;
}

void dt_dnssd_host_addr_release(dt_dnssd_host_addr* address)
{
    char text[32];
    aud_sockaddr_to_text(&address->address, text, sizeof text);
    address->references--;
    if (address->host)
        aud_process_log(AUD_PLOG_DEBUG, "%s: release for %s for '%s' (0x%p) is %u", __func__, text,
            nameOf(address->host), static_cast<void*>(address), address->references);
    else
        aud_process_log(AUD_PLOG_DEBUG, "%s: release for %s [no parent] (0x%p) is %u", __func__, text,
            static_cast<void*>(address), address->references);
    if (address->references)
        return;
    if (address->link.owner) {
        aud_process_log(AUD_PLOG_CRITICAL, "%s: release while still in list - too many 'release' calls?", __func__);
        address->references = 1;
        return;
    }
    delete address;
}

std::size_t dt_dnssd_host_addr_interface_count(const dt_dnssd_host_addr* address)
{
    return address->interfaces.count;
}

void dt_dnssd_host_add_observer(dt_dnssd_host* host, dt_host_observer_callback callback, void* context)
{
    addObserver(&host->observers, callback, context);
}

void dt_dnssd_host_remove_observer(dt_dnssd_host* host, dt_host_observer_callback callback, void* context)
{
    removeObserver(&host->observers, callback, context);
}

void dt_dnssd_host_addr_add_observer(dt_dnssd_host_addr* address, dt_host_observer_callback callback, void* context)
{
    addObserver(&address->observers, callback, context);
}

void dt_dnssd_host_addr_remove_observer(dt_dnssd_host_addr* address, dt_host_observer_callback callback,
    void* context)
{
    removeObserver(&address->observers, callback, context);
}

} // namespace dante
