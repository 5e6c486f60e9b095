#pragma once

#include "extension/net/INetworkInterfaceSource.h"

#include <string>

// An interface source that answers the records a test gives it.
class FixedInterfaceSource : public INetworkInterfaceSource {
public:
    bool readInterfaces(std::vector<NetworkInterface>& out) override
    {
        out = records;
        return answers;
    }

    // Adds a record of the interface id with a link-local address ending in lastByte.
    void add(Quillmark::uint64 interfaceId, Quillmark::uint8 lastByte, const char* name = "eth0")
    {
        NetworkInterface& record = records.emplace_back();
        record.interfaceId = interfaceId;
        record.interfaceIndex = Quillmark::uint32(records.size());
        record.address = { 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, lastByte };
        record.friendlyName.assignUtf8(name);
        record.description = record.friendlyName;
        record.addressText.printf("fe80::%x", lastByte);
    }

    // Adds the loopback as the one interface that tests on this host can reach: "::1"
    // on interface 1.
    void addLoopback(Quillmark::uint64 interfaceId)
    {
        NetworkInterface& record = records.emplace_back();
        record.interfaceId = interfaceId;
        record.interfaceIndex = 1;
        record.address[15] = 1;
        record.friendlyName.assignUtf8("lo");
        record.description = record.friendlyName;
        record.addressText.assign("::1");
    }

    std::vector<NetworkInterface> records;
    bool answers { true };
};
