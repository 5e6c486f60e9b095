/*
 * Runs a setup window's root controller, which owns a Dante sub-page and keeps a blocking overlay
 * up to date. createRoot makes and initializes the controller, initialize creates the values, the
 * page and the tick, and each tick passes the two overlay values to m_block.
 */
#include "extension/iounit/setup/VAMO_MainViewController.h"

#include "extension/iounit/setup/PageTicker.h"
#include "extension/iounit/setup/VAMO_DanteSetupViewController.h"
#include "extension/setup/SetupWindowManager.h"

#include <cstring>

using namespace Quillmark;

namespace VAMO_HardwareSetup {

namespace {

enum Tag : int32 { kDisableTag,
    kDisableStateTag,
    kTagCount };

} // namespace

MainViewController::MainViewController(IHostServiceDirectory* hostContext)
    : SetupController(hostContext, true)
{
}

MainViewController::~MainViewController()
{
    // The tick goes first because its function uses this controller; the page is then closed
    // explicitly, since others may still hold references to it.
    m_ticker = nullptr;
    if (m_dantePage)
        m_dantePage->close();
}

IPlugController* MainViewController::createRoot(SetupWindowManager& manager)
{
    OPtr<MainViewController> controller = adoptRef(new MainViewController(manager.getServiceDirectory()));
    if (controller->initialize() != kResultOk)
        return nullptr;
    // The caller receives the reference; on the failure path above, the smart pointer releases the
    // controller.
    return controller.take();
}

tresult MainViewController::initialize()
{
    // The overlay starts on, so the window is blocked until the first tick's check finds driver
    // and rate acceptable.
    values().addBoolValue(kDisableTag, "disable_window_vamo", true);
    values().addBoolValue(kDisableStateTag, "disable_window_state_vamo", true);
    if (!m_dantePage) {
        OPtr<DanteSetupViewController> page = adoptRef(new DanteSetupViewController(hostContext()));
        if (page->initialize() == kResultOk)
            m_dantePage = std::move(page);
    }
    m_ticker = adoptRef(new RUX_HardwareSetup::PageTicker(kTickMs, [this] { onIdle(); }));
    return kResultOk;
}

tresult MainViewController::onValueChanged(int32 tag, IValue&)
{
    return tag >= 0 && tag < kTagCount ? kResultOk : kResultFalse;
}

void MainViewController::onIdle()
{
    m_block.check(hostContext(), values().valueObjectByTag(kDisableTag), values().valueObjectByTag(kDisableStateTag));
}

IPlugController* MainViewController::findSubController(const char8* name)
{
    // The pointer is lent without an added reference, and is null when no page was kept.
    if (name && std::strcmp(name, DanteSetupViewController::kControllerName) == 0)
        return m_dantePage.get();
    return nullptr;
}

} // namespace VAMO_HardwareSetup
