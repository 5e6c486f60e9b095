#include "base/core/runtime/IUpdateHandler.h"

#include "base/core/object/FObject.h"

#include <atomic>

namespace Quillmark {

namespace {

std::atomic<IUpdateHandler*> currentHandler { nullptr };

} // namespace

tresult IUpdateHandler::triggerObjectUpdates(FObject* object, int32 message)
{
    return triggerUpdates(object, message);
}

IUpdateHandler* getUpdateHandler()
{
    return currentHandler.load();
}

bool installUpdateHandler(IUpdateHandler* handler)
{
    IUpdateHandler* expected = nullptr;
    return currentHandler.compare_exchange_strong(expected, handler);
}

void removeUpdateHandler(IUpdateHandler* handler)
{
    currentHandler.compare_exchange_strong(handler, nullptr);
}

} // namespace Quillmark
