#pragma once

#include "extension/net/NetworkInterface.h"

#include <vector>

// Where the interface list reads the system's usable interfaces: the system itself, or a
// fixed list in tests.
class INetworkInterfaceSource {
public:
    // Replaces records with the usable interfaces in the system's order; false when the
    // system does not answer (records then empty).
    virtual bool readInterfaces(std::vector<NetworkInterface>& records) = 0;

protected:
    ~INetworkInterfaceSource() = default;
};
