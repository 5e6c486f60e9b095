#pragma once

#include "base/core/object/IPtr.h"
#include "extension/device/KIV_Encoder.h"

namespace Quillmark {
class FMemoryStream;
}

// A unit's hardware-setup document: the setup XML that the setup data wrote, whole, as the
// payload of one hardware-setup item (UnitFrames::kItemHardwareSetup) on the connection
// of the port bit.
class KIV_EncodeHardwareSetup : public KIV_Encoder {
public:
    // Keeps a reference to the document.
    KIV_EncodeHardwareSetup(Quillmark::FMemoryStream* document, Quillmark::uint16 portBit);
    ~KIV_EncodeHardwareSetup() override;

    bool send(KIV_Communication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    std::vector<Quillmark::uint8> packet() const;

private:
    Quillmark::IPtr<Quillmark::FMemoryStream> m_document;
    Quillmark::uint16 m_portBit;
};
