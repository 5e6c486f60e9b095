/*
 * Resolves names through getaddrinfo, blocking the caller meanwhile, and copies the IPv4 results
 * out or maps the resolver's error code.
 */
#include "platform/network/AddressLookup.h"

#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>

namespace platform {
namespace {

LookupFailure failureOf(int code)
{
    switch (code) {
    case EAI_MEMORY:
        return LookupFailure::NoMemory;
    case EAI_BADFLAGS:
        return LookupFailure::InvalidArgument;
    case EAI_FAMILY:
    case EAI_SOCKTYPE:
        return LookupFailure::UnsupportedFamilyOrType;
    case EAI_SERVICE:
        return LookupFailure::ServiceNotFound;
    case EAI_NONAME:
    case EAI_NODATA:
        return LookupFailure::HostNotFound;
    case EAI_AGAIN:
        return LookupFailure::TryAgain;
    case EAI_FAIL:
        return LookupFailure::NoRecovery;
    // EAI_SYSTEM ends here, and so does any code not listed, for which systemError stays 0.
    default:
        return LookupFailure::System;
    }
}

} // namespace

LookupResult lookupDatagramEndpoints(const char* host, const char* service)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    // Fixing the type and protocol keeps the resolver from repeating each address once per socket
    // type.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* results = nullptr;
    LookupResult result;
    int code = getaddrinfo(host, service, &hints, &results);
    if (code != 0) {
        result.failure = failureOf(code);
        result.systemError = code == EAI_SYSTEM ? errno : 0;
        return result;
    }
    for (addrinfo* entry = results; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET)
            continue;
        auto* address = reinterpret_cast<sockaddr_in*>(entry->ai_addr);
        // The address stays in network byte order while the port is converted: the bytes 0x00 0x50
        // give 80.
        result.endpoints.push_back({ address->sin_addr.s_addr, ntohs(address->sin_port) });
    }
    freeaddrinfo(results);
    return result;
}

} // namespace platform
