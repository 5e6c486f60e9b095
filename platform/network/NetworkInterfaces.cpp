/*
 * Lists the network interfaces through getifaddrs() and adds what a netlink dump and the system's
 * text files tell of them. networkAdapters() first collects the IPv6 addresses that are not usable
 * yet, then groups the entries by interface index and marks the addresses found in that set.
 * interfaceAddresses() groups by name instead and keeps at most one IPv4 address for an interface.
 * The functions that take an InterfaceSources read its files anew at each call and fall back to
 * default values when a file cannot be read.
 */
#include "platform/network/NetworkInterfaces.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <set>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// lstat() does not follow a link, so a symbolic link counts as existing even when its target is
// gone.
bool exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

// A file that is missing or cannot be read leaves the line empty, which callers cannot tell from
// an empty first line.
std::string firstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// An IPv6 address of one interface, as the key of the set of transient addresses.
using ScopedAddressKey = std::pair<std::uint32_t, std::array<std::uint8_t, 16>>;

// Walks the attributes behind the ifaddrmsg of one message; RTA_NEXT lowers length at each step,
// which ends the walk. The interface index is part of the key because the same link-local address
// may stand on several interfaces.
void noteTransientAddress(const nlmsghdr* message, std::set<ScopedAddressKey>& transient)
{
    const auto* info = static_cast<const ifaddrmsg*>(NLMSG_DATA(message));
    std::uint32_t flags = info->ifa_flags;
    std::array<std::uint8_t, 16> address {};
    bool haveAddress = false;
    int length = int(IFA_PAYLOAD(message));
    for (const rtattr* attribute = IFA_RTA(info); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        // The message header has room for 8 bits of flags; the IFA_FLAGS attribute carries all 32
        // and replaces them where the kernel sends it.
        if (attribute->rta_type == IFA_FLAGS && RTA_PAYLOAD(attribute) >= sizeof(std::uint32_t))
            std::memcpy(&flags, RTA_DATA(attribute), sizeof(std::uint32_t));
        if (attribute->rta_type == IFA_ADDRESS && RTA_PAYLOAD(attribute) == address.size()) {
            std::memcpy(address.data(), RTA_DATA(attribute), address.size());
            haveAddress = true;
        }
    }
    if (haveAddress && (flags & (IFA_F_TENTATIVE | IFA_F_DADFAILED)))
        transient.insert({ info->ifa_index, address });
}

// NLMSG_OK without its comparison of the header's unsigned length with the signed rest.
bool isWholeMessage(const nlmsghdr* message, int length)
{
    // The sign is settled first: once length is at least the 16 bytes of a header, the cast to
    // unsigned cannot turn a negative rest into a huge bound. With 20 bytes left, a message that
    // claims 24 is refused.
    return length >= int(sizeof(nlmsghdr)) && message->nlmsg_len >= sizeof(nlmsghdr)
        && message->nlmsg_len <= unsigned(length);
}

// The IPv6 addresses that are tentative or failed duplicate detection, from a dump of the
// route socket; false when the dump fails.
bool readTransientAddresses(std::set<ScopedAddressKey>& transient)
{
    int handle = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (handle < 0)
        return false;
    struct {
        nlmsghdr header;
        ifaddrmsg body;
    } request {};
    // Header and body lie back to back, 16 and 8 bytes, so the request is 24 bytes long.
    request.header.nlmsg_len = sizeof(request);
    request.header.nlmsg_type = RTM_GETADDR;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.body.ifa_family = AF_INET6;
    bool complete = send(handle, &request, sizeof(request), 0) == ssize_t(sizeof(request));
    std::vector<char> buffer(32768);
    for (bool done = !complete; !done;) {
        // One recv() may bring several messages, and a dump may take several receives; NLMSG_DONE
        // is what tells that the list is whole.
        ssize_t received = recv(handle, buffer.data(), buffer.size(), 0);
        if (received <= 0) {
            complete = false;
            break;
        }
        int length = int(received);
        for (auto* message = reinterpret_cast<const nlmsghdr*>(buffer.data()); isWholeMessage(message, length);
             message = NLMSG_NEXT(message, length)) {
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
                complete = message->nlmsg_type == NLMSG_DONE;
                done = true;
                break;
            }
            if (message->nlmsg_type == RTM_NEWADDR)
                noteTransientAddress(message, transient);
        }
    }
    close(handle);
    return complete;
}

