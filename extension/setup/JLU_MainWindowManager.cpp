#include "extension/setup/JLU_MainWindowManager.h"

using namespace Quillmark;

namespace JLU_HardwareSetup {

MainWindowManager::MainWindowManager(IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication)
    : PublishedWindowManager(serviceDirectory, communication)
{
}

IHostWindow* MainWindowManager::openWindow()
{
    // The window's pages have no controllers in the module yet: the template opens without
    // a root controller, its tabs driven by the skin's own values.
    IHostWindow* window = openTemplateWindow(kWindowTemplate, nullptr);
    m_reopen = false;
    return window;
}

void MainWindowManager::reopenWhenAsked()
{
    if (!m_reopen)
        return;
    closeWindow();
    openWindow();
}

} // namespace JLU_HardwareSetup
