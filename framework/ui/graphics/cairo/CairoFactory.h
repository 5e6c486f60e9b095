#pragma once

#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IPlatformFactory.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"

namespace Quillmark::Graphics {

class BitmapFilterFactory;
class CairoBitmapFactory;
class CairoFontCollection;

// The Cairo back end's factory, which the names "GDI" and "GDI+" select: it counts itself
// into the back end's process state while it lives, and makes its bitmap factory and font
// collection and its bitmap filter factory on first use, and draw devices on its own
// bitmaps. Window and context devices are not made by this factory yet and answer null.
class CairoFactory : public FObject, public IGraphicsFactory, public IPlatformFactory {
    QM_CLASS(CairoFactory, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    CairoFactory();
    CairoFactory(const CairoFactory&) = delete;
    CairoFactory& operator=(const CairoFactory&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    IBitmapFactory* getBitmapFactory() override;
    IBitmapFilterFactory* getBitmapFilterFactory() override;
    IFontCollection* getFontCollection() override;
    [[nodiscard]] IGraphicsPath* createPath() override;
    // A device on a bitmap of this back end; null for any other object or a bitmap
    // without pixels.
    [[nodiscard]] IDrawDevice* createBitmapDevice(IBitmap* bitmap) override;

    [[nodiscard]] IDrawDevice* createWindowDevice(void*, const Rect*) override { return nullptr; }
    [[nodiscard]] IDrawDevice* createContextDevice(void*, const Rect*, int32, ITransferTarget*) override { return nullptr; }
    // The back end keeps no devices for windows.
    [[nodiscard]] IDrawDevice* createPermanentWindowDevice(void*, ITransferTarget*) override { return nullptr; }
    // A face of the description, with a family of the description's face name.
    [[nodiscard]] IFontFace* createFontFaceFromLogFont(const LogFont* logFont) override;

private:
    // Releases the collection and the bitmap factory before the process state ends; the
    // filter factory, which a caller may still hold, forgets this factory.
    ~CairoFactory() override;

    IPtr<CairoBitmapFactory> m_bitmapFactory;
    IPtr<CairoFontCollection> m_fontCollection;
    IPtr<BitmapFilterFactory> m_filterFactory;
};

} // namespace Quillmark::Graphics
