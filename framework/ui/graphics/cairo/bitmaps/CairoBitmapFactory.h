#pragma once

#include "ui/graphics/interfaces/IPlatformBitmapFactory.h"
#include "base/core/object/FObject.h"

#include <cstdint>

namespace Quillmark::Graphics {

// Makes the bitmaps of the Cairo back end: empty ones, and decoded ones from files,
// streams and module resources in the formats of ImageFormat. The platform's handles are:
// - a module: a platform::ModuleHandle, null for the module this framework is linked
//   into; its bitmap resources hold image files. A resource name is UTF-16 text, or a
//   resource number carried in the pointer's value (up to kLargestResourceNumber).
// - an icon: the name of an icon of the desktop's icon theme, UTF-8 text ("user-trash"),
//   loaded at kIconSize pixels.
// - a native bitmap: a Cairo image surface (cairo_surface_t*) of any pixel format.
// There is no screen to copy without a display: createFromScreen answers null.
class CairoBitmapFactory : public FObject, public IPlatformBitmapFactory {
    QM_CLASS(CairoBitmapFactory, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr uintptr_t kLargestResourceNumber = 0xFFFF;
    static constexpr int32 kIconSize = 32;

    CairoBitmapFactory() = default;
    CairoBitmapFactory(const CairoBitmapFactory&) = delete;
    CairoBitmapFactory& operator=(const CairoBitmapFactory&) = delete;

    // Answers IPlatformBitmapFactory's and IBitmapFactory's ids with the same interface.
    tresult queryInterface(const FUID& iid, void** obj) override;

    // Null for a path too long to be read whole, a file that does not open and data that
    // does not decode.
    IBitmap* loadFromFile(IPathAccess* path) override;
    IBitmap* loadFromStream(IByteStream* stream) override;
    [[nodiscard]] IBitmap* createBitmap(Point size) override;
    tresult enumerateCodecs(ImageCodecList* list) override;

    // Null when the module has no such bitmap resource or its data does not decode.
    IBitmap* loadFromResource(void* module, const char16* name) override;
    // Null for a name that the theme has no picture of.
    [[nodiscard]] IBitmap* createFromIcon(void* icon) override;
    // A copy of the surface's pixels; null for what is no image surface in good order.
    [[nodiscard]] IBitmap* createFromNativeBitmap(void* bitmap) override;
    [[nodiscard]] IBitmap* createFromScreen(Rect) override { return nullptr; }
    // For a bitmap of this back end with pixels: a new ARGB32 image surface holding a
    // copy of them, which the caller destroys (callerOwns set). Null for any other bitmap,
    // callerOwns then unchanged.
    void* getNativeBitmap(IBitmap* bitmap, bool& callerOwns) override;

private:
    ~CairoBitmapFactory() override = default;
};

} // namespace Quillmark::Graphics
