#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// A mode of the unit: the display mode (one value) or the numeric-pad mode (two values).
class KIV_EncodeAttributeEvent : public KIV_Encoder {
public:
    enum Kind : Quillmark::uint8 {
        kDisplayMode = 0,
        kNumericPadMode = 1,
    };

    // The second value is sent for kNumericPadMode only.
    KIV_EncodeAttributeEvent(Quillmark::uint8 kind, Quillmark::uint8 firstValue, Quillmark::uint8 secondValue = 0);

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    std::vector<Quillmark::uint8> packet() const;

private:
    Quillmark::uint8 m_kind;
    Quillmark::uint8 m_firstValue;
    Quillmark::uint8 m_secondValue;
};
