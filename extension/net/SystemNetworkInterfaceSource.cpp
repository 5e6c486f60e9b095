/*
 * Turns the platform's list of network adapters into interface records, one for each usable
 * link-local address. An adapter with two such addresses therefore gives two records that share
 * one interface id.
 */
#include "extension/net/SystemNetworkInterfaceSource.h"

using namespace Quillmark;

namespace {

constexpr size_t kPhysicalAddressSize = 6;
// The address that a tunnelling adapter shows as link-local; it reaches no unit.
constexpr std::array<uint8, 16> kTunnelLinkLocal { 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFD };

bool isUsableLinkLocal(const platform::AdapterAddress& address)
{
    return address.bytes[0] == 0xFE && address.bytes[1] == 0x80 && address.bytes != kTunnelLinkLocal;
}

uint64 physicalAddressId(const std::vector<std::uint8_t>& bytes)
{
    // The first byte ends up highest: 02 00 00 00 00 05 becomes 0x020000000005. Six bytes fill the
    // low 48 bits, so nothing is shifted out.
    uint64 id = 0;
    for (std::uint8_t byte : bytes)
        id = (id << 8) | byte;
    return id;
}

} // namespace

SystemNetworkInterfaceSource& SystemNetworkInterfaceSource::instance()
{
    static SystemNetworkInterfaceSource source;
    return source;
}

bool SystemNetworkInterfaceSource::readInterfaces(std::vector<NetworkInterface>& records)
{
    // Cleared before the query, so a failure leaves the caller an empty list and not the previous
    // one.
    records.clear();
    platform::ErrorOr<std::vector<platform::NetworkAdapter>> adapters = platform::networkAdapters();
    if (adapters.isError())
        return false;
    selectInterfaces(adapters.value(), records);
    return true;
}

void SystemNetworkInterfaceSource::selectInterfaces(const std::vector<platform::NetworkAdapter>& adapters,
    std::vector<NetworkInterface>& records)
{
    // Records are appended to what the vector already holds; readInterfaces does the clearing.
    for (const platform::NetworkAdapter& adapter : adapters) {
        if (adapter.physicalAddress.size() != kPhysicalAddressSize || adapter.loopback)
            continue;
        for (const platform::AdapterAddress& address : adapter.addresses) {
            if (address.transient)
                continue;
            std::string text = platform::numericAddressText(address.bytes, address.scopeId);
            if (text.empty() || !isUsableLinkLocal(address))
                continue;
            NetworkInterface& record = records.emplace_back();
            record.interfaceId = physicalAddressId(adapter.physicalAddress);
            record.interfaceIndex = address.scopeId;
            record.address = address.bytes;
            // The system gives an adapter one name, which serves as both.
            record.friendlyName.assignUtf8(adapter.name.c_str());
            record.description = record.friendlyName;
            // The zone is cut off because interfaceIndex already carries it, and
            // TCPThread::nodeName joins the two again: "fe80::1%4" is kept as "fe80::1". Without a
            // '%' the whole text stays.
            record.addressText.assign(text.substr(0, text.find('%')).c_str());
        }
    }
}
