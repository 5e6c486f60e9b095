#include "base/runtime/idle/IdlePass.h"

#include "base/core/object/Singletons.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/core/thread/FLockGuard.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/idle/IIdleFrontStep.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/loop/SystemClock.h"

namespace Quillmark {

namespace {

IdlePass* g_idlePass = nullptr;

class SystemIdleClock final : public IIdleClock {
public:
    int32 ticks() override
    {
        return static_cast<int32>(static_cast<uint32>(platform::monotonicMicroseconds() / 1000));
    }
    void sleep(int32 milliseconds) override { platform::sleepMilliseconds(milliseconds); }
};

// later - earlier, correct across the wrap of the 32-bit tick count.
int32 ticksBetween(int32 earlier, int32 later)
{
    return static_cast<int32>(static_cast<uint32>(later) - static_cast<uint32>(earlier));
}

int32 ticksAfter(int32 tick, int32 milliseconds)
{
    return static_cast<int32>(static_cast<uint32>(tick) + static_cast<uint32>(milliseconds));
}

// An entry at or in front of the one being called left the list: the rest moved down by
// one, so the cursor moves with them and the next entry is not skipped.
void followRemoval(int32& cursor, int32 removedIndex)
{
    if (removedIndex >= 0 && removedIndex <= cursor)
        --cursor;
}

void deliverDeferredChanges()
{
    if (Singletons::isTerminated())
        return;
    if (UpdateHandler* updates = UpdateHandler::instance(true))
        updates->triggerDeferedUpdates(nullptr);
}

} // namespace

IIdleClock& IIdleClock::system()
{
    static SystemIdleClock clock;
    return clock;
}

IdlePass::IdlePass(bool startTimer)
    : m_clock(&IIdleClock::system())
{
    m_releaseQueue.setOwnership(CmContainer::kOwned);
    if (!g_idlePass)
        g_idlePass = this;
    if (startTimer)
        m_idleTimer = adoptRef(Timer::create(this, kIdlePeriod));
}

IdlePass::~IdlePass()
{
    m_idleTimer = nullptr;
    releaseQueued();
    if (g_idlePass == this)
        g_idlePass = nullptr;
}

IdlePass* IdlePass::instance()
{
    return g_idlePass;
}

void IdlePass::setClock(IIdleClock* clock)
{
    m_clock = clock ? clock : &IIdleClock::system();
}

void IdlePass::onTimer(Timer*)
{
    onIdle(false);
}

bool IdlePass::onIdle(bool throttle)
{
    if (m_suspended)
        return false;
    if (!m_busy)
        runFront(throttle);
    releaseQueued();
    deliverPending();
    return true;
}

void IdlePass::runFront(bool throttle)
{
    m_busy = true;
    int32 now = m_clock->ticks();
    if (throttle) {
        if (ticksBetween(now, m_nextDeadline) > kThrottleSleep) {
            m_clock->sleep(kThrottleSleep);
            now = ticksAfter(now, kThrottleSleep);
        }
        m_nextDeadline = ticksAfter(now, kIdlePeriod);
    }
    m_lastIdleTick = now;
    if (m_frontStep)
        m_frontStep->onIdleFront(now);

    FLockGuard guard(&m_idleLock);
    m_dispatching = true;
    // The counts are read again after each call: objects and handlers may join or leave
    // the lists, and those that join are reached in the same pass. The cursors follow
    // removals, so each entry still listed gets its one call.
    if (m_idleObjects.count() > 0) {
        FMessage idle("Idle");
        for (m_objectCursor = 0; m_objectCursor < m_idleObjects.count(); ++m_objectCursor) {
            if (CmObject* object = m_idleObjects.at(m_objectCursor))
                object->handleMessage(idle);
        }
        m_objectCursor = -1;
    }
    for (m_handlerCursor = 0; m_handlerCursor < m_idleHandlers.count(); ++m_handlerCursor) {
        if (IIdleHandler* handler = m_idleHandlers.at(m_handlerCursor))
            handler->onIdle();
    }
    m_handlerCursor = -1;
    m_dispatching = false;
    m_busy = false;
}

void IdlePass::deliverPending()
{
    if (m_suspended)
        return;
    // Changes and messages that any thread queued reach their receivers here, on the main
    // thread.
    deliverDeferredChanges();
    if (FMessenger* messenger = FMessenger::instance())
        messenger->dispatchMessages();
    deliverDeferredChanges();
}

void IdlePass::addIdleObject(CmObject* object)
{
    FLockGuard guard(&m_idleLock);
    m_idleObjects.add(object);
}

void IdlePass::removeIdleObject(CmObject* object)
{
    FLockGuard guard(&m_idleLock);
    int32 index = m_idleObjects.indexOfIdentical(object);
    if (m_idleObjects.removeAt(index))
        followRemoval(m_objectCursor, index);
}

tresult IdlePass::registerIdleHandler(IIdleHandler* handler)
{
    FLockGuard guard(&m_idleLock);
    return m_idleHandlers.add(handler) ? kResultOk : kResultFailed;
}

tresult IdlePass::unregisterIdleHandler(IIdleHandler* handler)
{
    FLockGuard guard(&m_idleLock);
    int32 index = m_idleHandlers.indexOf(handler);
    if (index < 0)
        return kInvalidArgument;
    m_idleHandlers.removeAt(index);
    followRemoval(m_handlerCursor, index);
    return kResultOk;
}

void IdlePass::releaseLater(CmObject* object)
{
    if (!object)
        return;
    FLockGuard guard(&m_releaseLock);
    m_releaseQueue.append(object);
}

void IdlePass::releaseQueued()
{
    FLockGuard guard(&m_releaseLock);
    if (!m_releaseQueue.isEmpty())
        m_releaseQueue.removeAll();
}

bool IdlePass::setSuspended(bool suspended)
{
    bool previous = m_suspended;
    m_suspended = suspended;
    return previous;
}

bool IdlePass::setBusy(bool busy)
{
    bool previous = m_busy;
    m_busy = busy;
    return previous;
}

} // namespace Quillmark