// Finds the adapter of the entry's interface or appends it. The pointer leads into the vector, so
// it must not be kept past the next call, which may append and move the elements.
NetworkAdapter* adapterOfIndex(std::vector<NetworkAdapter>& adapters, const ifaddrs& entry)
{
    std::uint32_t index = if_nametoindex(entry.ifa_name);
    for (NetworkAdapter& adapter : adapters) {
        if (adapter.index == index)
            return &adapter;
    }
    NetworkAdapter& added = adapters.emplace_back();
    added.name = entry.ifa_name;
    added.index = index;
    added.loopback = entry.ifa_flags & IFF_LOOPBACK;
    return &added;
}

} // namespace

ErrorOr<std::vector<NetworkAdapter>> networkAdapters()
{
    std::set<ScopedAddressKey> transient;
    if (!readTransientAddresses(transient))
        return SystemError::last();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return SystemError::last();
    std::vector<NetworkAdapter> adapters;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An entry may come without an address; as AF_UNSPEC it is skipped along with the IPv4
        // ones.
        int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if (family != AF_PACKET && family != AF_INET6)
            continue;
        NetworkAdapter* adapter = adapterOfIndex(adapters, *entry);
        if (family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            // The reported length may exceed the 8 bytes that sll_addr holds: an Ethernet address
            // gives 6, while a length of 20 is cut to 8.
            std::size_t length = std::min<std::size_t>(link->sll_halen, sizeof(link->sll_addr));
            adapter->physicalAddress.assign(link->sll_addr, link->sll_addr + length);
        } else {
            const auto* internet = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            AdapterAddress& address = adapter->addresses.emplace_back();
            std::memcpy(address.bytes.data(), &internet->sin6_addr, address.bytes.size());
            address.scopeId = internet->sin6_scope_id;
            address.transient = transient.count({ adapter->index, address.bytes }) != 0;
        }
    }
    freeifaddrs(list);
    return adapters;
}

std::string numericAddressText(const std::array<std::uint8_t, 16>& bytes, std::uint32_t scopeId)
{
    sockaddr_in6 address {};
    address.sin6_family = AF_INET6;
    std::memcpy(&address.sin6_addr, bytes.data(), bytes.size());
    address.sin6_scope_id = scopeId;
    char text[NI_MAXHOST];
    // NI_NUMERICHOST keeps this a plain conversion without a name lookup. With scope 2, fe80::1
    // becomes "fe80::1%eth0" when eth0 has index 2.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof(address), text, sizeof(text), nullptr, 0,
            NI_NUMERICHOST)
        != 0)
        return {};
    return text;
}

std::optional<std::vector<InterfaceAddress>> interfaceAddresses()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<InterfaceAddress> interfaces;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs() gives an entry for each address, so one interface can come up several times
        // and is looked for by name before it is added.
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
            // Taken after push_back(), which may have moved the elements.
            known = &interfaces.back();
        }
        // An address of 0 means none was found yet, so the first IPv4 entry wins and the netmask
        // comes from that same entry.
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
    // An unreadable file and a negative number such as "-1" both end as 0; "1000" stays 1000.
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
        // inet_pton() takes dotted IPv4 text here, so a line such as "nameserver ::1" is passed
        // over and the search goes on.
        if (fields >> keyword >> address && keyword == "nameserver"
            && inet_pton(AF_INET, address.c_str(), &parsed) == 1)
            return parsed.s_addr;
    }
    return 0;
}

} // namespace platform
