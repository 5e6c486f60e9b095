#pragma once

#include "extension/device/decode/KIV_DecodeControlEvent.h"

// A touch sensor touched (value non-zero) or let go (0).
class KIV_DecodeTouchSens : public KIV_DecodeControlEvent {
    QM_CLASS(KIV_DecodeTouchSens, KIV_DecodeControlEvent)
public:
    KIV_DecodeTouchSens(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 elementId, Quillmark::int32 value,
        Quillmark::uint8 modifier)
        : KIV_DecodeControlEvent(device, areaId, elementId, value, modifier)
    {
    }

    // Queued for the touch sensor of its area and element.
    void dispatch() override;
};
