/*
 * Turns host names and configured interfaces into addresses and indexes, and formats address lists
 * for logs. The interface searches take a fresh list from aud_interface_list_with_env on each call
 * and pick the first entry that fits, so list order decides between several matches. Outputs of
 * the single lookups are written on success only. Nothing is kept between calls.
 */
#include "dante/stack/io/Support.h"

#include "dante/stack/support/Format.h"
#include "dante/stack/support/Text.h"
#include "platform/network/AddressLookup.h"

#include <cstring>

namespace dante {
namespace {

aud_error_t lookupError(const platform::LookupResult& result)
{
    using platform::LookupFailure;
    // Each portable failure maps to one stack code; only System leaves the switch, since its
    // meaning lies in the separate systemError value.
    switch (result.failure) {
    case LookupFailure::None:
        return AUD_SUCCESS;
    case LookupFailure::NoMemory:
        return AUD_ERR_NOMEMORY;
    case LookupFailure::InvalidArgument:
        return AUD_ERR_INVALIDPARAMETER;
    case LookupFailure::UnsupportedFamilyOrType:
        return AUD_ERR_NOTSUPPORTED;
    case LookupFailure::ServiceNotFound:
        return AUD_ERR_NOTFOUND;
    case LookupFailure::HostNotFound:
        return AUD_ERR_NODATA;
    case LookupFailure::TryAgain:
        return AUD_ERR_TRYAGAIN;
    case LookupFailure::NoRecovery:
        return AUD_ERR_FAULT;
    case LookupFailure::System:
        break;
    }
    return aud_error_from_system(result.systemError);
}

// The first of the machine's interfaces that matches.
template<typename Matches>
aud_error_t findInterface(aud_env* env, aud_interface* out, Matches matches)
{
    if (!out)
        return AUD_ERR_INVALIDPARAMETER;
    std::vector<aud_interface> list;
    aud_error_t result = aud_interface_list_with_env(env, &list);
    if (result != AUD_SUCCESS)
        return result;
    for (const aud_interface& interface : list) {
        // The match is copied out because the list dies with this call.
        if (matches(interface)) {
            *out = interface;
            return AUD_SUCCESS;
        }
    }
    return AUD_ERR_NOTFOUND;
}

} // namespace

aud_error_t aud_host_lookup(const char* host, const char* service, aud_sockaddr_in* out)
{
    // One of host and service may be null, but not both.
    if (!out || (!host && !service))
        return AUD_ERR_INVALIDPARAMETER;
    platform::LookupResult result = platform::lookupDatagramEndpoints(host, service);
    if (result.failure != platform::LookupFailure::None)
        return lookupError(result);
    // A lookup that succeeds without endpoints reads the same to the caller as an unknown host.
    if (result.endpoints.empty())
        return AUD_ERR_NODATA;
    aud_sockaddr_from_address(out, result.endpoints[0].address, result.endpoints[0].port);
    return AUD_SUCCESS;
}

aud_error_t aud_interface_by_index(aud_env* env, int index, aud_interface* out)
{
    return findInterface(env, out, [index](const aud_interface& interface) { return interface.index == index; });
}

aud_error_t aud_interface_localhost(aud_env* env, aud_interface* out)
{
    return findInterface(env, out, [](const aud_interface& interface) { return interface.kind == AUD_INTERFACE_LOOPBACK; });
}

// Success means that the list could be read, not that every entry matched: callers must check the
// flags of each entry. On an error return the entries are untouched.
aud_error_t aud_interfaces_resolve(aud_env* env, aud_configured_interface* entries, std::size_t count)
{
    if (!entries || count == 0)
        return AUD_ERR_INVALIDPARAMETER;
    std::vector<aud_interface> list;
    aud_error_t result = aud_interface_list_with_env(env, &list);
    if (result != AUD_SUCCESS)
        return result;
    if (list.empty())
        return AUD_ERR_NOTFOUND;
    for (std::size_t i = 0; i < count; ++i) {
        aud_configured_interface& entry = entries[i];
        const aud_interface* match = nullptr;
        for (const aud_interface& interface : list) {
            // The index bit wins when both bits are set, so an entry resolved earlier is looked up
            // by its index again and gets its name refreshed.
            if ((entry.flags & AUD_CONFIGURED_BY_INDEX) ? interface.index == entry.index
                                                        : std::strcmp(interface.name, entry.name) == 0) {
                match = &interface;
                break;
            }
        }
        // RESOLVED is both bits together, so this tests for either one. An entry with neither is
        // cleared even if its name matched. An entry with flags 0x02 whose name belongs to
        // interface 3 leaves with index 3 and flags 0x03.
        if (!match || !(entry.flags & AUD_CONFIGURED_RESOLVED)) {
            entry.flags = 0;
            continue;
        }
        entry.index = match->index;
        aud_strlcpy(entry.name, match->name, sizeof(entry.name));
        entry.flags = AUD_CONFIGURED_RESOLVED;
    }
    return AUD_SUCCESS;
}

char* aud_address_list_text(const aud_address_port* list, std::size_t count, char* buffer, std::size_t size)
{
    // With no room even for the terminator the buffer is not touched.
    if (size == 0)
        return buffer;
    buffer[0] = '\0';
    // The first entry brings its own opening bracket, so only an empty list needs one here.
    if (count == 0)
        aud_strlcat(buffer, "[", size);
    for (std::size_t i = 0; i < count; ++i) {
        char address[16];
        // The longest entry is 1 + 15 + 1 + 5 characters and a terminator, 23 bytes.
        char entry[32];
        aud_snprintf(entry, sizeof(entry), "%c%s:%u", i == 0 ? '[' : ',',
            aud_inet_ntoa(list[i].address, address, sizeof(address)), list[i].port);
        aud_strlcat(buffer, entry, size);
    }
    aud_strlcat(buffer, "]", size);
    return buffer;
}

} // namespace dante
