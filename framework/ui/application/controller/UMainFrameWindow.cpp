#include "ui/application/controller/UMainFrameWindow.h"

#include "ui/application/controller/UController.h"
#include "ui/application/controller/UMdiClientView.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/native/IPlatformMenu.h"
#include "ui/views/dragdrop/ole/OleDragDrop.h"
#include "ui/views/dragdrop/ole/OleDropTarget.h"
#include "ui/views/window/IPlatformWindow.h"

namespace Quillmark {

UMainFrameWindow::UMainFrameWindow(const URect& frame, const char16* title)
    : UWindow(&frame, kFrameStyle, title)
    , m_mdiClient(new UMdiClientView(URect(0, 0, frame.right - frame.left, frame.bottom - frame.top)))
{
    addSubview(m_mdiClient);
}

bool UMainFrameWindow::show()
{
    setWindowFlags(kWindowShownOnce, true);
    bool hadPlatformWindow = getPlatformWindow();
    if (!UWindow::show())
        return false;
    if (!hadPlatformWindow) {
        hangControllerBar();
        takeDropsForTheDesktop();
    }
    return true;
}

// Drops on the frame, outside the windows inside it, go to the desktop.
void UMainFrameWindow::takeDropsForTheDesktop()
{
    UController* controller = UController::instance();
    IPlatformWindow* platformWindow = getPlatformWindow();
    if (!controller || !controller->getDesktop() || !platformWindow)
        return;
    Ole::registerDragDrop(platformWindow->getSystemHandle(), adoptRef(new OleDropTarget(controller->getDesktop())));
}

// The frame's platform window comes with its first show, while the controller installs
// its bar on the frame when its loop starts, before: the bar goes on the window now.
void UMainFrameWindow::hangControllerBar()
{
    UController* controller = UController::instance();
    CmObject* object = controller ? CmObject::fromInterface(controller->getMenuBar()) : nullptr;
    if (!object || !object->isTypeOf("UMenuBar", true))
        return;
    auto* bar = static_cast<UMenuBar*>(object);
    IPlatformMenu* platformBar = bar->getPlatformBar();
    if (!bar->isInstalled() || bar->getWindow() || !platformBar)
        return;
    platformBar->attachToWindow(nullptr);
    platformBar->redraw(nullptr);
}

bool UMainFrameWindow::close()
{
    if (UController* controller = UController::instance())
        controller->quit(nullptr);
    return false;
}

} // namespace Quillmark
