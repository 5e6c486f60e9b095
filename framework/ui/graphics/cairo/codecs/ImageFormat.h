#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class IByteStream;
}

namespace Quillmark::Graphics {

class CairoBitmap;

// The image formats of the Cairo back end, with their descriptions and what is done with
// them; the codecs are built from this table.
struct ImageFormat {
    enum Kind : int32 { kPng,
        kJpeg,
        kBmp };

    Kind kind;
    // The description and the extension list as the codec records have them.
    const char16* name;
    const char16* extensions;
    bool decodes;
    bool encodes;

    static constexpr int32 kCount = 3;
    static const ImageFormat& get(int32 index);

    // Decodes the stream in whichever of the formats its first bytes show; the bitmap with
    // one reference, or null.
    static CairoBitmap* decode(IByteStream* stream);
    // Writes the bitmap in the format; false when the format is not written or writing
    // fails.
    bool encode(CairoBitmap& bitmap, IByteStream* stream) const;
};

} // namespace Quillmark::Graphics
