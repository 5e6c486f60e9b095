#include "extension/setup/JMU_MainWindowManager.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/setup/JMU_MainViewController.h"

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

// The host role of the workgroup's first slot, the one that sets up the master unit's tabs.
constexpr int16 kFirstWorkgroupSlot = 0;

} // namespace

MainWindowManager::MainWindowManager(IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication)
    : PublishedWindowManager(serviceDirectory, communication)
{
    setRootControllerFactory(&createRootController);
}

IPlugController* MainWindowManager::createRootController(SetupWindowManager& manager)
{
    IUnitCommunication* communication = manager.getCommunication();
    const bool workgroup = communication && communication->hostRole() == kFirstWorkgroupSlot;
    const uint16 hostProduct = communication ? communication->hostProduct() : 0;
    OPtr<MainViewController> controller = adoptRef(new MainViewController(manager.getServiceDirectory(), workgroup, hostProduct));
    if (controller->initialize() != kResultOk)
        return nullptr;
    return controller.take();
}

} // namespace JMU_HardwareSetup
