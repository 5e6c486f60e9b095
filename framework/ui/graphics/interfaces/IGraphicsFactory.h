#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IBitmap;
class IBitmapFactory;
class IBitmapFilterFactory;
class IDrawDevice;
class IFontCollection;
class IGraphicsPath;

// The entry point of a graphics back end. The get operations answer objects that the
// factory makes on first use and keeps (no extra reference); create operations hand out
// one reference.
class IGraphicsFactory : public FUnknown {
public:
    static constexpr FUID iid { 0x8F42CCBF, 0x88AC43E5, 0xA075D378, 0x6D8ED9F9 };

    virtual IBitmapFactory* getBitmapFactory() = 0;
    virtual IBitmapFilterFactory* getBitmapFilterFactory() = 0;
    virtual IFontCollection* getFontCollection() = 0;
    // An empty path.
    [[nodiscard]] virtual IGraphicsPath* createPath() = 0;
    // A device that draws into the bitmap; null for a foreign or pixel-less bitmap.
    [[nodiscard]] virtual IDrawDevice* createBitmapDevice(IBitmap* bitmap) = 0;

protected:
    ~IGraphicsFactory() = default;
};

} // namespace Quillmark::Graphics
