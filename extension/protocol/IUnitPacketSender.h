#pragma once

#include "base/core/object/Types.h"

#include <vector>

// What queues built packets on the connections of the console units: the communication
// core. A packet goes to the connection with the port bit of the unit with the device id,
// on the monitor session when useMonitor is set, else on the remote-control session;
// reserved is ignored. The answer is the queueing result, 0 when nothing was queued. The
// chunked form splits a packet of data items as the connection's frame size needs.
class IUnitPacketSender {
public:
    virtual Quillmark::uint8 sendToUnit(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const std::vector<Quillmark::uint8>& packet, Quillmark::uint8 reserved, Quillmark::uint8 useMonitor)
        = 0;
    virtual Quillmark::uint8 sendToUnitChunked(Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const Quillmark::uint8* buffer, Quillmark::int32 length, Quillmark::uint8 reserved, Quillmark::uint8 useMonitor)
        = 0;

protected:
    ~IUnitPacketSender() = default;
};
