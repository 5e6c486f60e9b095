#pragma once

#include "extension/iounit/setup/SetupWindowBlock.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"

class SetupWindowManager;

namespace RUX_HardwareSetup {
class PageTicker;
}

namespace VAMO_HardwareSetup {

class DanteSetupViewController;

// The controller of the MADI and Dante interface's setup window ("VAMO_HWSetupWindow2"):
// its Dante page (sub-controller "VAMO_DanteSetupViewController") and the overlay values
// "disable_window_vamo" and "disable_window_state_vamo", which block the window while the
// host's audio driver or sample rate does not suit the units (SetupWindowBlock, checked on
// the controller's tick). The window's manager makes it through createRoot; the window
// holds it; main thread only.
class MainViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kTickMs = 50;

    explicit MainViewController(Quillmark::IHostServiceDirectory* hostContext);

    // The root controller maker that the extension gives the window's manager.
    static Quillmark::IPlugController* createRoot(SetupWindowManager& manager);

    // The two values (both on), the Dante page (kept when its initialize succeeds) and the
    // tick; kResultOk.
    Quillmark::tresult initialize();
    // The window's own values need no reaction.
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue&) override;
    // One tick: the driver and sample-rate check.
    void onIdle();

    DanteSetupViewController* dantePage() const { return m_dantePage.get(); }

protected:
    Quillmark::IPlugController* findSubController(const Quillmark::char8* name) override;

private:
    ~MainViewController() override;

    RUX_HardwareSetup::SetupWindowBlock m_block;
    Quillmark::OPtr<DanteSetupViewController> m_dantePage;
    Quillmark::OPtr<RUX_HardwareSetup::PageTicker> m_ticker;
};

} // namespace VAMO_HardwareSetup
