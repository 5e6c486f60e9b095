#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IByteStream;

// Decompresses data read from an input stream. The input stream must outlive the
// decompressor, which takes no reference to it.
class IDecompressor {
public:
    virtual ~IDecompressor() = default;

    virtual bool beginDecompression(IByteStream* input) = 0;
    // Up to count bytes into buffer; the count produced, 0 at the end or on an error.
    virtual int32 decompress(void* buffer, int32 count) = 0;
    virtual bool endDecompression() = 0;
    virtual bool canSeek() const { return false; }
    // The new position, -1 when the decompressor cannot seek.
    virtual int64 seek(int64, int32) { return -1; }
};

} // namespace Quillmark
