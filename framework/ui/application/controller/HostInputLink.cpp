#include "ui/application/controller/HostInputLink.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"

namespace Quillmark {

namespace {

IPtr<IHostInputState>& hostInputState()
{
    static IPtr<IHostInputState> state;
    return state;
}

// The host's milliseconds while attached; sleeping is the system's.
class HostInputClock final : public IIdleClock {
public:
    int32 ticks() override
    {
        IHostInputState* state = hostInputState().get();
        return state ? state->getMilliseconds() : IIdleClock::system().ticks();
    }
    void sleep(int32 milliseconds) override { IIdleClock::system().sleep(milliseconds); }
};

} // namespace

bool HostInputLink::attach(FUnknown* hostContext)
{
    OPtr<IHostInputState> state = queryHostService<IHostInputState>(hostContext);
    hostInputState() = state.get();
    return state != nullptr;
}

void HostInputLink::detach()
{
    hostInputState() = nullptr;
}

bool HostInputLink::isAttached()
{
    return hostInputState() != nullptr;
}

int32 HostInputLink::mouseButtons()
{
    IHostInputState* state = hostInputState().get();
    return state ? state->getMouseButtons() : 0;
}

IIdleClock& HostInputLink::clock()
{
    static HostInputClock clock;
    return clock;
}

} // namespace Quillmark
