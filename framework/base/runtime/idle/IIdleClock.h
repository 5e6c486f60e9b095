#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The clock of the idle pass: the millisecond tick count and a sleep. The system's clock
// serves unless a test installs its own.
class IIdleClock {
public:
    // Milliseconds since an arbitrary start; wraps around in 32 bits.
    virtual int32 ticks() = 0;
    virtual void sleep(int32 milliseconds) = 0;

    // The system's monotonic clock.
    static IIdleClock& system();

protected:
    ~IIdleClock() = default;
};

} // namespace Quillmark
