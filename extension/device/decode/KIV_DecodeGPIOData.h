#pragma once

#include "extension/device/decode/KIV_Decode.h"

#include <vector>

// The master unit's GPIO input bytes.
class KIV_DecodeGPIOData : public KIV_Decode {
    QM_CLASS(KIV_DecodeGPIOData, KIV_Decode)
public:
    KIV_DecodeGPIOData(IDecodeTarget* device, const Quillmark::uint8* data, Quillmark::int32 length)
        : KIV_Decode(device)
        , m_data(data, data + length)
    {
    }

    // Posts "MsgGPIOData" with "Length" and the bytes as "Data1", "Data2" and on to the
    // device.
    void dispatch() override;

    const std::vector<Quillmark::uint8>& data() const { return m_data; }

private:
    std::vector<Quillmark::uint8> m_data;
};
