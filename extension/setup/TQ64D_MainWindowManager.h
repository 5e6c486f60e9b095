#pragma once

#include "extension/setup/PublishedWindowManager.h"

namespace TQ64D_HardwareSetup {

// The MADI and Dante interface's setup window: the template "VAMO_HWSetupWindow2" over the
// root controller that the extension module's maker makes each time it opens.
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    static constexpr const Quillmark::char8* kWindowTemplate = "VAMO_HWSetupWindow2";

    using PublishedWindowManager::PublishedWindowManager;

    // Brings the open window to the front, or opens a new one; null when none opens.
    Quillmark::IHostWindow* openWindow() { return openControlledWindow(kWindowTemplate); }
};

} // namespace TQ64D_HardwareSetup
