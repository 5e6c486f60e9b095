#include "ui/application/commands/UCommandEnvironment.h"

#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/views/window/IPlatformWindow.h"

namespace Quillmark {

bool UCommandEnvironment::isMainThread()
{
    UController* controller = UController::instance();
    return !controller || controller->isMainThread();
}

bool UCommandEnvironment::isIdlePassRunning()
{
    UController* controller = UController::instance();
    return controller && controller->isDispatching();
}

int32 UCommandEnvironment::setModalFlag(int32 flag)
{
    UController* controller = UController::instance();
    return controller && controller->setModalFlag(flag != 0) ? 1 : 0;
}

void UCommandEnvironment::runIdleTick(int32 argument)
{
    if (UController* controller = UController::instance())
        controller->onIdle(argument != 0);
}

int32 UCommandEnvironment::countWindows()
{
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->countWindows() : 0;
}

UWindow* UCommandEnvironment::getWindow(int32 index)
{
    UDesktop* desktop = UDesktop::instance();
    CmObject* item = desktop ? desktop->getWindows().at(index) : nullptr;
    return item ? static_cast<UWindow*>(static_cast<UView*>(item)) : nullptr;
}

bool UCommandEnvironment::takesAllActions(UWindow* window)
{
    IPlatformWindow* platformWindow = window ? window->getPlatformWindow() : nullptr;
    if (!platformWindow)
        return false;
    int32 state = platformWindow->getModalState();
    return state == IPlatformWindow::kModalLoop || state == IPlatformWindow::kModalNoLoop;
}

UWindow* UCommandEnvironment::getActiveWindow()
{
    UDesktop* desktop = UDesktop::instance();
    return desktop ? desktop->getActiveWindow() : nullptr;
}

bool UCommandEnvironment::isPlugInApplication()
{
    UApplication* application = UApplication::instance();
    return application && application->getMode() == UApplication::kPlugInMode;
}

int32 UCommandEnvironment::applicationHandleMessage(FMessage& message)
{
    UApplication* application = UApplication::instance();
    return application ? application->handleMessage(message) : 0;
}

} // namespace Quillmark
