/*
 * Sends an eight-byte management message built from the unit key alone; a null communication ends
 * the call with false before the payload is built.
 */
#include "extension/iounit/TQ16D_EncodeOpenProperty.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/protocol/VkwpFrames.h"

using namespace Quillmark;

bool TQ16D_EncodeOpenProperty::send(IUnitCommunication* communication, int32, uint8)
{
    return communication && communication->sendManagementMessage(kCategory, kCommand, payload());
}

std::vector<uint8> TQ16D_EncodeOpenProperty::payload() const
{
    std::vector<uint8> bytes;
    VkwpFrames::put64(bytes, m_unitKey);
    return bytes;
}
