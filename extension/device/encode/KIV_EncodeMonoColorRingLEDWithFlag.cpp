/*
 * Packs the collected levels and the flag as a single control item and queues it on the control
 * port.
 */
#include "extension/device/encode/KIV_EncodeMonoColorRingLEDWithFlag.h"

#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

KIV_EncodeMonoColorRingLEDWithFlag::KIV_EncodeMonoColorRingLEDWithFlag(uint8 areaId, uint8 elementId, uint8 flag)
    : KIV_EncodeMonoColorRingLED(areaId, elementId)
    , m_flag(flag)
{
}

bool KIV_EncodeMonoColorRingLEDWithFlag::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queuePacket(communication, deviceId, kPortBitControl, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeMonoColorRingLEDWithFlag::packet() const
{
    // The count tells where the flag is: levels 10 and 20 with flag 1 give the data 2, 10, 20, 1.
    std::vector<uint8> payload { kClassLed, kKind, areaId(), elementId(), uint8(levels().size()) };
    payload.insert(payload.end(), levels().begin(), levels().end());
    payload.push_back(m_flag);
    return UnitFrames::singleItemPacket(UnitFrames::kItemControl, payload);
}
