#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
}

namespace RUX_HardwareSetup {

// The overlay of a unit's setup window that blocks it while the host's audio driver is none
// of the Dante drivers the units accept or its sample rate is above kMaxSampleRate: each
// idle call compares the driver and rate checks with the last ones and, when they changed,
// hides the overlay (disable 0) or shows it (disable 1) with its message (state 0: the
// wrong driver, 1: the rate too high). The I/O rack's and the MADI and Dante interface's
// windows each keep one. Main thread only.
class SetupWindowBlock {
public:
    static constexpr double kMaxSampleRate = 96000;
    enum Message : Quillmark::int32 { kWrongDriver = 0,
        kRateTooHigh = 1 };

    // disable is told of its change, state is set silently; nothing without disable.
    void check(Quillmark::IHostServiceDirectory* hostContext, Quillmark::IValue* disable, Quillmark::IValue* state);

private:
    // The last check's results; a first check that finds the driver wrong still differs.
    bool m_driverOk = false;
    bool m_rateOk = false;
};

} // namespace RUX_HardwareSetup
