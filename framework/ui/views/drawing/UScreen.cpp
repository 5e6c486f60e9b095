/*
 * Sets up drawing for one paint on a window or on a context passed in, and undoes the link when
 * the paint ends. The constructor takes the device that the window keeps if it can, and otherwise
 * asks createBackEnd for one, which may yield null. Given a window, it then links itself as that
 * window's draw device until the destructor unlinks it.
 */
#include "ui/views/drawing/UScreen.h"

#include "ui/graphics/interfaces/IDrawDevice.h"
#include "ui/graphics/interfaces/IGraphicsDeviceStatus.h"
#include "ui/graphics/interfaces/IGraphicsFactory.h"
#include "ui/graphics/interfaces/IPlatformFactory.h"
#include "ui/graphics/interfaces/ITransferTarget.h"
#include "ui/graphics/interfaces/IWindowSurface.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/views/drawing/PermanentDrawDevice.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UScreen::UScreen(UWindow* window, void* context, const URect* update)
    : m_window(window)
{
    // A context passed in rules out the kept device, since the drawing has to go to that context.
    Graphics::IDrawDevice* kept = window && !context ? getPermanentDrawDevice(window, true) : nullptr;
    if (kept) {
        // adoptBackEnd takes over a reference, so it gets one of its own; otherwise this paint
        // would use up the one that belongs to the window.
        kept->addRef();
        adoptBackEnd(kept);
        OPtr<Graphics::IGraphicsDeviceStatus> status
            = adoptRef(queryInterfaceOf<Graphics::IGraphicsDeviceStatus>(kept));
        if (status)
            status->beginDraw();
        // The kept device was not made for this update area, so the limit is set as a clip. A new
        // device receives the area when it is created.
        if (update)
            UPhysicalDrawDevice::setClipRect(*update);
    } else {
        adoptBackEnd(createBackEnd(context, update));
    }
    if (!window)
        return;
    m_view = window;
    window->linkDrawDevice(this, true);
}

UScreen::~UScreen()
{
    OPtr<Graphics::IGraphicsDeviceStatus> status
        = adoptRef(queryInterfaceOf<Graphics::IGraphicsDeviceStatus>(getBackEnd()));
    // The device was kept by this very window, which may not be the window that
    // getWindow names (a child window inside another).
    if (status && status->getStatus() == Graphics::IGraphicsDeviceStatus::kTargetLost && m_window)
        removePermanentDrawDevice(m_window);
    if (m_window)
        m_window->linkDrawDevice(this, false);
}

Graphics::IDrawDevice* UScreen::createBackEnd(void* context, const URect* update)
{
    OPtr<Graphics::IPlatformFactory> factory
        = adoptRef(queryInterfaceOf<Graphics::IPlatformFactory>(Graphics::getGraphicsFactory(true)));
    if (!factory)
        return nullptr;
    Graphics::Rect area {};
    // Edges become an origin and a size: (10, 20, 110, 70) gives 10, 20, 100, 50. Subtracting in
    // double keeps extreme coordinates from overflowing an int32.
    if (update)
        area = { double(update->left), double(update->top), double(update->right) - update->left,
            double(update->bottom) - update->top };
    if (context)
        return factory->createContextDevice(context, &area, 0, nullptr);
    if (!m_window)
        return nullptr;
    // An overlay window draws into the layered context of its platform window instead of a window
    // surface. It needs both that context and the transfer target, and gets no device if either is
    // absent.
    if (m_window->getWindowType() == UWindow::kOverlay) {
        IPlatformWindow* platformWindow = m_window->getPlatformWindow();
        OPtr<Graphics::ITransferTarget> target
            = adoptRef(queryInterfaceOf<Graphics::ITransferTarget>(platformWindow));
        void* layered = platformWindow ? platformWindow->getLayeredDC() : nullptr;
        return target && layered ? factory->createContextDevice(layered, &area, 0, target.get()) : nullptr;
    }
    OPtr<Graphics::IWindowSurface> surface = getWindowSurface(m_window);
    return surface ? factory->createWindowDevice(surface.get(), &area) : nullptr;
}

} // namespace Quillmark
