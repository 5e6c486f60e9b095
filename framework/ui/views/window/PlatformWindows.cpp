#include "ui/views/window/PlatformWindows.h"

#include "platform/x11/XConnection.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/window/OffscreenLayeredWindow.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/XcbWindow.h"

namespace Quillmark {

namespace {

OffscreenWindow* offscreenWindowOf(IPlatformWindow* platformWindow)
{
    CmObject* object = CmObject::fromInterface(platformWindow);
    if (!object || !object->isTypeOf("OffscreenWindow", true))
        return nullptr;
    return static_cast<OffscreenWindow*>(object);
}

// Every framework window but an overlay takes drops; the platform window revokes its target
// when it goes.
OPtr<IPlatformWindow> withDropTarget(UWindow* window, OPtr<IPlatformWindow> made)
{
    if (made)
        Ole::registerDragDrop(made->getSystemHandle(), adoptRef(new OleDropTarget(window)));
    return made;
}

OffscreenWindow* windowOfHandle(void* handle)
{
    if (!handle)
        return nullptr;
    for (OffscreenWindow* window : OffscreenWindow::threadWindows()) {
        if (window->getSystemHandle() == handle)
            return window;
    }
    return nullptr;
}

bool insidePlugIn()
{
    IViewApplication* application = viewApplication();
    return application && application->getWindowMode() == IViewApplication::kPlugIn;
}

// The owner of a window shown without an explicit parent: none for a desktop window or a
// full-screen window that does not activate; else the platform window of its owner, the
// top of the chain when that is a child window; without one, inside a plug-in module, the
// thread's top window, so that a dialog of the module stays above the module's tool windows.
OffscreenWindow* ownerWindowFor(UWindow* window)
{
    int32 type = window->getWindowType();
    if (type == UWindow::kDesktop || (type == UWindow::kFull && (window->getStyle() & UWindow::kNoActivate)))
        return nullptr;
    OffscreenWindow* owner = nullptr;
    if (UWindow* ownerView = window->getOwnerWindow())
        owner = offscreenWindowOf(ownerView->getPlatformWindow());
    if (type == UWindow::kChild || type == UWindow::kOverlay)
        return owner;
    while (owner && owner->getOwner()->getWindowType() == UWindow::kChild && owner->getOwnerWindow())
        owner = owner->getOwnerWindow();
    if (owner || !insidePlugIn())
        return owner;
    return windowOfHandle(findThreadTopWindow());
}

} // namespace

OPtr<IPlatformWindow> createPlatformWindow(UWindow* window, IPlatformWindow* parent)
{
    if (!window)
        return nullptr;
    OffscreenWindow* ownerWindow = parent ? offscreenWindowOf(parent) : ownerWindowFor(window);
    if (window->getWindowType() == UWindow::kOverlay) {
        OPtr<OffscreenLayeredWindow> layered = adoptRef(new OffscreenLayeredWindow(window, ownerWindow));
        return OPtr<IPlatformWindow>(std::move(layered));
    }
    platform::XConnection* display = platform::XConnection::shared();
    if (display)
        return withDropTarget(window, OPtr<IPlatformWindow>(XcbWindow::create(*display, window, ownerWindow)));
    OPtr<OffscreenWindow> made = adoptRef(new OffscreenWindow(window, ownerWindow));
    return withDropTarget(window, OPtr<IPlatformWindow>(std::move(made)));
}

OPtr<IPlatformWindow> createOverlayPlatformWindow(UWindow* window, const Rect& rect, IPlatformWindow* parent)
{
    OffscreenWindow* parentWindow = offscreenWindowOf(parent);
    if (!window || !parentWindow)
        return nullptr;
    OPtr<IPlatformWindow> made = adoptRef<IPlatformWindow>(new OffscreenLayeredWindow(window, parentWindow));
    made->setFrame(Point(rect.left, rect.top), Point(rect.right - rect.left, rect.bottom - rect.top));
    return made;
}

void* findThreadTopWindow()
{
    const std::vector<OffscreenWindow*>& windows = OffscreenWindow::threadWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        OffscreenWindow* window = *it;
        if (!window->isVisible() || !window->isToolWindow())
            continue;
        while (window->getOwnerWindow())
            window = window->getOwnerWindow();
        return window->getSystemHandle();
    }
    return nullptr;
}

} // namespace Quillmark
