/*
 * Builds the table that gives each unit kind its device and setup window. Every row starts as the
 * one its unit's class supplies; the master unit, the rack and the MADI interface then get one
 * function replaced, which adds the touch pages or the window's root controller. The wrappers stay
 * private to this module and are reached only through the table.
 */
#include "extension/module/DeskbridgeDevices.h"

#include "extension/faderunit/unit/JLU.h"
#include "extension/iounit/TQ16D.h"
#include "extension/iounit/TQ64D_MADI.h"
#include "extension/iounit/setup/MainViewController.h"
#include "extension/iounit/setup/VAMO_MainViewController.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/module/DeskbridgePanelPages.h"
#include "extension/setup/TQ16D_MainWindowManager.h"
#include "extension/setup/TQ64D_MainWindowManager.h"

using namespace Quillmark;

namespace {

// The master unit with the view manager as the maker of its touch pages.
OPtr<KIV_Device> createMasterUnit(IHostServiceDirectory* hostContext, IUnitCommunication* communication,
    int32 deviceId, int32 deviceRole, uint64 unitKey)
{
    // The cast is unchecked and relies on JMU::JMU::create making a JMU::JMU.
    OPtr<KIV_Device> device = JMU::JMU::create(hostContext, communication, deviceId, deviceRole, unitKey);
    static_cast<JMU::JMU*>(device.get())->setPanelViewsFactory(&createDeskbridgePanelViews);
    return device;
}

KIV_DeviceFactory masterUnitFactory()
{
    // This is a copy of the unit's row: only create changes, the other fields stay as the unit set
    // them.
    KIV_DeviceFactory factory = JMU::JMU::deviceFactory();
    factory.create = &createMasterUnit;
    return factory;
}

// The I/O rack's window manager with the maker of its window's controllers.
std::unique_ptr<IUnitSetupWindow> createRackWindows(IHostServiceDirectory* serviceDirectory,
    IUnitCommunication* communication)
{
    auto windows = std::make_unique<TQ16D_HardwareSetup::MainWindowManager>(serviceDirectory, communication);
    // Set before the manager is handed out, so it is in place when the extension object later
    // calls attach.
    windows->setRootControllerFactory(&RUX_HardwareSetup::MainViewController::createRoot);
    return windows;
}

KIV_DeviceFactory rackFactory()
{
    KIV_DeviceFactory factory = RUX::TQ16D::deviceFactory();
    factory.createSetupWindow = &createRackWindows;
    return factory;
}

// The MADI and Dante interface's window manager with the maker of its window's controllers.
std::unique_ptr<IUnitSetupWindow> createMadiWindows(IHostServiceDirectory* serviceDirectory,
    IUnitCommunication* communication)
{
    auto windows = std::make_unique<TQ64D_HardwareSetup::MainWindowManager>(serviceDirectory, communication);
    windows->setRootControllerFactory(&VAMO_HardwareSetup::MainViewController::createRoot);
    return windows;
}

KIV_DeviceFactory madiFactory()
{
    KIV_DeviceFactory factory = VAMO::TQ64D_MADI::deviceFactory();
    factory.createSetupWindow = &createMadiWindows;
    return factory;
}

} // namespace

const KIV_DeviceFactoryTable& deskbridgeDeviceFactories()
{
    // Callers index the table by unit kind, so the row order must stay that of KIV_Device::Kind:
    // kIoRack is 2 and finds rackFactory(). Built once, on the first call.
    static const KIV_DeviceFactoryTable table { JLU::JLU::deviceFactory(), masterUnitFactory(),
        rackFactory(), madiFactory() };
    return table;
}
