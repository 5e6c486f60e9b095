#include "ui/graphics/bitmaps/UBitmapResource.h"

#include "ui/graphics/interfaces/IBitmap.h"
#include "ui/graphics/interfaces/IPlatformBitmapFactory.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "base/core/object/OPtr.h"
#include "platform/process/ModuleResource.h"

#include <cstdint>

namespace Quillmark {

namespace {

// The image of the numbered resource from the back end's resource loader, or null. The
// loader takes a number as a name pointer whose value is the 16-bit number.
OPtr<Graphics::IBitmap> loadResourceImage(int32 resourceId, void* module)
{
    Graphics::IBitmapFactory* factory = Graphics::getGraphicsBitmapFactory();
    if (!factory)
        return nullptr;
    OPtr<Graphics::IPlatformBitmapFactory> loader = adoptRef(queryInterfaceOf<Graphics::IPlatformBitmapFactory>(factory));
    if (!loader)
        return nullptr;
    auto name = reinterpret_cast<const char16*>(static_cast<uintptr_t>(static_cast<uint16>(resourceId)));
    return adoptRef(loader->loadFromResource(module ? module : platform::ownModule(), name));
}

} // namespace

UBitmapResource::UBitmapResource(int32 resourceId, ModuleHandle module)
    : UBitmap(loadResourceImage(resourceId, module).get())
    , m_resourceId(resourceId)
    , m_module(module)
{
}

} // namespace Quillmark
