#pragma once

#include "base/core/object/IPtr.h"
#include "extension/device/encode/KIV_Encoder.h"
#include "extension/protocol/HardwareSetupPacket.h"

namespace Quillmark {
class FMemoryStream;
}

// A unit's hardware-setup document sent on the connection of the port bit, packed as
// HardwareSetupPacket packs it (one item of type UnitFrames::kItemHardwareSetup).
class KIV_EncodeHardwareSetup : public KIV_Encoder {
public:
    // Keeps a reference to the document.
    KIV_EncodeHardwareSetup(Quillmark::FMemoryStream* document, Quillmark::uint16 portBit);
    ~KIV_EncodeHardwareSetup() override;

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    std::vector<Quillmark::uint8> packet() const;

private:
    Quillmark::IPtr<Quillmark::FMemoryStream> m_document;
    Quillmark::uint16 m_portBit;
};
