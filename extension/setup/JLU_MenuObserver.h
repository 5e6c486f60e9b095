#pragma once

#include "extension/setup/SetupMenuObserver.h"

namespace JLU_HardwareSetup {

// The fader unit's entry in the host's device menu. Unlike the other kinds' entries, its
// terminate also closes the fader unit's window.
class MenuObserver final : public SetupMenuObserver {
public:
    // The factory's create function.
    static Quillmark::FUnknown* create(void* context);

    // Also closes the open window of the fader unit's manager and clears its reopen flag.
    Quillmark::tresult terminate() override;

private:
    Quillmark::IHostWindow* openUnitWindow() override;
};

} // namespace JLU_HardwareSetup
