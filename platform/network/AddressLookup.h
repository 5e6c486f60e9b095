#pragma once

#include "platform/network/Socket.h"

#include <vector>

namespace platform {

// Why a lookup found nothing.
enum class LookupFailure {
    None,
    NoMemory,
    InvalidArgument,
    UnsupportedFamilyOrType,
    ServiceNotFound,
    HostNotFound,
    TryAgain,
    NoRecovery,
    // errno tells.
    System,
};

struct LookupResult {
    LookupFailure failure { LookupFailure::None };
    int systemError { 0 };
    // In the resolver's order; ports in host byte order.
    std::vector<Endpoint> endpoints;
};

// The IPv4 UDP endpoints of a host name (null: this host) and a service name or port
// number (null: port 0).
LookupResult lookupDatagramEndpoints(const char* host, const char* service);

} // namespace platform
