#pragma once

#include "extension/setup/SetupMenuObserver.h"

namespace TQ16D_HardwareSetup {

// The I/O rack's entry in the host's device menu.
class MenuObserver final : public SetupMenuObserver {
public:
    // The factory's create function.
    static Quillmark::FUnknown* create(void*) { return createObserver<MenuObserver>(); }
};

} // namespace TQ16D_HardwareSetup
