/*
 * Copies the bytes it is given and queues them as data items on the framebuffer connection.
 */
#include "extension/device/encode/KIV_EncodeRFBProtocolData.h"

using namespace Quillmark;

// m_length must be declared before m_data: copyData takes it by reference and sets it to 0 when
// there is no copy.
KIV_EncodeRFBProtocolData::KIV_EncodeRFBProtocolData(const uint8* data, uint32 length)
    : m_length(length)
    , m_data(copyData(data, m_length))
{
}

bool KIV_EncodeRFBProtocolData::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queueDataItems(communication, deviceId, kPortBitFramebuffer, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeRFBProtocolData::packet() const
{
    return dataItemsPacket(kKind, m_areaId, m_elementId, m_data.get(), m_length, m_itemCount);
}
