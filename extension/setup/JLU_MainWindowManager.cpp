#include "extension/setup/JLU_MainWindowManager.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/setup/JLU_MainViewController.h"

using namespace Quillmark;

namespace JLU_HardwareSetup {

namespace {

// The host role of the workgroup's first slot, the one that edits the fader units' pages.
constexpr int16 kFirstWorkgroupSlot = 0;

} // namespace

MainWindowManager::MainWindowManager(IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication)
    : PublishedWindowManager(serviceDirectory, communication)
{
    setRootControllerFactory(&createRootController);
}

IPlugController* MainWindowManager::createRootController(SetupWindowManager& manager)
{
    auto& self = static_cast<MainWindowManager&>(manager);
    IUnitCommunication* communication = self.getCommunication();
    const bool workgroup = communication && communication->hostRole() == kFirstWorkgroupSlot;
    const UserAssignableViewController::ConnectedUnits connected
        = self.m_connectedUnits ? self.m_connectedUnits() : UserAssignableViewController::ConnectedUnits {};
    OPtr<MainViewController> controller = adoptRef(new MainViewController(self.getServiceDirectory(), workgroup, connected));
    if (controller->createPages() != kResultOk)
        return nullptr;
    return controller.take();
}

IHostWindow* MainWindowManager::openWindow()
{
    IHostWindow* window = openControlledWindow(kWindowTemplate);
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
