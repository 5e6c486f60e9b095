/*
 * Hands out the Cairo back end's objects in two ways. The get methods make a helper on first use,
 * keep it and lend it, so a caller who outlives the factory needs a reference of its own. The
 * create methods keep nothing and pass the new object to the caller. The constructor and
 * destructor bracket this with the shared font state, which the first factory sets up and the last
 * one takes down.
 */
#include "ui/graphics/cairo/CairoFactory.h"

#include "ui/graphics/cairo/CairoProcessState.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmapFactory.h"
#include "ui/graphics/cairo/devices/CairoDrawDevice.h"
#include "ui/graphics/cairo/fonts/CairoFontCollection.h"
#include "ui/graphics/cairo/fonts/CairoFontFace.h"
#include "ui/graphics/cairo/paths/CairoGraphicsPath.h"
#include "ui/graphics/filters/BitmapFilterFactory.h"
#include "base/core/object/OPtr.h"

namespace Quillmark::Graphics {

CairoFactory::CairoFactory()
{
    CairoProcessState::start();
}

CairoFactory::~CairoFactory()
{
    m_fontCollection = nullptr;
    m_bitmapFactory = nullptr;
    // Lowers the count that the constructor raised. With two factories alive the first to go
    // leaves the fonts in place; the last one frees the kept layouts, the context, the font map
    // and the configuration.
    CairoProcessState::shutDown();
    if (m_filterFactory)
        m_filterFactory->detachContext();
    m_filterFactory = nullptr;
}

tresult CairoFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IGraphicsFactory>(iid, this, obj) || answerInterface<IPlatformFactory>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IBitmapFactory* CairoFactory::getBitmapFactory()
{
    if (!m_bitmapFactory)
        m_bitmapFactory = adoptRef(new CairoBitmapFactory);
    return m_bitmapFactory.get();
}

IBitmapFilterFactory* CairoFactory::getBitmapFilterFactory()
{
    // The filter factory is given this factory, which is why the destructor calls detachContext
    // before letting go of it.
    if (!m_filterFactory)
        m_filterFactory = adoptRef(new BitmapFilterFactory(this));
    return m_filterFactory.get();
}

IFontCollection* CairoFactory::getFontCollection()
{
    if (!m_fontCollection)
        m_fontCollection = adoptRef(new CairoFontCollection);
    return m_fontCollection.get();
}

IGraphicsPath* CairoFactory::createPath()
{
    return new CairoGraphicsPath;
}

IDrawDevice* CairoFactory::createBitmapDevice(IBitmap* bitmap)
{
    return CairoDrawDevice::create(CairoBitmap::fromInterface(bitmap));
}

IDrawDevice* CairoFactory::createWindowDevice(void* window, const Rect* updateRect)
{
    // The cast from void* does no adjustment, so window must have been an IWindowSurface pointer
    // when it was converted to void*, not a pointer to some other base or derived type.
    CairoDrawDevice* device = CairoDrawDevice::create(
        CairoBitmap::fromInterface(window ? static_cast<IWindowSurface*>(window)->getBackBuffer() : nullptr));
    // A null or empty update rectangle sets no clip here, so it does not mean that nothing is
    // drawn.
    if (device && updateRect && updateRect->width > 0 && updateRect->height > 0)
        device->setClipRect(*updateRect);
    return device;
}

IDrawDevice* CairoFactory::createPermanentWindowDevice(void* window, ITransferTarget*)
{
    return CairoDrawDevice::createForWindow(static_cast<IWindowSurface*>(window));
}

IFontFace* CairoFactory::createFontFaceFromLogFont(const LogFont* logFont)
{
    if (!logFont)
        return nullptr;
    // One element longer than the face name and zeroed, so the copy ends in a zero even when the
    // description fills all its characters without one.
    char16 name[LogFont::kFaceNameSize + 1] {};
    for (int32 i = 0; i < LogFont::kFaceNameSize && logFont->faceName[i]; ++i)
        name[i] = logFont->faceName[i];
    OPtr<CairoFontFamily> family = adoptRef(new CairoFontFamily(name));
    return new CairoFontFace(family, *logFont);
}

} // namespace Quillmark::Graphics
