#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/interfaces/IImageCodec.h"
#include "base/core/object/FUnknown.h"
#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

namespace Quillmark {
class IByteStream;
class IPathAccess;
}

namespace Quillmark::Graphics {

class IBitmap;

// The list that enumerateCodecs fills.
using ImageCodecList = TArray<IPtr<IImageCodec>>;

// Makes the bitmaps of a back end.
class IBitmapFactory : public FUnknown {
public:
    static constexpr FUID iid { 0x4E506309, 0x6D034655, 0x86627E67, 0xB3153844 };

    // Decodes an image file; null on failure.
    virtual IBitmap* loadFromFile(IPathAccess* path) = 0;
    // Decodes an image from the stream; null on failure.
    virtual IBitmap* loadFromStream(IByteStream* stream) = 0;
    // A new bitmap of the size (truncated), every pixel 0.
    [[nodiscard]] virtual IBitmap* createBitmap(Point size) = 0;
    // Appends one codec per image format the back end decodes or encodes;
    // kInvalidArgument without a list.
    virtual tresult enumerateCodecs(ImageCodecList* list) = 0;

protected:
    ~IBitmapFactory() = default;
};

} // namespace Quillmark::Graphics
