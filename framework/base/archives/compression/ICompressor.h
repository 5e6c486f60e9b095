#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IByteStream;

// Compresses data into an output stream: begin, any number of compress calls, end. The
// output stream must outlive the compressor, which takes no reference to it.
class ICompressor {
public:
    virtual ~ICompressor() = default;

    // level is 0 to 1, or below 0 for the engine's default.
    virtual bool beginCompression(IByteStream* output, float level) = 0;
    // False when the data could not all be taken.
    virtual bool compress(const void* data, int32 count) = 0;
    // Writes everything still held; true when the compressed data is complete.
    virtual bool endCompression() = 0;
    // Writes what can be written so far.
    virtual bool flush() { return true; }
};

} // namespace Quillmark
