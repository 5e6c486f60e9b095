#pragma once

#include "extension/device/tests/UnitCommunicationDouble.h"

#include <functional>

// The communication core as a unit's side sees one that was made and not started: no host
// role until the test gives one, no unit ready (also on the monitor), and every packet for a
// unit, whole or chunked, handed to the test's sink, whose answer is the queueing result (0
// without a sink). Lives longer than the devices made on it.
class UnstartedCoreDouble final : public UnitCommunicationDouble {
public:
    using PacketSink = std::function<Quillmark::uint8(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* bytes, Quillmark::int32 length, bool useMonitor)>;

    PacketSink sink;
    Quillmark::int16 role { kNoHostRole };

    Quillmark::int16 hostRole() override { return role; }
    bool isUnitReady(Quillmark::uint64) override { return false; }
    bool isUnitReadyOnMonitor(Quillmark::uint64) override { return false; }
    Quillmark::uint8 sendToUnit(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const std::vector<Quillmark::uint8>& packet, Quillmark::uint8, Quillmark::uint8 useMonitor) override
    {
        return take(deviceId, portBit, packet.data(), Quillmark::int32(packet.size()), useMonitor);
    }
    Quillmark::uint8 sendToUnitChunked(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* buffer, Quillmark::int32 length, Quillmark::uint8, Quillmark::uint8 useMonitor) override
    {
        return take(deviceId, portBit, buffer, length, useMonitor);
    }

private:
    Quillmark::uint8 take(Quillmark::int32 deviceId, Quillmark::uint16 portBit, const Quillmark::uint8* bytes,
        Quillmark::int32 length, Quillmark::uint8 useMonitor)
    {
        return sink ? sink(deviceId, portBit, bytes, length, useMonitor != 0) : 0;
    }
};
