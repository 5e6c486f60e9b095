#pragma once

#include "base/core/templates/Buffer.h"
#include "base/archives/compression/ICompressor.h"

#include <memory>

struct z_stream_s;

namespace Quillmark::ZLib {

// Deflates into a zlib stream, collecting the output in a work buffer that is written to
// the output stream whenever it fills.
class ZLibCompressor : public ICompressor {
public:
    static constexpr uint32 kBufferSize = 65536;

    ZLibCompressor();
    // Releases the deflate state of a compression that was not ended.
    ~ZLibCompressor() override;

    bool beginCompression(IByteStream* output, float level) override;
    bool compress(const void* data, int32 count) override;
    bool endCompression() override;
    bool flush() override;

private:
    // Writes what deflate produced and gives it the whole buffer again.
    bool writeOutput();
    void release();

    std::unique_ptr<z_stream_s> m_stream;
    bool m_active = false;
    Buffer m_buffer { kBufferSize };
    IByteStream* m_output = nullptr;
};

} // namespace Quillmark::ZLib
