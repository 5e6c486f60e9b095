#pragma once

#include "extension/device/encode/IUnitCommunication.h"

#include <vector>

// The communication core as a unit's controls need it in tests: no workgroup, every unit
// ready, nothing sent anywhere, and every packet queued for a unit kept in order.
class PacketRecorder final : public IUnitCommunication {
public:
    std::vector<std::vector<Quillmark::uint8>> sent;
    // Per packet sent: whether it went on the monitor session.
    std::vector<Quillmark::uint8> onMonitor;

    Quillmark::tresult queryInterface(const Quillmark::FUID&, void** obj) override
    {
        *obj = nullptr;
        return Quillmark::kNoInterface;
    }
    Quillmark::uint32 addRef() override { return 1; }
    Quillmark::uint32 release() override { return 1; }
    Quillmark::int16 hostRole() override { return 0; }
    Quillmark::uint64 workgroupId() override { return 0; }
    bool sendManagementMessage(Quillmark::uint8, Quillmark::uint8, const std::vector<Quillmark::uint8>&) override
    {
        return false;
    }
    bool isModal() const override { return false; }
    bool isUnitReady(Quillmark::uint64) override { return true; }
    bool isUnitReadyOnMonitor(Quillmark::uint64) override { return true; }
    Quillmark::uint8 sendToUnit(Quillmark::int32, Quillmark::uint16, const std::vector<Quillmark::uint8>& packet,
        Quillmark::uint8, Quillmark::uint8 useMonitor) override
    {
        sent.push_back(packet);
        onMonitor.push_back(useMonitor);
        return 1;
    }
    Quillmark::uint8 sendToUnitChunked(Quillmark::int32, Quillmark::uint16, const Quillmark::uint8*, Quillmark::int32,
        Quillmark::uint8, Quillmark::uint8) override
    {
        return 1;
    }
};
