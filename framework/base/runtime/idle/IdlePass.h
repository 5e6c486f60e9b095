#pragma once

#include "base/core/thread/FLock.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/Timer.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class IIdleHandler;

// The module's idle pass. Made on the main thread, it runs an idle pass every
// 10 ms from that thread's event loop; the pass delivers the update handler's deferred
// changes, runs the messenger's dispatch cycle, then calls the registered idle handlers.
class IdlePass final : public ITimerCallback {
public:
    static constexpr int32 kIdlePeriod = 10;

    // Becomes the global idle pass and starts the idle tick on the calling thread.
    IdlePass();
    ~IdlePass();

    IdlePass(const IdlePass&) = delete;
    IdlePass& operator=(const IdlePass&) = delete;

    // The global idle pass; null when there is none.
    static IdlePass* instance();

    // One idle pass. A pass nested in another (a handler that runs the event loop) does
    // nothing.
    void onIdle();

    // A handler registered twice is called twice. The list holds no references.
    tresult registerIdleHandler(IIdleHandler* handler);
    // kInvalidArgument when the handler is not registered.
    tresult unregisterIdleHandler(IIdleHandler* handler);

private:
    void onTimer(Timer* timer) override;

    FLock m_idleLock { "IdlePass handlers" };
    std::vector<IIdleHandler*> m_idleHandlers;
    bool m_busy { false };
    OPtr<Timer> m_idleTimer;
};

} // namespace Quillmark
