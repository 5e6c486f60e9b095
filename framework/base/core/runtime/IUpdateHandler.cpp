#include "base/core/runtime/IUpdateHandler.h"

#include "base/core/object/FObject.h"

namespace Quillmark {

// Constant-initialised, so that it holds null before any start-up code runs.
constinit std::atomic<IUpdateHandler*> currentUpdateHandler { nullptr };

tresult IUpdateHandler::triggerObjectUpdates(FObject* object, int32 message)
{
    return triggerUpdates(object, message);
}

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
