/*
 * Holds the one data byte that KIV_DecodeItem::decodeLed takes from a one-colour LED's report.
 */
#pragma once

#include "extension/device/decode/KIV_DecodeLedReport.h"

// The reported value of a one-colour LED.
class KIV_DecodeMonoColorLED : public KIV_DecodeLedReport {
    QM_CLASS(KIV_DecodeMonoColorLED, KIV_DecodeLedReport)
public:
    KIV_DecodeMonoColorLED(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 ledId, Quillmark::uint8 value)
        : KIV_DecodeLedReport(device, areaId, ledId)
        , m_value(value)
    {
    }

    Quillmark::uint8 value() const { return m_value; }

private:
    // Kept as received, 0 to 255, without scaling.
    Quillmark::uint8 m_value;
};
