#pragma once

#include "dante/stack/support/Error.h"
#include "dante/stack/support/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
struct InterfaceAddress;
struct InterfaceSources;
}

// The computer's network interfaces, sorted so that wired Ethernet comes first.
namespace dante {

struct aud_env;

enum aud_interface_kind : int {
    AUD_INTERFACE_UNDETERMINED = 0,
    AUD_INTERFACE_WIRED = 1,
    AUD_INTERFACE_LOOPBACK = 2,
    AUD_INTERFACE_WIRELESS = 3,
    AUD_INTERFACE_VIRTUAL = 4,
    AUD_INTERFACE_FIREWIRE = 5,
    AUD_INTERFACE_BLUETOOTH = 6,
};

inline constexpr std::size_t AUD_INTERFACE_FRIENDLY_NAME_UNITS = 64;
inline constexpr std::size_t AUD_INTERFACE_NAME_SIZE = 256;

// Addresses in network byte order.
struct aud_interface {
    aud_utf16_t friendlyName[AUD_INTERFACE_FRIENDLY_NAME_UNITS];
    char name[AUD_INTERFACE_NAME_SIZE];
    char description[AUD_INTERFACE_NAME_SIZE];
    int index;
    // The index that packet information reports: the low 16 bits of index.
    int packetInfoIndex;
    int kind;
    std::uint32_t address;
    std::uint32_t netmask;
    std::uint32_t gateway;
    std::uint32_t dnsServer;
    bool up;
    bool multicast;
    // Mbit/s; 0 when unknown.
    std::uint32_t linkSpeed;
};

// Lists the interfaces of the computer (none is an empty list and success).
aud_error_t aud_interface_list_with_env(aud_env* env, std::vector<aud_interface>* out);
// The same over given interfaces and sources of facts.
aud_error_t aud_interface_list_from(aud_env* env, const std::vector<platform::InterfaceAddress>& addresses,
    const platform::InterfaceSources& sources, std::vector<aud_interface>* out);

} // namespace dante
