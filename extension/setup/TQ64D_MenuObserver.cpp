/*
 * Looks up this kind's published manager at each menu request, so the entry works before and after
 * a manager's lifetime.
 */
#include "extension/setup/TQ64D_MenuObserver.h"

#include "extension/setup/TQ64D_MainWindowManager.h"

using namespace Quillmark;

namespace TQ64D_HardwareSetup {

IHostWindow* MenuObserver::openUnitWindow()
{
    MainWindowManager* manager = MainWindowManager::instance();
    return manager ? manager->openWindow() : nullptr;
}

} // namespace TQ64D_HardwareSetup
