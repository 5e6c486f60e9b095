#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// The LED levels of an encoder's ring, first LED first, 0 to 255 each; the kinds of ring
// command say what else is sent with them.
class KIV_EncodeMonoColorRingLED : public KIV_Encoder {
public:
    // A ring has at most this many LEDs; further levels are not taken.
    static constexpr Quillmark::int32 kMaxLevels = 127;

    // Appends the level of the next LED; false when the ring is full.
    bool addLevel(Quillmark::uint8 level);
    const std::vector<Quillmark::uint8>& levels() const { return m_levels; }

protected:
    KIV_EncodeMonoColorRingLED(Quillmark::uint8 areaId, Quillmark::uint8 elementId);

    Quillmark::uint8 areaId() const { return m_areaId; }
    Quillmark::uint8 elementId() const { return m_elementId; }

private:
    Quillmark::uint8 m_areaId;
    Quillmark::uint8 m_elementId;
    std::vector<Quillmark::uint8> m_levels;
};
