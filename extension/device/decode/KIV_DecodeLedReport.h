#pragma once

#include "extension/device/decode/KIV_Decode.h"

// The master unit's report of one of its LEDs, which mirrors an LED command that the unit
// was sent; its dispatch does nothing.
class KIV_DecodeLedReport : public KIV_Decode {
    QM_CLASS(KIV_DecodeLedReport, KIV_Decode)
public:
    void dispatch() override { }

    Quillmark::uint8 areaId() const { return m_areaId; }
    Quillmark::uint8 ledId() const { return m_ledId; }

protected:
    KIV_DecodeLedReport(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 ledId)
        : KIV_Decode(device)
        , m_areaId(areaId)
        , m_ledId(ledId)
    {
    }

private:
    Quillmark::uint8 m_areaId;
    Quillmark::uint8 m_ledId;
};
