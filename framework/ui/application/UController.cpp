#include "ui/application/UController.h"

#include "base/core/FLockGuard.h"
#include "base/core/UpdateHandler.h"
#include "base/foundation/FMessenger.h"
#include "ui/application/IIdleHandler.h"

#include <algorithm>

namespace Quillmark {

namespace {

UController* g_controller = nullptr;

} // namespace

UController::UController()
{
    if (!g_controller)
        g_controller = this;
    m_idleTimer = Timer::create(this, kIdlePeriod);
}

UController::~UController()
{
    m_idleTimer = nullptr;
    if (g_controller == this)
        g_controller = nullptr;
}

UController* UController::instance()
{
    return g_controller;
}

void UController::onTimer(Timer*)
{
    onIdle();
}

void UController::onIdle()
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

tresult UController::registerIdleHandler(IIdleHandler* handler)
{
    FLockGuard guard(&m_idleLock);
    m_idleHandlers.push_back(handler);
    return kResultOk;
}

tresult UController::unregisterIdleHandler(IIdleHandler* handler)
{
    FLockGuard guard(&m_idleLock);
    auto found = std::find(m_idleHandlers.begin(), m_idleHandlers.end(), handler);
    if (found == m_idleHandlers.end())
        return kInvalidArgument;
    m_idleHandlers.erase(found);
    return kResultOk;
}

} // namespace Quillmark
