#include "extension/setup/JLU_MenuObserver.h"

#include "extension/setup/JLU_MainWindowManager.h"

using namespace Quillmark;

namespace JLU_HardwareSetup {

FUnknown* MenuObserver::create(void*)
{
    return createObserver<MenuObserver>();
}

tresult MenuObserver::terminate()
{
    SetupMenuObserver::terminate();
    if (MainWindowManager* manager = MainWindowManager::instance()) {
        manager->closeWindow();
        manager->setReopenFlag(false);
    }
    return kResultOk;
}

IHostWindow* MenuObserver::openUnitWindow()
{
    MainWindowManager* manager = MainWindowManager::instance();
    return manager ? manager->openWindow() : nullptr;
}

} // namespace JLU_HardwareSetup
