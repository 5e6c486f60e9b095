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
// bitmaps and on the back buffers of windows. Context devices are not made here.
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
    IGraphicsPath* createPath() override;
    // A device on a bitmap of this back end; null for any other object or a bitmap
    // without pixels.
    IDrawDevice* createBitmapDevice(IBitmap* bitmap) override;

    // A window here is its IWindowSurface: the device draws into the window's back buffer,
    // clipped to the update rectangle when it has a width and a height.
    IDrawDevice* createWindowDevice(void* window, const Rect* updateRect) override;
    // Native drawing contexts are not made by this back end.
    IDrawDevice* createContextDevice(void*, const Rect*, int32, ITransferTarget*) override { return nullptr; }
    // A device on the window's back buffer (its IWindowSurface) that answers its status:
    // the window keeps it across paints until the window replaces the buffer. The target
    // is not needed, as the platform window shows its back buffer itself.
    IDrawDevice* createPermanentWindowDevice(void* window, ITransferTarget* target) override;
    // A face of the description, with a family of the description's face name.
    IFontFace* createFontFaceFromLogFont(const LogFont* logFont) override;

private:
    // Releases the collection and the bitmap factory before the process state ends; the
    // filter factory, which a caller may still hold, forgets this factory.
    ~CairoFactory() override;

    IPtr<CairoBitmapFactory> m_bitmapFactory;
    IPtr<CairoFontCollection> m_fontCollection;
    IPtr<BitmapFilterFactory> m_filterFactory;
};

} // namespace Quillmark::Graphics
