#pragma once

#include "base/core/streams/FStreamer.h"
#include "base/core/streams/IByteStream.h"

namespace Quillmark {

// A streamer over any byte stream. It takes no reference: the caller keeps the stream
// alive while the streamer is used.
class IBStreamer : public FStreamer {
public:
    explicit IBStreamer(IByteStream* stream, int16 byteOrder = kLittleEndian)
        : FStreamer(byteOrder)
        , m_stream(stream)
    {
    }

    int64 readRaw(void* buffer, int64 size) override;
    int64 writeRaw(const void* buffer, int64 size) override;
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override;

private:
    IByteStream* m_stream;
};

} // namespace Quillmark
