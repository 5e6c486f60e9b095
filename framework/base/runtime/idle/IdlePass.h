#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"
#include "base/core/templates/TArray.h"
#include "base/core/thread/FLock.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

class CmObject;
class IIdleClock;
class IIdleFrontStep;
class IIdleHandler;

// The module's idle pass, run on the main thread every 10 ms from that thread's event loop
// (or by whoever drives it). One pass runs, in this order: the front step (the desktop),
// the message "Idle" to the idle objects, the registered idle handlers, the release of
// the objects queued for it, the deferred changes, one round of the messages posted by
// any thread, and the deferred changes again. A pass nested in another skips the steps up
// to the idle handlers; a suspended pass does nothing.
class IdlePass final : public ITimerCallback {
public:
    static constexpr int32 kIdlePeriod = 10;
    // The throttle's sleep when the next pass is not due yet.
    static constexpr int32 kThrottleSleep = 5;

    // Becomes the global idle pass. With startTimer it runs itself from the calling
    // thread's event loop; without, its owner calls onIdle.
    explicit IdlePass(bool startTimer = true);
    ~IdlePass();

    IdlePass(const IdlePass&) = delete;
    IdlePass& operator=(const IdlePass&) = delete;

    // The global idle pass; null when there is none.
    static IdlePass* instance();

    // One idle pass; false only when passes are suspended. With throttle (long loops that
    // keep the user interface alive call it so) a pass that comes before the next one is
    // due sleeps 5 ms first, and the next one is due 10 ms later.
    bool onIdle(bool throttle = false);
    // The tail of a pass (deferred changes, posted messages, deferred changes), unless
    // suspended.
    void deliverPending();

    // Objects that get the message "Idle" on every pass, in the order they were added; no
    // reference is held. An object may leave or join the list during a pass (its own call
    // included): one that joins is reached in the same pass, and leaving skips no other.
    void addIdleObject(CmObject* object);
    void removeIdleObject(CmObject* object);

    // A handler registered twice is called twice. The list holds no references. Handlers
    // join and leave during a pass as idle objects do.
    // kResultFailed when the list cannot grow.
    tresult registerIdleHandler(IIdleHandler* handler);
    // kInvalidArgument when the handler is not registered.
    tresult unregisterIdleHandler(IIdleHandler* handler);

    // Takes over the caller's reference and releases it after the next pass's handlers.
    void releaseLater(CmObject* object);
    // Releases what the queue holds now.
    void releaseQueued();

    // Answers the previous state.
    bool setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }
    // The re-entry guard: while set, passes skip the steps up to the idle handlers. A loop
    // that processes events itself sets it and restores the answer.
    bool setBusy(bool busy);
    bool isDispatching() const { return m_dispatching; }
    int32 lastIdleTick() const { return m_lastIdleTick; }
    int32 nextIdleDeadline() const { return m_nextDeadline; }
    void setNextIdleDeadline(int32 deadline) { m_nextDeadline = deadline; }

    void setFrontStep(IIdleFrontStep* step) { m_frontStep = step; }
    // Null gives back the system's clock.
    void setClock(IIdleClock* clock);
    IIdleClock& clock() { return *m_clock; }

private:
    void onTimer(Timer* timer) override;
    void runFront(bool throttle);

    FLock m_idleLock { "IdlePass handlers" };
    CmArray m_idleObjects { 0, 10 };
    TArray<IIdleHandler*> m_idleHandlers { 0, 10 };
    FLock m_releaseLock { "IdlePass release queue" };
    CmLinkedList m_releaseQueue;
    IIdleFrontStep* m_frontStep { nullptr };
    IIdleClock* m_clock;
    int32 m_lastIdleTick { 0 };
    int32 m_nextDeadline { 0 };
    bool m_busy { false };
    bool m_suspended { false };
    bool m_dispatching { false };
    // The index of the object and of the handler being called; -1 outside their loops.
    int32 m_objectCursor { -1 };
    int32 m_handlerCursor { -1 };
    OPtr<Timer> m_idleTimer;
};

} // namespace Quillmark
