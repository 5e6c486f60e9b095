#pragma once

#include "extension/device/decode/KIV_Decode.h"

// The numeric-pad mode values that the master unit reports: its mode and its flag.
class KIV_DecodeAttributeNumPadMode : public KIV_Decode {
    QM_CLASS(KIV_DecodeAttributeNumPadMode, KIV_Decode)
public:
    KIV_DecodeAttributeNumPadMode(IDecodeTarget* device, Quillmark::uint8 mode, Quillmark::uint8 flag)
        : KIV_Decode(device)
        , m_mode(mode)
        , m_flag(flag)
    {
    }

    // Posts "MsgNumPadMode" with "Mode" and "Flag" to the device.
    void dispatch() override;

    Quillmark::uint8 mode() const { return m_mode; }
    Quillmark::uint8 flag() const { return m_flag; }

private:
    Quillmark::uint8 m_mode;
    Quillmark::uint8 m_flag;
};
