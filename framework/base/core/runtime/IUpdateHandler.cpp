#include "base/core/runtime/IUpdateHandler.h"

namespace Quillmark {

// Constant-initialised, so that it holds null before any start-up code runs.
constinit std::atomic<IUpdateHandler*> currentUpdateHandler { nullptr };

bool installUpdateHandler(IUpdateHandler* handler)
{
    IUpdateHandler* expected = nullptr;
    return currentUpdateHandler.compare_exchange_strong(expected, handler);
}

void removeUpdateHandler(IUpdateHandler* handler)
{
    currentUpdateHandler.compare_exchange_strong(handler, nullptr);
}

} // namespace Quillmark
