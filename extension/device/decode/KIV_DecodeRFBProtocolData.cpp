/*
 * Copies the tunnelled bytes when decoded and writes them out when dispatched.
 */
#include "extension/device/decode/KIV_DecodeRFBProtocolData.h"

#include "base/core/streams/IByteStream.h"

using namespace Quillmark;

KIV_DecodeRFBProtocolData::KIV_DecodeRFBProtocolData(IDecodeTarget* device, IByteStream* stream, const uint8* data,
    int32 length)
    : KIV_Decode(device)
    , m_stream(stream)
    , m_data(data, data + length)
{
}

// Defined here, where IByteStream is complete; the header only forward-declares it.
KIV_DecodeRFBProtocolData::~KIV_DecodeRFBProtocolData() = default;

void KIV_DecodeRFBProtocolData::dispatch()
{
    if (m_stream && !m_data.empty())
        m_stream->write(m_data.data(), int32(m_data.size()), nullptr);
}
