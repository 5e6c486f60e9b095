#pragma once

#include "extension/device/decode/KIV_Decode.h"

// The display mode that the master unit reports.
class KIV_DecodeAttributeDisplayMode : public KIV_Decode {
    QM_CLASS(KIV_DecodeAttributeDisplayMode, KIV_Decode)
public:
    KIV_DecodeAttributeDisplayMode(IDecodeTarget* device, Quillmark::uint8 mode)
        : KIV_Decode(device)
        , m_mode(mode)
    {
    }

    // Posts "MsgDisplayMode" with "Mode" to the device.
    void dispatch() override;

    Quillmark::uint8 mode() const { return m_mode; }

private:
    Quillmark::uint8 m_mode;
};
