#include "base/objects/sockets/HostNameLookUp.h"

#include <atomic>

namespace Quillmark {

namespace {

std::atomic<bool> allowed { true };

} // namespace

bool hostNameLookUpAllowed()
{
    return allowed.load(std::memory_order_relaxed);
}

void setHostNameLookUpAllowed(bool on)
{
    allowed.store(on, std::memory_order_relaxed);
}

} // namespace Quillmark
