/*
 * Packs a mode of the unit as a single control item and queues it on the control port; without a
 * communication core, send builds no packet and returns false.
 */
#include "extension/device/encode/KIV_EncodeAttributeEvent.h"

#include "extension/protocol/UnitFrames.h"

using namespace Quillmark;

KIV_EncodeAttributeEvent::KIV_EncodeAttributeEvent(uint8 kind, uint8 firstValue, uint8 secondValue)
    : m_kind(kind)
    , m_firstValue(firstValue)
    , m_secondValue(secondValue)
{
}

bool KIV_EncodeAttributeEvent::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queuePacket(communication, deviceId, kPortBitControl, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeAttributeEvent::packet() const
{
    // Area and element are 0.
    std::vector<uint8> payload { kClassAttribute, m_kind, 0, 0, m_firstValue };
    // The payload is 5 bytes for the display mode and 6 for the numeric-pad mode.
    if (m_kind == kNumericPadMode)
        payload.push_back(m_secondValue);
    return UnitFrames::singleItemPacket(UnitFrames::kItemControl, payload);
}
