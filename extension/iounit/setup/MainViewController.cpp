/*
 * Builds the root controller of the rack's setup window and ties its three pages to that window.
 * createRoot runs initialize, which makes the window's values first, then the pages, then the idle
 * registration; the destructor undoes the last two in reverse. The host reaches a page through
 * findSubController, where a page that failed to initialize is null. Value changes either store
 * the page number in s_lastSetupPage, which outlives the controller, or ask a rack for its
 * property page. The overlay is driven apart from this, by onIdle.
 */
#include "extension/iounit/setup/MainViewController.h"

#include "extension/iounit/DanteDevices.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/setup/AttDelayViewController.h"
#include "extension/iounit/DirectMonitorCandidates.h"
#include "extension/iounit/setup/BassManagementViewController.h"
#include "extension/iounit/setup/DirectMonitoringViewController.h"
#include "extension/model/CR_Device.h"
#include "extension/setup/SetupWindowManager.h"

#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostSampleRate.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cstring>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

enum WindowTag : int32 { kCrewlinkTag,
    kDisableTag,
    kDisableStateTag,
    kModeTag };

constexpr const char8* kBassManagementName = "RUX_BassManagementViewController";
constexpr const char8* kAttDelayName = "RUX_AttDelayViewController";

} // namespace

MainViewController::MainViewController(IHostServiceDirectory* hostContext, IHostWindowFactory* windows)
    : SetupController(hostContext, true)
    , m_windows(windows)
{
}

MainViewController::~MainViewController()
{
    // The link is cut from this controller before it is taken off the service, so a link the
    // service still holds has no controller to call. A set m_idleLink implies a set m_idle, since
    // initialize makes the link only with the service.
    if (m_idleLink) {
        m_idleLink->forget();
        m_idle->removeIdleHandler(m_idleLink.get());
    }
    if (m_bassManagement)
        m_bassManagement->close();
    if (m_attDelay)
        m_attDelay->close();
    if (m_directMonitoring)
        m_directMonitoring->close();
}

IPlugController* MainViewController::createRoot(SetupWindowManager& manager)
{
    OPtr<MainViewController> controller
        = adoptRef(new MainViewController(manager.getServiceDirectory(), manager.getWindowFactory()));
    if (controller->initialize() != kResultOk)
        return nullptr;
    return controller.take();
}

tresult MainViewController::initialize()
{
    values().addBoolValue(kCrewlinkTag, "btn_crewlink", false);
    values().addBoolValue(kDisableTag, "disable_window", true);
    values().addBoolValue(kDisableStateTag, "disable_window_state", true);
    values().addIntValue(kModeTag, "mode", kBassManagementPage, kDirectMonitoringPage, kBassManagementPage);
    // Each page is kept once made, even if initialize runs again. A page that fails is still
    // closed before its last reference goes, since its initialize may have got part of the way.
    if (!m_bassManagement) {
        OPtr<BassManagementViewController> page = adoptRef(new BassManagementViewController(hostContext(), m_windows.get()));
        if (page->initialize() == kResultOk)
            m_bassManagement = std::move(page);
        else
            page->close();
    }
    if (!m_attDelay) {
        OPtr<AttDelayViewController> page = adoptRef(new AttDelayViewController(hostContext(), m_windows.get()));
        if (page->initialize() == kResultOk)
            m_attDelay = std::move(page);
        else
            page->close();
    }
    if (!m_directMonitoring) {
        OPtr<DirectMonitoringViewController> page = adoptRef(new DirectMonitoringViewController(hostContext()));
        if (page->initialize() == kResultOk)
            m_directMonitoring = std::move(page);
        else
            page->close();
    }
    // The window opens on the page shown last, and on direct monitoring while the rack reports
    // a fault of it.
    if (m_directMonitoring && RUX::firstRackFreeMonitorChannels() < 0)
        s_lastSetupPage = kDirectMonitoringPage;
    setValue(kModeTag, s_lastSetupPage, false);
    m_idle = lookupHostService<IHostIdleService>(hostContext());
    // Without the service initialize still succeeds, but no link is made and the overlay is not
    // checked.
    if (m_idle) {
        m_idleLink = adoptRef(new IdleLink<MainViewController>(this));
        m_idle->addIdleHandler(m_idleLink.get());
    }
    return kResultOk;
}

IPlugController* MainViewController::findSubController(const char8* name)
{
    if (std::strcmp(name, kBassManagementName) == 0)
        return m_bassManagement.get();
    if (std::strcmp(name, kAttDelayName) == 0)
        return m_attDelay.get();
    if (std::strcmp(name, DirectMonitoringViewController::kControllerName) == 0)
        return m_directMonitoring.get();
    return nullptr;
}

tresult MainViewController::onValueChanged(int32 tag, IValue& value)
{
    switch (tag) {
    case kCrewlinkTag:
        // Only a change to 1 opens the property page; the button's return to 0 is accepted and
        // does nothing.
        if (value.getValue() == 1)
            openPropertyPage();
        return kResultOk;
    case kModeTag:
        s_lastSetupPage = value.getValue();
        return kResultOk;
    // onIdle hands these two values to m_block, so their changes need no work here.
    case kDisableTag:
    case kDisableStateTag:
        return kResultOk;
    default:
        return kResultFalse;
    }
}

void MainViewController::openPropertyPage()
{
    CR_Device controlRoom(hostContext());
    TArray<RUX::ITQ16D_Device*> racks;
    // The first rack found for the control room's speaker output is used; with none found the rack
    // at kFirstDeviceKey stands in, and that one may be null.
    RUX::findRackForSpeakerOutput(&controlRoom, racks);
    RUX::ITQ16D_Device* rack = racks.isEmpty() ? RUX::IoUnits::rackAt(RUX::IoUnits::kFirstDeviceKey) : racks.at(0);
    if (rack)
        rack->openPropertyPage();
}

void MainViewController::onIdle()
{
    m_block.check(hostContext(), getValues().valueObjectByTag(kDisableTag),
        getValues().valueObjectByTag(kDisableStateTag));
}

} // namespace RUX_HardwareSetup
