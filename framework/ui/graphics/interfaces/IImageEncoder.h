#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IByteStream;
}

namespace Quillmark::Graphics {

class IBitmap;

// Collects bitmaps as frames and writes them in one format.
class IImageEncoder : public FUnknown {
public:
    static constexpr FUID iid { 0xAC8F313B, 0x1EC64CFC, 0x87251A5A, 0xE29FD0CB };

    // No option is known: kNotImplemented.
    virtual tresult setOption(const char8* name, const void* value) = 0;
    // Adds one frame; options may be null.
    virtual tresult addFrame(IBitmap* bitmap, FUnknown* options) = 0;
    // Writes the frames collected so far and forgets them.
    virtual tresult save(IByteStream* stream) = 0;

protected:
    ~IImageEncoder() = default;
};

} // namespace Quillmark::Graphics
