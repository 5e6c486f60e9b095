#pragma once

#include "ui/graphics/interfaces/IPlatformBitmapFactory.h"
#include "base/core/object/FObject.h"

namespace Quillmark::Graphics {

// Makes the bitmaps of the Cairo back end: empty ones, and decoded ones from files and
// streams in the formats of ImageFormat. The native-handle operations have no handles to
// work on here (no module bitmap resources, icons or native bitmaps; no screen without a
// display) and answer null.
class CairoBitmapFactory : public FObject, public IPlatformBitmapFactory {
    QM_CLASS(CairoBitmapFactory, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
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

    IBitmap* loadFromResource(void*, const char16*) override { return nullptr; }
    [[nodiscard]] IBitmap* createFromIcon(void*) override { return nullptr; }
    [[nodiscard]] IBitmap* createFromNativeBitmap(void*) override { return nullptr; }
    [[nodiscard]] IBitmap* createFromScreen(Rect) override { return nullptr; }
    void* getNativeBitmap(IBitmap*, bool&) override { return nullptr; }

private:
    ~CairoBitmapFactory() override = default;
};

} // namespace Quillmark::Graphics
