#pragma once

#include "base/core/object/IPtr.h"
#include "extension/device/decode/KIV_Decode.h"

#include <vector>

namespace Quillmark {
class IByteStream;
}

// Bytes of the framebuffer client on the master unit, tunnelled in a data item: a copy of
// them and the stream of the master unit's panel link that they are written into.
class KIV_DecodeRFBProtocolData : public KIV_Decode {
    QM_CLASS(KIV_DecodeRFBProtocolData, KIV_Decode)
public:
    // stream may be null.
    KIV_DecodeRFBProtocolData(IDecodeTarget* device, Quillmark::IByteStream* stream, const Quillmark::uint8* data,
        Quillmark::int32 length);
    ~KIV_DecodeRFBProtocolData() override;

    // Writes the bytes into the stream with one write; nothing without a stream.
    void dispatch() override;

    const std::vector<Quillmark::uint8>& data() const { return m_data; }

private:
    Quillmark::IPtr<Quillmark::IByteStream> m_stream;
    std::vector<Quillmark::uint8> m_data;
};
