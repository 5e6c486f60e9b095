#pragma once

#include "extension/iounit/setup/SetupWindowBlock.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/idle/IdleLink.h"

class SetupWindowManager;

namespace Quillmark {
class IHostIdleService;
class IHostWindowFactory;
}

namespace RUX_HardwareSetup {

class AttDelayViewController;
class BassManagementViewController;
class DirectMonitoringViewController;

// The controller of the I/O rack's setup window ("RUX_HWSetupWindow2"): its pages
// (sub-controllers "RUX_BassManagementViewController", "RUX_AttDelayViewController" and
// "RUX_DirectMonitoringViewController"),
// the page selector "mode", which the next window opens on again, the button
// "btn_crewlink", which asks a rack to have the workgroup program open its property page,
// and the overlay "disable_window" over the pages while the host's audio driver or rate does
// not suit the units (SetupWindowBlock), checked on every idle call of the host. The window
// holds it; main thread only.
class MainViewController final : public SetupController {
public:
    // The pages of "mode".
    static constexpr Quillmark::int32 kBassManagementPage = 0;
    static constexpr Quillmark::int32 kAttDelayPage = 1;
    static constexpr Quillmark::int32 kDirectMonitoringPage = 2;

    // windows runs the pages' dialogs (may be null).
    MainViewController(Quillmark::IHostServiceDirectory* hostContext, Quillmark::IHostWindowFactory* windows);

    // The window manager's root-controller maker: a new initialized controller over the
    // manager's host context and window service, or null.
    static Quillmark::IPlugController* createRoot(SetupWindowManager& manager);

    // Makes the values and the pages (a page whose initialize fails is left out), opens on
    // the page shown last, and registers for the host's idle calls; kResultOk.
    Quillmark::tresult initialize();
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;
    // Each idle call of the host: the overlay follows a change of the driver or of the rate.
    void onIdle();

protected:
    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override;

private:
    ~MainViewController() override;

    void openPropertyPage();

    Quillmark::IPtr<Quillmark::IHostWindowFactory> m_windows;
    Quillmark::OPtr<Quillmark::IHostIdleService> m_idle;
    // Registered with the idle service in place of the controller, which the service would
    // otherwise hold.
    Quillmark::OPtr<Quillmark::IdleLink<MainViewController>> m_idleLink;
    Quillmark::OPtr<BassManagementViewController> m_bassManagement;
    Quillmark::OPtr<AttDelayViewController> m_attDelay;
    Quillmark::OPtr<DirectMonitoringViewController> m_directMonitoring;
    SetupWindowBlock m_block;
    inline static Quillmark::int32 s_lastSetupPage = kBassManagementPage;
};

} // namespace RUX_HardwareSetup
