#include "ui/graphics/devices/UOffscreen.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"

namespace Quillmark {

UOffscreen::UOffscreen(UBitmap* bitmap)
    : m_bitmap(bitmap)
{
    QM_ASSERT(bitmap);
    Graphics::IGraphicsFactory* factory = Graphics::getGraphicsFactory(true);
    if (!factory || !bitmap)
        return;
    // A bitmap answers the interface of its platform image with the image.
    OPtr<Graphics::IBitmap> image = adoptRef(queryInterfaceOf<Graphics::IBitmap>(bitmap));
    if (image)
        adoptBackEnd(factory->createBitmapDevice(image.get()));
}

} // namespace Quillmark
