#pragma once

#include "extension/device/decode/KIV_DecodeControlEvent.h"

// An encoder turned by a signed number of steps.
class KIV_DecodeRotaryEncoder : public KIV_DecodeControlEvent {
    QM_CLASS(KIV_DecodeRotaryEncoder, KIV_DecodeControlEvent)
public:
    KIV_DecodeRotaryEncoder(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 elementId, Quillmark::int32 value,
        Quillmark::uint8 modifier)
        : KIV_DecodeControlEvent(device, areaId, elementId, value, modifier)
    {
    }

    // Queued for the encoder of its area and element.
    void dispatch() override;
};
