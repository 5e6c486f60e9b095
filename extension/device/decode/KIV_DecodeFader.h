#pragma once

#include "extension/device/decode/KIV_DecodeControlEvent.h"

// A motor fader's 10-bit position; the area id names the fader, the element id is not used.
class KIV_DecodeFader : public KIV_DecodeControlEvent {
    QM_CLASS(KIV_DecodeFader, KIV_DecodeControlEvent)
public:
    KIV_DecodeFader(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 elementId, Quillmark::int32 value,
        Quillmark::uint8 modifier)
        : KIV_DecodeControlEvent(device, areaId, elementId, value, modifier)
    {
    }

    // Queued for the fader of its area id; nothing without one.
    void dispatch() override;
};
