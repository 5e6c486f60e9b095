#pragma once

#include "extension/setup/SetupMenuObserver.h"

namespace JMU_HardwareSetup {

// The master unit's entry in the host's device menu.
class MenuObserver final : public SetupMenuObserver {
public:
    // The factory's create function.
    static Quillmark::FUnknown* create(void*) { return createObserver<MenuObserver>(); }

private:
    // The master unit's window through its manager; null while there is none.
    Quillmark::IHostWindow* openUnitWindow() override;
};

} // namespace JMU_HardwareSetup
