/*
 * Copies the GPIO bytes when constructed, and queues them as one data item on the control port
 * when sent.
 */
#include "extension/device/encode/KIV_EncodeGPIOData.h"

using namespace Quillmark;

// m_length must stay declared before m_data, whose initialiser reads it.
KIV_EncodeGPIOData::KIV_EncodeGPIOData(const uint8* data, uint32 length)
    : m_length(length)
    , m_data(copyData(data, m_length))
{
}

bool KIV_EncodeGPIOData::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queueDataItems(communication, deviceId, kPortBitControl, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeGPIOData::packet() const
{
    // One item, with area and element 0.
    return dataItemsPacket(kKind, 0, 0, m_data.get(), m_length, 1);
}
