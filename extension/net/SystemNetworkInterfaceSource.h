#pragma once

#include "extension/net/INetworkInterfaceSource.h"
#include "platform/network/NetworkInterfaces.h"

// The system's interfaces: the link-local IPv6 addresses of the adapters with a 6-byte
// physical address that are not the loopback, skipping addresses that are not usable yet.
class SystemNetworkInterfaceSource : public INetworkInterfaceSource {
public:
    static SystemNetworkInterfaceSource& instance();

    bool readInterfaces(std::vector<NetworkInterface>& records) override;

    // The records of the usable addresses of adapters, in their order.
    static void selectInterfaces(const std::vector<platform::NetworkAdapter>& adapters,
        std::vector<NetworkInterface>& records);
};
