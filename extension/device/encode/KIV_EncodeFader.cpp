/*
 * Packs a fader position as a single control item and queues it on the control port.
 */
#include "extension/device/encode/KIV_EncodeFader.h"

#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

KIV_EncodeFader::KIV_EncodeFader(uint8 areaId, uint8 elementId, uint16 position)
    : m_areaId(areaId)
    , m_elementId(elementId)
    , m_position(position)
{
}

bool KIV_EncodeFader::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queuePacket(communication, deviceId, kPortBitControl, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeFader::packet() const
{
    // The position goes high byte first and unmasked: 1023 is sent as 3, 255.
    return UnitFrames::singleItemPacket(UnitFrames::kItemControl,
        { kClassPosition, kKind, m_areaId, m_elementId, uint8(m_position >> 8), uint8(m_position) });
}
