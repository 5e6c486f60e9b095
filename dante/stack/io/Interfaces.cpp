#include "dante/stack/io/Interfaces.h"

#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Logging.h"
#include "platform/network/NetworkInterfaces.h"
#include "platform/system/SystemError.h"

#include <algorithm>

namespace dante {
namespace {

constexpr int kHardwareTypeIeee1394 = 24;

int kindOf(const platform::InterfaceAddress& address, const platform::InterfaceFacts& facts)
{
    if (address.loopback)
        return AUD_INTERFACE_LOOPBACK;
    if (facts.hardwareType == kHardwareTypeIeee1394)
        return AUD_INTERFACE_FIREWIRE;
    if (facts.wireless)
        return AUD_INTERFACE_WIRELESS;
    if (facts.bluetooth)
        return AUD_INTERFACE_BLUETOOTH;
    if (facts.isVirtual)
        return AUD_INTERFACE_VIRTUAL;
    return AUD_INTERFACE_WIRED;
}

// Up as the system reports it; a driver that reports no state counts as up while it runs.
bool isUp(const platform::InterfaceAddress& address, const platform::InterfaceFacts& facts)
{
    return facts.operationalState == "up" || (facts.operationalState == "unknown" && address.running);
}

aud_interface recordOf(aud_env* env, const platform::InterfaceAddress& address,
    const platform::InterfaceSources& sources)
{
    const char* function = "aud_interface_list_with_env";
    platform::InterfaceFacts facts = platform::interfaceFacts(sources, address.name);
    aud_interface record {};
    aud_utf8_to_utf16(address.name.c_str(), record.friendlyName, AUD_INTERFACE_FRIENDLY_NAME_UNITS);
    aud_strlcpy(record.name, address.name.c_str(), sizeof(record.name));
    aud_strlcpy(record.description, address.name.c_str(), sizeof(record.description));
    record.index = address.index;
    record.packetInfoIndex = address.index & 0xFFFF;
    if (record.packetInfoIndex != record.index) {
        aud_env_log(env, AUD_LOGLEVEL_WARNING,
            "%s: Possible windows interface index corruption: interface %s claims to have index %d."
            "Setting pktinfo_index to %d.\n",
            function, record.name, record.index, record.packetInfoIndex);
    }
    record.kind = kindOf(address, facts);
    record.address = address.address;
    record.netmask = address.netmask;
    record.gateway = platform::interfaceGateway(sources, address.name);
    record.dnsServer = platform::firstNameServer(sources);
    record.up = isUp(address, facts);
    record.multicast = address.multicast;
    aud_env_log(env, AUD_LOGLEVEL_DEBUG, "%s: UP=%u TX=%u RX=%u\n", function, record.up, facts.speed, facts.speed);
    if (record.up)
        record.linkSpeed = facts.speed;
    return record;
}

} // namespace

aud_error_t aud_interface_list_from(aud_env* env, const std::vector<platform::InterfaceAddress>& addresses,
    const platform::InterfaceSources& sources, std::vector<aud_interface>* out)
{
    if (!out)
        return AUD_ERR_INVALIDPARAMETER;
    std::vector<aud_interface> list;
    for (const platform::InterfaceAddress& address : addresses)
        list.push_back(recordOf(env, address, sources));
    std::stable_sort(list.begin(), list.end(), [](const aud_interface& a, const aud_interface& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
    });
    *out = std::move(list);
    return AUD_SUCCESS;
}

aud_error_t aud_interface_list_with_env(aud_env* env, std::vector<aud_interface>* out)
{
    if (!out)
        return AUD_ERR_INVALIDPARAMETER;
    auto addresses = platform::interfaceAddresses();
    if (!addresses)
        return aud_error_from_system(platform::SystemError::last().code());
    return aud_interface_list_from(env, *addresses, platform::InterfaceSources {}, out);
}

} // namespace dante
