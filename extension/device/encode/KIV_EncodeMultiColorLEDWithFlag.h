#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// The colour of a button's LED, lit or dimmed.
class KIV_EncodeMultiColorLEDWithFlag : public KIV_Encoder {
public:
    static constexpr Quillmark::uint8 kKind = 4;

    KIV_EncodeMultiColorLEDWithFlag(Quillmark::uint8 areaId, Quillmark::uint8 ledId, Quillmark::uint8 red,
        Quillmark::uint8 green, Quillmark::uint8 blue, bool dim);

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    // A dark LED is never sent dimmed: building the packet clears the dim flag of black.
    std::vector<Quillmark::uint8> packet();
    bool isDim() const { return m_dim; }

private:
    Quillmark::uint8 m_areaId;
    Quillmark::uint8 m_ledId;
    Quillmark::uint8 m_red;
    Quillmark::uint8 m_green;
    Quillmark::uint8 m_blue;
    bool m_dim;
};
