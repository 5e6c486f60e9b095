#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FUnknown;

// The mouse buttons of the host that the module runs in: while the module is attached to a
// host that offers IHostInputState, the controller reads the buttons held in the host (as it
// reads the system's state elsewhere). Module-wide; main thread only.
class HostInputLink {
public:
    // Asks the host context's service directory (or the context itself) for the host's
    // input state and keeps it; false, and detached, when the host offers none.
    static bool attach(FUnknown* hostContext);
    // Lets the host's input state go, at the latest before the module is unloaded.
    static void detach();
    static bool isAttached();

    // The buttons held in the host (1 left, 2 middle, 4 right); 0 while detached.
    static int32 mouseButtons();
};

} // namespace Quillmark
