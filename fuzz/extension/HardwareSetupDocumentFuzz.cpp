// A hardware-setup document as a unit sends it: the fader and the master unit's setup data
// each take it and apply it at the messenger's delivery, one reader pass per item, into a
// setup model with every console setting; the settings it changes are sent back (nowhere,
// without a core).
#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/tests/UnitSetupTestSupport.h"
#include "extension/settings/unit/SetupDeviceJLU.h"
#include "extension/settings/unit/SetupDeviceJMU.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One model for every input, as the host keeps one.
    static SetupModelHost host;
    OPtr<SetupDevice> fader = adoptRef<SetupDevice>(new SetupDeviceJLU(host.context(), nullptr, 1));
    OPtr<SetupDevice> master = adoptRef<SetupDevice>(new SetupDeviceJMU(host.context(), nullptr, 2));
    const bool taken = fader->loadHardwareSetup(data, int32(size));
    master->loadHardwareSetup(data, int32(size));
    if (taken != (size > 0 && size <= std::size_t(SetupDevice::kMaxReceivedLength)))
        __builtin_trap();
    FMessenger::instance()->dispatchMessages();
    FMessenger::instance()->dispatchMessages();
    return 0;
}
