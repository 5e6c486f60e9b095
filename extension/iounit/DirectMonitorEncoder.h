#pragma once

#include "extension/device/encode/KIV_Encoder.h"

#include <memory>
#include <vector>

// The direct-monitoring commands of an I/O unit, one VRCP packet of one control item on
// the unit's connection KIV_Encoder::kPortBitIoUnit: a route command carrying the held
// bytes (a route batch) and the fixed close command. The item's payload starts with the
// command's four bytes; the held bytes follow, padded with zeros to a multiple of 4 that
// the item's length does not count. The rack's and the MADI and Dante interface's encoders
// are this one under the name of their unit kind.
class DirectMonitorEncoder : public KIV_Encoder {
public:
    static constexpr Quillmark::uint8 kCommandClass = 0x04;
    static constexpr Quillmark::uint8 kRouteCommand = 0x00;
    static constexpr Quillmark::uint8 kCloseCommand = 0x01;
    static constexpr Quillmark::int32 kCommandLength = 4;

    DirectMonitorEncoder() = default;
    // Holds a copy of length bytes; none when data is null or length is 0.
    DirectMonitorEncoder(const Quillmark::uint8* data, Quillmark::uint32 length);
    ~DirectMonitorEncoder() override;
    DirectMonitorEncoder(const DirectMonitorEncoder&) = delete;
    DirectMonitorEncoder& operator=(const DirectMonitorEncoder&) = delete;

    // Replaces the held bytes with a copy of length bytes.
    void setData(const Quillmark::uint8* data, Quillmark::uint32 length);
    Quillmark::uint32 dataLength() const { return m_length; }

    // The route command with the held bytes, queued on the unit with the device id; false
    // at once without a core.
    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    // The close command, queued in the same way.
    bool sendClose(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor);

    std::vector<Quillmark::uint8> routePacket() const;
    static std::vector<Quillmark::uint8> closePacket();

private:
    static bool queue(IUnitCommunication* communication, Quillmark::int32 deviceId,
        const std::vector<Quillmark::uint8>& packet, Quillmark::uint8 useMonitor);

    std::unique_ptr<Quillmark::uint8[]> m_data;
    Quillmark::uint32 m_length { 0 };
};

// The route batch of length bytes through a unit's gate, by its kind's encoder: a closed
// gate answers "not sent", so that a caller keeps what it still has to send.
template<class Encoder>
bool sendThroughGate(bool gateOpen, IUnitCommunication* communication, Quillmark::int32 deviceId,
    const Quillmark::uint8* bytes, Quillmark::uint32 length)
{
    if (!gateOpen)
        return false;
    Encoder command(bytes, length);
    return command.send(communication, deviceId, 0);
}

// The close command through the gate: behind a closed gate there is nothing to close.
template<class Encoder>
bool closeThroughGate(bool gateOpen, IUnitCommunication* communication, Quillmark::int32 deviceId)
{
    if (!gateOpen)
        return true;
    Encoder command;
    return command.sendClose(communication, deviceId, 0);
}
