#pragma once

#include "extension/device/tests/UnitCommunicationDouble.h"

#include <vector>

// The communication core as a unit's controls need it in tests: no workgroup, every unit
// ready, nothing sent anywhere, and every packet queued for a unit kept in order.
class PacketRecorder final : public UnitCommunicationDouble {
public:
    std::vector<std::vector<Quillmark::uint8>> sent;
    // Per packet sent: whether it went on the monitor session.
    std::vector<Quillmark::uint8> onMonitor;

    Quillmark::uint8 sendToUnit(Quillmark::int32, Quillmark::uint16, const std::vector<Quillmark::uint8>& packet,
        Quillmark::uint8, Quillmark::uint8 useMonitor) override
    {
        sent.push_back(packet);
        onMonitor.push_back(useMonitor);
        return 1;
    }
};
