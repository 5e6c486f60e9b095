/*
 * Owns the levels of a ring report, so the event does not depend on the received bytes after
 * decoding.
 */
#pragma once

#include "extension/device/decode/KIV_DecodeLedReport.h"

#include <vector>

// The reported levels of an LED ring, one per LED.
class KIV_DecodeMonoColorRingLED : public KIV_DecodeLedReport {
    QM_CLASS(KIV_DecodeMonoColorRingLED, KIV_DecodeLedReport)
public:
    KIV_DecodeMonoColorRingLED(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 ledId,
        std::vector<Quillmark::uint8> levels)
        : KIV_DecodeLedReport(device, areaId, ledId)
        , m_levels(std::move(levels))
    {
    }

    // The reference is valid only as long as the event lives.
    const std::vector<Quillmark::uint8>& levels() const { return m_levels; }

private:
    std::vector<Quillmark::uint8> m_levels;
};
