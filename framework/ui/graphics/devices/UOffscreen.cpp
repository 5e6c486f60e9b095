#include "ui/graphics/devices/UOffscreen.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"

namespace Quillmark {

UOffscreen::UOffscreen(UBitmap* bitmap)
    : m_bitmap(bitmap)
{
    QM_ASSERT(bitmap);
    Graphics::IGraphicsFactory* factory = Graphics::getGraphicsFactory(true);
    if (factory && bitmap && bitmap->getImage())
        adoptBackEnd(factory->createBitmapDevice(bitmap->getImage()));
}

} // namespace Quillmark
