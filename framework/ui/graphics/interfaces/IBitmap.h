#pragma once

#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IBitmapAccessor;

// A bitmap of a back end.
class IBitmap : public FUnknown {
public:
    static constexpr FUID iid { 0x742D5252, 0x57414C5E, 0xBF18C465, 0x9BE2BDC1 };

    // Width and height in pixels.
    virtual Point getSize() = 0;
    // Pixel access until the accessor is released; mode holds LockMode bits. Null when
    // the bitmap has no pixel memory.
    virtual IBitmapAccessor* lock(int32 mode) = 0;

protected:
    ~IBitmap() = default;
};

} // namespace Quillmark::Graphics
