#pragma once

#include "base/core/templates/Buffer.h"
#include "base/archives/compression/IDecompressor.h"

#include <memory>

struct z_stream_s;

namespace Quillmark::ZLib {

// Inflates a zlib stream read from the input in pieces of up to kBufferSize bytes. It reads
// ahead: up to a piece beyond the end of the compressed data may be taken from the input.
class ZLibDecompressor : public IDecompressor {
public:
    static constexpr uint32 kBufferSize = 65536;

    ZLibDecompressor();
    ~ZLibDecompressor() override;

    // False when the input gives nothing or inflate cannot start.
    bool beginDecompression(IByteStream* input) override;
    int32 decompress(void* buffer, int32 count) override;
    bool endDecompression() override;

private:
    // The next piece of the input; false when it gives nothing.
    bool readInput();

    std::unique_ptr<z_stream_s> m_stream;
    bool m_active = false;
    bool m_ended = false;
    Buffer m_buffer { kBufferSize };
    IByteStream* m_input = nullptr;
};

} // namespace Quillmark::ZLib
