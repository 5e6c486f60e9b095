/*
 * Packs one LED's colour and dim flag into an eight-byte control payload and queues it on the
 * unit's control connection.
 */
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"

#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

KIV_EncodeMultiColorLEDWithFlag::KIV_EncodeMultiColorLEDWithFlag(uint8 areaId, uint8 ledId, uint8 red, uint8 green,
    uint8 blue, bool dim)
    : m_areaId(areaId)
    , m_ledId(ledId)
    , m_red(red)
    , m_green(green)
    , m_blue(blue)
    , m_dim(dim)
{
}

bool KIV_EncodeMultiColorLEDWithFlag::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queuePacket(communication, deviceId, kPortBitControl, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeMultiColorLEDWithFlag::packet()
{
    // This changes the object, not just the packet: black made with dim true reports isDim() false
    // from here on. Without a communication, send() stops before this and the flag stays.
    if (m_red == 0 && m_green == 0 && m_blue == 0)
        m_dim = false;
    return UnitFrames::singleItemPacket(
        UnitFrames::kItemControl, { kClassLed, kKind, m_areaId, m_ledId, m_red, m_green, m_blue, uint8(m_dim) });
}
