#pragma once

#include "extension/setup/SetupMenuObserver.h"

namespace TQ16D_HardwareSetup {

// The I/O rack's entry in the host's device menu.
class MenuObserver final : public SetupMenuObserver {
public:
    // The factory's create function.
    static Quillmark::FUnknown* create(void*) { return createObserver<MenuObserver>(); }

private:
    // The I/O rack's window through its manager; null while there is none.
    Quillmark::IHostWindow* openUnitWindow() override;
};

} // namespace TQ16D_HardwareSetup
