/*
 * Finds or makes the draw device that a window keeps between paints. The window's attribute list
 * is the only store: getPermanentDrawDevice looks there first and puts a new device there, and
 * removePermanentDrawDevice takes it out again.
 */
#include "ui/views/drawing/PermanentDrawDevice.h"

#include "ui/graphics/interfaces/IDrawDevice.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IPlatformFactory.h"
#include "ui/graphics/interfaces/ITransferTarget.h"
#include "ui/graphics/interfaces/IWindowSurface.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The device the window keeps, borrowed, or null.
Graphics::IDrawDevice* keptDevice(UWindow& window)
{
    FStringIDAttribute* entry = window.attributes().find(kPermanentDrawDeviceAttribute);
    // The query's reference is given back when this function returns. The pointer stays valid
    // because the attribute still holds the device, so callers must not use it after the attribute
    // is removed.
    OPtr<Graphics::IDrawDevice> device
        = adoptRef(entry ? queryInterfaceOf<Graphics::IDrawDevice>(entry->getInterface()) : nullptr);
    return device.get();
}

} // namespace

OPtr<Graphics::IWindowSurface> getWindowSurface(UWindow* window)
{
    IPlatformWindow* platformWindow = window ? window->getPlatformWindow() : nullptr;
    return adoptRef(queryInterfaceOf<Graphics::IWindowSurface>(platformWindow));
}

Graphics::IDrawDevice* getPermanentDrawDevice(UWindow* window, bool create)
{
    if (!window)
        return nullptr;
    if (Graphics::IDrawDevice* device = keptDevice(*window))
        return device;
    if (!create)
        return nullptr;
    OPtr<Graphics::IPlatformFactory> factory
        = adoptRef(queryInterfaceOf<Graphics::IPlatformFactory>(Graphics::getGraphicsFactory(true)));
    OPtr<Graphics::IWindowSurface> surface = getWindowSurface(window);
    if (!factory || !surface)
        return nullptr;
    // Only an overlay window passes a transfer target; for other window types the factory gets
    // null.
    OPtr<Graphics::ITransferTarget> target;
    if (window->getWindowType() == UWindow::kOverlay)
        target = adoptRef(queryInterfaceOf<Graphics::ITransferTarget>(window->getPlatformWindow()));
    Graphics::IDrawDevice* device = factory->createPermanentWindowDevice(surface.get(), target.get());
    if (!device)
        return nullptr;
    // The attribute takes over the reference that came from the factory, so none is released here.
    // The flags keep the device out of copied and streamed attributes.
    window->attributes().setInterface(kPermanentDrawDeviceAttribute, device, kAttributeAdopt,
        kAttributeNotCopied | kAttributeNotStreamed);
    return device;
}

void removePermanentDrawDevice(UView* view)
{
    if (view)
        view->attributes().remove(kPermanentDrawDeviceAttribute);
}

} // namespace Quillmark
