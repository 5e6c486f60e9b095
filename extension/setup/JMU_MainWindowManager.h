#pragma once

#include "extension/setup/PublishedWindowManager.h"

namespace JMU_HardwareSetup {

// The master unit's setup window: the template "JMU_HWSetupWindow2" over a new controller
// tree (MainViewController) each time it opens, which reads the current setup.
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    static constexpr const Quillmark::char8* kWindowTemplate = "JMU_HWSetupWindow2";

    MainWindowManager(Quillmark::IHostServiceDirectory* serviceDirectory, IUnitCommunication* communication);

    // Brings the open window to the front, or opens a new one; null when none opens.
    Quillmark::IHostWindow* openWindow() { return openControlledWindow(kWindowTemplate); }

private:
    // The root controller maker of the kind: the workgroup flag and host product from the
    // communication core (none: no workgroup, product 0).
    static Quillmark::IPlugController* createRootController(SetupWindowManager& manager);
};

} // namespace JMU_HardwareSetup
