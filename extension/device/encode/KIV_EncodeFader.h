#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// A motor fader's position, which the unit's motor moves the fader to.
class KIV_EncodeFader : public KIV_Encoder {
public:
    static constexpr Quillmark::uint8 kKind = 3;

    // The motor faders send their 10-bit position.
    KIV_EncodeFader(Quillmark::uint8 areaId, Quillmark::uint8 elementId, Quillmark::uint16 position);

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    std::vector<Quillmark::uint8> packet() const;

private:
    Quillmark::uint8 m_areaId;
    Quillmark::uint8 m_elementId;
    Quillmark::uint16 m_position;
};
