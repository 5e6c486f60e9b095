#pragma once

#include "extension/setup/PublishedWindowManager.h"

namespace TQ16D_HardwareSetup {

// The I/O rack's setup window: the template "RUX_HWSetupWindow2" over a new root controller
// each time it opens, which the extension module's maker makes (the controllers live above
// this layer).
class MainWindowManager final : public PublishedWindowManager<MainWindowManager> {
public:
    static constexpr const Quillmark::char8* kWindowTemplate = "RUX_HWSetupWindow2";

    using PublishedWindowManager::PublishedWindowManager;

    // Brings the open window to the front, or opens a new one; null when none opens.
    Quillmark::IHostWindow* openWindow() { return openControlledWindow(kWindowTemplate); }
};

} // namespace TQ16D_HardwareSetup
