#pragma once

#include "extension/setup/SetupMenuObserver.h"

namespace TQ64D_HardwareSetup {

// The MADI and Dante interface's entry in the host's device menu.
class MenuObserver final : public SetupMenuObserver {
public:
    // The factory's create function.
    static Quillmark::FUnknown* create(void*) { return createObserver<MenuObserver>(); }

private:
    // The interface's window through its manager; null while there is none.
    Quillmark::IHostWindow* openUnitWindow() override;
};

} // namespace TQ64D_HardwareSetup
