#pragma once

#include "extension/device/decode/KIV_DecodeControlEvent.h"

// A key pressed (value non-zero) or released (0).
class KIV_DecodeSwitch : public KIV_DecodeControlEvent {
    QM_CLASS(KIV_DecodeSwitch, KIV_DecodeControlEvent)
public:
    KIV_DecodeSwitch(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 elementId, Quillmark::int32 value,
        Quillmark::uint8 modifier)
        : KIV_DecodeControlEvent(device, areaId, elementId, value, modifier)
    {
    }

    // Queued for the button of its area and element.
    void dispatch() override;
};
