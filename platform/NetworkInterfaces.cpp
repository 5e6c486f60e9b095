#include "platform/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/stat.h>

namespace platform {
namespace {

bool exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

std::string firstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

} // namespace

std::optional<std::vector<InterfaceAddress>> interfaceAddresses()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<InterfaceAddress> interfaces;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        InterfaceAddress* known = nullptr;
        for (InterfaceAddress& interface : interfaces) {
            if (interface.name == entry->ifa_name)
                known = &interface;
        }
        if (!known) {
            InterfaceAddress added;
            added.name = entry->ifa_name;
            added.index = static_cast<int>(if_nametoindex(entry->ifa_name));
            added.loopback = entry->ifa_flags & IFF_LOOPBACK;
            added.multicast = entry->ifa_flags & IFF_MULTICAST;
            added.running = entry->ifa_flags & IFF_RUNNING;
            interfaces.push_back(added);
            known = &interfaces.back();
        }
        if (known->address == 0 && entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            known->address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
            if (entry->ifa_netmask)
                known->netmask = reinterpret_cast<sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr;
        }
    }
    freeifaddrs(list);
    return interfaces;
}

InterfaceFacts interfaceFacts(const InterfaceSources& sources, const std::string& name)
{
    std::string folder = sources.sysfsRoot + "/class/net/" + name + "/";
    InterfaceFacts facts;
    facts.operationalState = firstLine(folder + "operstate");
    long long speed = std::atoll(firstLine(folder + "speed").c_str());
    facts.speed = speed > 0 && speed <= UINT32_MAX ? static_cast<std::uint32_t>(speed) : 0;
    std::string type = firstLine(folder + "type");
    facts.hardwareType = type.empty() ? -1 : std::atoi(type.c_str());
    facts.wireless = exists(folder + "wireless") || exists(folder + "phy80211");
    std::ifstream uevent(folder + "uevent");
    for (std::string line; std::getline(uevent, line);) {
        if (line == "DEVTYPE=bluetooth")
            facts.bluetooth = true;
        if (line == "DEVTYPE=wlan")
            facts.wireless = true;
    }
    facts.isVirtual = exists(sources.sysfsRoot + "/devices/virtual/net/" + name);
    return facts;
}

std::uint32_t interfaceGateway(const InterfaceSources& sources, const std::string& name)
{
    constexpr unsigned kRouteGateway = 0x2;
    std::ifstream table(sources.routeTable);
    std::string line;
    std::getline(table, line); // the column titles
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string interface, destination, gateway, flags;
        if (!(fields >> interface >> destination >> gateway >> flags) || interface != name)
            continue;
        // The table prints each address as the hex of its 32-bit value in memory.
        unsigned long value = std::strtoul(gateway.c_str(), nullptr, 16);
        if ((std::strtoul(flags.c_str(), nullptr, 16) & kRouteGateway) && value != 0)
            return static_cast<std::uint32_t>(value);
    }
    return 0;
}

std::uint32_t firstNameServer(const InterfaceSources& sources)
{
    std::ifstream configuration(sources.resolverConfiguration);
    for (std::string line; std::getline(configuration, line);) {
        std::istringstream fields(line);
        std::string keyword, address;
        in_addr parsed;
        if (fields >> keyword >> address && keyword == "nameserver"
            && inet_pton(AF_INET, address.c_str(), &parsed) == 1)
            return parsed.s_addr;
    }
    return 0;
}

} // namespace platform
