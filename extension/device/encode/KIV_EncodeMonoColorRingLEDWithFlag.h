/*
 * Adds a flag to the ring levels that the base class collects, and packs both for sending.
 */
#pragma once

#include "extension/device/encode/KIV_EncodeMonoColorRingLED.h"

// A ring's LED levels with a flag byte after them.
class KIV_EncodeMonoColorRingLEDWithFlag : public KIV_EncodeMonoColorRingLED {
public:
    static constexpr Quillmark::uint8 kKind = 5;

    KIV_EncodeMonoColorRingLEDWithFlag(Quillmark::uint8 areaId, Quillmark::uint8 elementId, Quillmark::uint8 flag);

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    // Built anew from the current levels on each call, so addLevel must come before send.
    std::vector<Quillmark::uint8> packet() const;

private:
    Quillmark::uint8 m_flag;
};
