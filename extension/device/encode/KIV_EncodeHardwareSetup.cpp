/*
 * Packs the referenced document when sent, not when constructed, so changes made to it in between
 * are sent too.
 */
#include "extension/device/encode/KIV_EncodeHardwareSetup.h"

#include "base/objects/streams/FMemoryStream.h"

using namespace Quillmark;

KIV_EncodeHardwareSetup::KIV_EncodeHardwareSetup(FMemoryStream* document, uint16 portBit)
    : m_document(document)
    , m_portBit(portBit)
{
}

// Defined here, where FMemoryStream is complete; the header only forward-declares it.
KIV_EncodeHardwareSetup::~KIV_EncodeHardwareSetup() = default;

bool KIV_EncodeHardwareSetup::send(IUnitCommunication* communication, int32 deviceId, uint8 useMonitor)
{
    return communication && queuePacket(communication, deviceId, m_portBit, packet(), useMonitor);
}

std::vector<uint8> KIV_EncodeHardwareSetup::packet() const
{
    return HardwareSetupPacket::build(m_document.get());
}
