/*
 * Turns a route batch or a close request into one control-item packet and queues it for the I/O
 * unit. Both commands share a path: a packet builder puts the four command bytes in front of the
 * optional data, and a common queue step adds the connection. The constructor and setData take a
 * copy of the data, so the caller's buffer need not outlive the call.
 */
#include "extension/iounit/DirectMonitorEncoder.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

namespace {

std::vector<uint8> directMonitorItem(uint8 command, const uint8* data, uint32 length)
{
    std::vector<uint8> payload { DirectMonitorEncoder::kCommandClass, command, 0, 0 };
    // Null data leaves the four command bytes alone, so a close has the payload 4, 1, 0, 0, while
    // a route with 8 held bytes has 12.
    if (data)
        payload.insert(payload.end(), data, data + length);
    return UnitFrames::singleItemPacket(UnitFrames::kItemControl, payload);
}

} // namespace

DirectMonitorEncoder::DirectMonitorEncoder(const uint8* data, uint32 length)
{
    setData(data, length);
}

DirectMonitorEncoder::~DirectMonitorEncoder() = default;

void DirectMonitorEncoder::setData(const uint8* data, uint32 length)
{
    m_length = length;
    m_data = copyData(data, m_length);
}

bool DirectMonitorEncoder::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    // A null communication ends the expression before the packet is built.
    return communication && queue(communication, deviceId, routePacket(), useMonitor);
}

bool DirectMonitorEncoder::sendClose(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queue(communication, deviceId, closePacket(), useMonitor);
}

std::vector<uint8> DirectMonitorEncoder::routePacket() const
{
    return directMonitorItem(kRouteCommand, m_data.get(), m_length);
}

std::vector<uint8> DirectMonitorEncoder::closePacket()
{
    return directMonitorItem(kCloseCommand, nullptr, 0);
}

bool DirectMonitorEncoder::queue(IUnitCommunication* communication, int32 deviceId, const std::vector<uint8>& packet,
    uint8 useMonitor)
{
    return queuePacket(communication, deviceId, kPortBitIoUnit, packet, useMonitor);
}
