/*
 * Keeps the idle handlers that were registered and calls them in passes, in the order they were
 * added. A registration holds a reference until it is removed singly or the whole list is let go.
 * Handlers may change the registrations while a pass runs, since the pass walks a copy.
 */
#include "host/HostIdleService.h"

#include <algorithm>

using namespace Quillmark;

namespace hostsim {

tresult HostIdleService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostIdleService>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int HostIdleService::pump()
{
    // The pass holds its own references, so a handler that removes itself lives to the end
    // of its call.
    const std::vector<IPtr<IIdleHandler>> pass = m_handlers;
    int called = 0;
    for (const IPtr<IIdleHandler>& handler : pass) {
        // A handler no longer registered when its turn comes is skipped and not counted; one added
        // during the pass waits for the next.
        if (std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
            continue;
        handler->onIdle();
        ++called;
    }
    return called;
}

int HostIdleService::removeAll()
{
    // The references drop only at return, when the member list is already empty, so a handler that
    // unregisters itself as it is released gets kResultFalse.
    const std::vector<IPtr<IIdleHandler>> handlers = std::move(m_handlers);
    m_handlers.clear();
    return static_cast<int>(handlers.size());
}

tresult HostIdleService::addIdleHandler(IIdleHandler* handler)
{
    if (!handler)
        return kInvalidArgument;
    m_handlers.emplace_back(handler);
    return kResultOk;
}

tresult HostIdleService::removeIdleHandler(IIdleHandler* handler)
{
    auto found = std::find(m_handlers.begin(), m_handlers.end(), handler);
    if (found == m_handlers.end())
        return kResultFalse;
    m_handlers.erase(found);
    return kResultOk;
}

} // namespace hostsim
