#pragma once

#include "ui/graphics/UBitmap.h"
#include "ui/views/host/HostDrawContext.h"
#include "ui/views/host/IHostBitmapSurface.h"

namespace Quillmark {

// A bitmap, set or created once, that code outside the framework draws into through the
// surface's IHostDrawContext (an offscreen on the bitmap). Made by its class id, which is
// IHostBitmapSurface's. UI thread only.
class HostBitmapSurface : public HostDrawContext, public IHostBitmapSurface {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostBitmapSurface() = default;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult setBitmap(FUnknown* bitmap) override;
    tresult createBitmap(int32 width, int32 height) override;
    tresult getBitmap(uint8 minimumAlpha, UBitmap*& bitmap) override;

protected:
    ~HostBitmapSurface() override = default;

private:
    void drawInto(UBitmap* bitmap);

    IPtr<UBitmap> m_bitmap;
};

// Does nothing; a caller keeps the host drawing classes (this surface and UHostPolygon),
// which are made by class id only, in the program it links.
void linkHostDrawingClasses();

} // namespace Quillmark
