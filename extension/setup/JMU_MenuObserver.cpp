#include "extension/setup/JMU_MenuObserver.h"

#include "extension/setup/JMU_MainWindowManager.h"

using namespace Quillmark;

namespace JMU_HardwareSetup {

IHostWindow* MenuObserver::openUnitWindow()
{
    MainWindowManager* manager = MainWindowManager::instance();
    return manager ? manager->openWindow() : nullptr;
}

} // namespace JMU_HardwareSetup
