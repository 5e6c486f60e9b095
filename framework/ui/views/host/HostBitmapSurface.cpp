/*
 * Registers a bitmap surface class and implements it on top of HostDrawContext. The bitmap arrives
 * once, through setBitmap or createBitmap, and both go through drawInto, which puts an offscreen
 * under the inherited drawing calls. getBitmap later reads the result back from that offscreen.
 */
#include "ui/views/host/HostBitmapSurface.h"

#include "base/core/object/MetaClass.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/host/HostObjects.h"
#include "ui/views/host/UHostPolygon.h"

#include <algorithm>

namespace Quillmark {

namespace {

// Bitmaps that outside code draws into keep their alpha channel (no IBitmapOptions::kOpaque).
constexpr uint32 kHostBitmapOption = 0;
constexpr uint8 kOpaqueAlpha = 255;

FUnknown* createHostBitmapSurface()
{
    // The cast selects which base supplies the FUnknown pointer, as the object has several
    // interface bases.
    return static_cast<IHostBitmapSurface*>(new HostBitmapSurface);
}

MetaClass hostBitmapSurfaceClass { nullptr, createHostBitmapSurface, &IHostBitmapSurface::iid };

} // namespace

tresult HostBitmapSurface::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostBitmapSurface>(iid, this, obj))
        return kResultOk;
    return HostDrawContext::queryInterface(iid, obj);
}

tresult HostBitmapSurface::setBitmap(FUnknown* face)
{
    IPtr<UBitmap> bitmap = frameworkObjectOf<UBitmap>(face, "UBitmap");
    // A surface keeps its first bitmap; a second one, or an object that is no UBitmap, is refused
    // and changes nothing.
    if (m_bitmap || !bitmap)
        return kResultFalse;
    drawInto(bitmap.get());
    return kResultOk;
}

tresult HostBitmapSurface::createBitmap(int32 width, int32 height)
{
    if (m_bitmap)
        return kResultFalse;
    // The temporary reference lasts until the statement ends, by when m_bitmap holds its own.
    drawInto(adoptRef(new UBitmap(Point(width, height), kHostBitmapOption)).get());
    return kResultOk;
}

tresult HostBitmapSurface::getBitmap(uint8 minimumAlpha, UBitmap*& bitmap)
{
    UDrawDevice* device = getDevice();
    if (!device || !device->isTypeOf("UOffscreen", true))
        return kResultFalse;
    UBitmap* target = static_cast<UOffscreen*>(device)->getBitmap();
    // A minimum of 255 skips the pass and leaves the pixels as drawn.
    if (minimumAlpha != kOpaqueAlpha && target) {
        BitmapPixelAccess access(target->getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
        for (int32 y = 0; y < access.height(); ++y) {
            uint8* row = access.row(y);
            for (int32 x = 0; row && x < access.width(); ++x) {
                uint8& alpha = row[x * 4 + access.alpha()];
                // Alpha is only ever raised: with a minimum of 40, 0 becomes 40 and 200 stays. The
                // colour bytes are not touched.
                alpha = std::max(alpha, minimumAlpha);
            }
        }
    }
    bitmap = target;
    return kResultOk;
}

void linkHostDrawingClasses()
{
    UHostPolygon::linkClass();
}

void HostBitmapSurface::drawInto(UBitmap* bitmap)
{
    m_bitmap = bitmap;
    setDevice(adoptRef(new UOffscreen(bitmap)).get());
}

} // namespace Quillmark
