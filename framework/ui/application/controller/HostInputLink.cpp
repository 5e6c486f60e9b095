#include "ui/application/controller/HostInputLink.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostInputState.h"
#include "base/modules/host/IHostServiceDirectory.h"

namespace Quillmark {

namespace {

IPtr<IHostInputState>& hostInputState()
{
    static IPtr<IHostInputState> state;
    return state;
}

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

} // namespace Quillmark
