#pragma once

#include "dante/stack/io/Address.h"
#include "dante/stack/protocol/DnssdService.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/List.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The IPv4 addresses of one host name as multicast DNS reports them, per interface, with
// reference counts and observers. Observer calls and the host's final release are deferred
// until the library's callbacks of a processing pass have returned, so that nothing is
// freed while a callback still uses it.
namespace dante {

struct dt_dnssd_host;
struct dt_dnssd_host_addr;

enum : unsigned {
    DT_HOST_CALLBACK_RUNNING = 0x01,
    DT_HOST_RELEASE_REQUESTED = 0x02,
};

// Change flags given to the done callback.
enum : unsigned {
    DT_HOST_ADDRESS_REMOVED = 0x01,
    DT_HOST_ADDRESS_ADDED = 0x02,
};

enum dt_observer_kind : int {
    DT_OBSERVER_ADDED = 1,
    DT_OBSERVER_REMOVED = 2,
};

using dt_host_done_callback = void (*)(dt_dnssd_host* host, unsigned changes);
// address is null when the host itself goes.
using dt_host_observer_callback = void (*)(dt_dnssd_host* host, dt_dnssd_host_addr* address, int kind,
    void* context);

// The interfaces an address is present on: a few interface indexes of any size (indexes
// of network namespaces and virtual links often exceed 31).
inline constexpr std::size_t DT_INTERFACE_SET_SIZE = 16;
struct dt_interface_set {
    std::size_t count;
    std::uint32_t indexes[DT_INTERFACE_SET_SIZE];
};
bool dt_interface_set_contains(const dt_interface_set* set, std::uint32_t index);
// False when present already or full.
bool dt_interface_set_add(dt_interface_set* set, std::uint32_t index);
// False when absent.
bool dt_interface_set_remove(dt_interface_set* set, std::uint32_t index);

struct dt_observer {
    bool active;
    dt_host_observer_callback callback;
    void* context;
};

struct dt_observer_list {
    std::vector<dt_observer> entries;
    bool notifying { false };
};

struct dt_dnssd_host_addr {
    dt_dnssd_host* host { nullptr };
    unsigned references { 0 };
    aud_sockaddr_in address {};
    dt_interface_set interfaces {};
    dt_observer_list observers;
    aud_list_node link;
};

struct dt_dnssd_host {
    std::unique_ptr<char[]> name;
    unsigned references { 0 };
    unsigned flags { 0 };
    unsigned changes { 0 };
    dt_host_done_callback done { nullptr };
    void* context { nullptr };
    aud_list addresses;
    dt_observer_list observers;
    dt_dnssd_service service;
};

// A host with one reference; NOMEMORY, INVALIDPARAMETER without a name.
aud_error_t dt_dnssd_host_new(const char* name, dt_host_done_callback done, void* context, dt_dnssd_host** out);
// Starts the query of the host's A records on interfaceIndex (0 for all), watched on loop
// when given; DNSSDFAIL when the library refuses, ALREADY while one runs.
aud_error_t dt_dnssd_host_query(dt_dnssd_host* host, aud_loop* loop, std::uint32_t interfaceIndex);
// Select mode: hands over the replies that wait.
aud_error_t dt_dnssd_host_process(dt_dnssd_host* host);
void dt_dnssd_host_release(dt_dnssd_host* host);

dt_dnssd_host_addr* dt_dnssd_host_addr_retain(dt_dnssd_host_addr* address);
void dt_dnssd_host_addr_release(dt_dnssd_host_addr* address);
std::size_t dt_dnssd_host_addr_interface_count(const dt_dnssd_host_addr* address);

// Observers of the host's addresses coming and going, and of one address going.
void dt_dnssd_host_add_observer(dt_dnssd_host* host, dt_host_observer_callback callback, void* context);
void dt_dnssd_host_remove_observer(dt_dnssd_host* host, dt_host_observer_callback callback, void* context);
void dt_dnssd_host_addr_add_observer(dt_dnssd_host_addr* address, dt_host_observer_callback callback, void* context);
void dt_dnssd_host_addr_remove_observer(dt_dnssd_host_addr* address, dt_host_observer_callback callback,
    void* context);

} // namespace dante
