/*
 * Holds the three colour bytes that KIV_DecodeItem::decodeLed takes from a multi-colour LED's
 * report.
 */
#pragma once

#include "extension/device/decode/KIV_DecodeLedReport.h"

// The reported colour of a multi-colour LED.
class KIV_DecodeMultiColorLED : public KIV_DecodeLedReport {
    QM_CLASS(KIV_DecodeMultiColorLED, KIV_DecodeLedReport)
public:
    // The order is that of the data bytes. All are uint8, so swapped arguments would compile
    // without an error.
    KIV_DecodeMultiColorLED(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 ledId, Quillmark::uint8 red,
        Quillmark::uint8 green, Quillmark::uint8 blue)
        : KIV_DecodeLedReport(device, areaId, ledId)
        , m_red(red)
        , m_green(green)
        , m_blue(blue)
    {
    }

    Quillmark::uint8 red() const { return m_red; }
    Quillmark::uint8 green() const { return m_green; }
    Quillmark::uint8 blue() const { return m_blue; }

private:
    Quillmark::uint8 m_red;
    Quillmark::uint8 m_green;
    Quillmark::uint8 m_blue;
};
