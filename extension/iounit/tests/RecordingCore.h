#pragma once

#include "extension/device/encode/IUnitCommunication.h"

#include <vector>

// The units' side of the communication core for the I/O units' tests: it records every
// packet queued for a unit and every workgroup message, and answers them as queued.
class RecordingCore final : public IUnitCommunication {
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

    Quillmark::tresult queryInterface(const Quillmark::FUID&, void** obj) override
    {
        *obj = nullptr;
        return Quillmark::kNoInterface;
    }
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }
    Quillmark::int16 hostRole() override { return 0; }
    Quillmark::uint64 workgroupId() override { return 0; }
    bool sendManagementMessage(Quillmark::uint8 category, Quillmark::uint8 command,
        const std::vector<Quillmark::uint8>& payload) override
    {
        workgroupMessages.push_back({ category, command, payload });
        return true;
    }
    bool isModal() const override { return false; }
    bool isUnitReady(Quillmark::uint64) override { return true; }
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
