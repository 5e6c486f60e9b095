#pragma once

#include "platform/system/SystemError.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The computer's network interfaces as the system lists them, and what the system's files
// tell of each. Addresses are in network byte order.
namespace platform {

struct InterfaceAddress {
    std::string name;
    int index { 0 };
    // The first IPv4 address and its netmask; 0 when the interface has none.
    std::uint32_t address { 0 };
    std::uint32_t netmask { 0 };
    bool loopback { false };
    bool multicast { false };
    bool running { false };
};

// Every interface once, in the system's order; empty with errno set when the system
// refuses the list.
std::optional<std::vector<InterfaceAddress>> interfaceAddresses();

// One IPv6 address of an adapter.
struct AdapterAddress {
    std::array<std::uint8_t, 16> bytes {};
    // The interface index for a link-local address, else 0.
    std::uint32_t scopeId { 0 };
    // Not yet usable: tentative while duplicate detection runs, or duplicate detection failed.
    bool transient { false };
};

// A network adapter with its link-layer address and its IPv6 addresses, in the system's
// order.
struct NetworkAdapter {
    std::string name;
    std::uint32_t index { 0 };
    // The link-layer (physical) address; 6 bytes for Ethernet-like adapters.
    std::vector<std::uint8_t> physicalAddress;
    bool loopback { false };
    std::vector<AdapterAddress> addresses;
};

// Every adapter once, in the order of their indices' first listing, with their IPv6
// addresses in the system's order.
ErrorOr<std::vector<NetworkAdapter>> networkAdapters();
// The numeric text of an IPv6 address, with "%" and the interface name of a link-local
// scope; empty when the system cannot convert it.
std::string numericAddressText(const std::array<std::uint8_t, 16>& bytes, std::uint32_t scopeId);

// Where the facts about interfaces are read; tests point them at trees of their own.
struct InterfaceSources {
    std::string sysfsRoot { "/sys" };
    std::string routeTable { "/proc/net/route" };
    std::string resolverConfiguration { "/etc/resolv.conf" };
};

struct InterfaceFacts {
    // "up", "down", "unknown", ...; empty when it cannot be read.
    std::string operationalState;
    // Mbit/s; 0 when unknown.
    std::uint32_t speed { 0 };
    // The hardware type (1 Ethernet, 24 IEEE 1394, ...); -1 when it cannot be read.
    int hardwareType { -1 };
    bool wireless { false };
    bool bluetooth { false };
    // A software interface (bridge, veth, tunnel ...).
    bool isVirtual { false };
};

InterfaceFacts interfaceFacts(const InterfaceSources& sources, const std::string& name);
// The first gateway of the interface's routes; 0 when it has none.
std::uint32_t interfaceGateway(const InterfaceSources& sources, const std::string& name);
// The first IPv4 name server the resolver is configured with; 0 when none.
std::uint32_t firstNameServer(const InterfaceSources& sources);

} // namespace platform
