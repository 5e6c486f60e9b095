#pragma once

#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/decode/KIV_DecodeModifier.h"

// A control event: the control by area id and element id, and its value (a switch's or
// touch sensor's state, an encoder's signed steps, a 10-bit fader or wheel position).
class KIV_DecodeControlEvent : public KIV_Decode, public KIV_DecodeModifier {
    QM_CLASS(KIV_DecodeControlEvent, KIV_Decode)
public:
    Quillmark::uint8 areaId() const { return m_areaId; }
    Quillmark::uint8 elementId() const { return m_elementId; }
    Quillmark::int32 value() const { return m_value; }

protected:
    KIV_DecodeControlEvent(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 elementId,
        Quillmark::int32 value, Quillmark::uint8 modifier)
        : KIV_Decode(device)
        , KIV_DecodeModifier(modifier)
        , m_areaId(areaId)
        , m_elementId(elementId)
        , m_value(value)
    {
    }

private:
    Quillmark::uint8 m_areaId;
    Quillmark::uint8 m_elementId;
    Quillmark::int32 m_value;
};
