#pragma once

#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/protocol/UnitFrames.h"

#include <map>
#include <string>
#include <vector>

// The units' side of the communication core for the I/O units' tests: it records every
// packet queued for a unit and every workgroup message, and answers them as queued; the
// units' names, their version word and the selected network interface's address are the
// test's.
class RecordingCore final : public UnitCommunicationDouble {
public:
    struct UnitPacket {
        Quillmark::int32 deviceId;
        Quillmark::uint16 portBit;
        std::vector<Quillmark::uint8> packet;
    };
    struct WorkgroupMessage {
        Quillmark::uint8 category;
        Quillmark::uint8 command;
        std::vector<Quillmark::uint8> payload;
    };

    std::vector<UnitPacket> unitPackets;
    std::vector<WorkgroupMessage> workgroupMessages;
    std::map<Quillmark::uint64, std::string> names;
    std::string interfaceAddress;
    Quillmark::uint16 versionWord { kCurrentVersionWord };

    Quillmark::String unitName(Quillmark::uint64 unitKey) override
    {
        const auto found = names.find(unitKey);
        return found == names.end() ? Quillmark::String() : Quillmark::String(found->second.c_str());
    }
    Quillmark::String currentInterfaceAddress() override { return Quillmark::String(interfaceAddress.c_str()); }
    Quillmark::uint16 unitVersionWord(Quillmark::uint64) override { return versionWord; }
    // The documents of the hardware-setup items queued, in order; only those to the device
    // when one is given.
    std::vector<std::string> setupDocuments(Quillmark::int32 deviceId = kAnyDevice) const;
    static constexpr Quillmark::int32 kAnyDevice = -1;

    bool sendManagementMessage(Quillmark::uint8 category, Quillmark::uint8 command,
        const std::vector<Quillmark::uint8>& payload) override
    {
        workgroupMessages.push_back({ category, command, payload });
        return true;
    }
    bool isUnitReadyOnMonitor(Quillmark::uint64) override { return false; }
    Quillmark::uint8 sendToUnit(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const std::vector<Quillmark::uint8>& packet, Quillmark::uint8, Quillmark::uint8) override
    {
        unitPackets.push_back({ deviceId, portBit, packet });
        return 1;
    }
    Quillmark::uint8 sendToUnitChunked(Quillmark::int32, Quillmark::uint16, const Quillmark::uint8*, Quillmark::int32,
        Quillmark::uint8, Quillmark::uint8) override
    {
        return 0;
    }
};

inline std::vector<std::string> RecordingCore::setupDocuments(Quillmark::int32 deviceId) const
{
    std::vector<std::string> documents;
    for (const UnitPacket& sent : unitPackets) {
        if (deviceId != kAnyDevice && sent.deviceId != deviceId)
            continue;
        const std::vector<Quillmark::uint8>& packet = sent.packet;
        const Quillmark::int32 itemStart = UnitFrames::kPacketHeaderLength;
        if (packet.size() < size_t(itemStart + UnitFrames::kItemHeaderLength)
            || packet[size_t(itemStart + UnitFrames::kItemTypeOffset)] != UnitFrames::kItemHardwareSetup)
            continue;
        const Quillmark::uint32 itemLength = UnitFrames::get32(packet.data() + itemStart + UnitFrames::kLengthOffset);
        const auto begin = packet.begin() + itemStart + UnitFrames::kItemHeaderLength;
        documents.emplace_back(begin, packet.begin() + itemStart + itemLength);
    }
    return documents;
}
