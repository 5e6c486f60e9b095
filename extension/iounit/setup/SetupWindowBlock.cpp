/*
 * Compares the host's driver and sample rate with the last result and writes the overlay's values
 * when either verdict has changed.
 */
#include "extension/iounit/setup/SetupWindowBlock.h"

#include "extension/iounit/DanteDevices.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostSampleRate.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace RUX_HardwareSetup {

void SetupWindowBlock::check(IHostServiceDirectory* hostContext, IValue* disable, IValue* state)
{
    if (!disable)
        return;
    const bool driverOk = RUX::audioDriverKind(hostContext) != RUX::kOtherDriver;
    // The rate counts as good unless it can be read and is too high, so a wrong driver takes
    // precedence over the rate. Both flags are therefore never false together, which is how they
    // start, so the first check always writes. Exactly 96000 passes.
    bool rateOk = true;
    double rate = 0;
    const OPtr<IHostSampleRate> device = lookupHostService<IHostSampleRate>(hostContext);
    if (driverOk && device && device->getSampleRate(&rate) == kResultOk)
        rateOk = !(rate > kMaxSampleRate);
    if (driverOk == m_driverOk && rateOk == m_rateOk)
        return;
    m_driverOk = driverOk;
    m_rateOk = rateOk;
    if (driverOk && rateOk) {
        disable->setValueNotify(0, true);
        return;
    }
    disable->setValueNotify(1, true);
    if (state)
        state->setValueNotify(driverOk ? kRateTooHigh : kWrongDriver, false);
}

} // namespace RUX_HardwareSetup
