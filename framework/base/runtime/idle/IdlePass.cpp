#include "base/runtime/idle/IdlePass.h"

#include "base/core/thread/FLockGuard.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <algorithm>

namespace Quillmark {

namespace {

IdlePass* g_idlePass = nullptr;

} // namespace

IdlePass::IdlePass()
{
    if (!g_idlePass)
        g_idlePass = this;
    m_idleTimer = adoptRef(Timer::create(this, kIdlePeriod));
}

IdlePass::~IdlePass()
{
    m_idleTimer = nullptr;
    if (g_idlePass == this)
        g_idlePass = nullptr;
}

IdlePass* IdlePass::instance()
{
    return g_idlePass;
}

void IdlePass::onTimer(Timer*)
{
    onIdle();
}

void IdlePass::onIdle()
{
    if (m_busy)
        return;
    m_busy = true;
    // Changes that any thread queued reach their dependents here, on the main thread.
    if (UpdateHandler* updates = UpdateHandler::instance(true))
        updates->triggerDeferedUpdates(nullptr);
    // Messages that any thread posted are delivered here, on the main thread.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->dispatchMessages();
    {
        FLockGuard guard(&m_idleLock);
        // The count is read again after each call: handlers may register or unregister.
        for (std::size_t i = 0; i < m_idleHandlers.size(); ++i) {
            if (IIdleHandler* handler = m_idleHandlers[i])
                handler->onIdle();
        }
    }
    m_busy = false;
}

tresult IdlePass::registerIdleHandler(IIdleHandler* handler)
{
    FLockGuard guard(&m_idleLock);
    m_idleHandlers.push_back(handler);
    return kResultOk;
}

tresult IdlePass::unregisterIdleHandler(IIdleHandler* handler)
{
    FLockGuard guard(&m_idleLock);
    auto found = std::find(m_idleHandlers.begin(), m_idleHandlers.end(), handler);
    if (found == m_idleHandlers.end())
        return kInvalidArgument;
    m_idleHandlers.erase(found);
    return kResultOk;
}

} // namespace Quillmark
