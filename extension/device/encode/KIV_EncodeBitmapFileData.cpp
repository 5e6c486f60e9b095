/*
 * Copies a display picture when constructed, and packs it into data items for the display port
 * when sent.
 */
#include "extension/device/encode/KIV_EncodeBitmapFileData.h"

using namespace Quillmark;

// m_length must stay declared before m_data, whose initialiser reads it.
KIV_EncodeBitmapFileData::KIV_EncodeBitmapFileData(uint8 areaId, uint8 elementId, const uint8* data, uint32 length)
    : m_areaId(areaId)
    , m_elementId(elementId)
    , m_length(length)
    , m_data(copyData(data, m_length))
{
}

bool KIV_EncodeBitmapFileData::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queueDataItems(communication, deviceId, kPortBitDisplay, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeBitmapFileData::packet() const
{
    return dataItemsPacket(kKind, m_areaId, m_elementId, m_data.get(), m_length, m_itemCount);
}
