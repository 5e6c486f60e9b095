/*
 * Answers the menu's window request through the manager published for this kind, or with null
 * while none exists.
 */
#include "extension/setup/TQ16D_MenuObserver.h"

#include "extension/setup/TQ16D_MainWindowManager.h"

using namespace Quillmark;

namespace TQ16D_HardwareSetup {

IHostWindow* MenuObserver::openUnitWindow()
{
    MainWindowManager* manager = MainWindowManager::instance();
    return manager ? manager->openWindow() : nullptr;
}

} // namespace TQ16D_HardwareSetup
