#pragma once

#include "extension/device/decode/KIV_DecodeControlEvent.h"

// The jog wheel's 10-bit position.
class KIV_DecodeJogWheel : public KIV_DecodeControlEvent {
    QM_CLASS(KIV_DecodeJogWheel, KIV_DecodeControlEvent)
public:
    KIV_DecodeJogWheel(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 elementId, Quillmark::int32 value,
        Quillmark::uint8 modifier)
        : KIV_DecodeControlEvent(device, areaId, elementId, value, modifier)
    {
    }

    // Queued for the device's jog wheel; nothing without one.
    void dispatch() override;
};
