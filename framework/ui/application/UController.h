#pragma once

#include "base/core/FLock.h"
#include "base/core/ITimerCallback.h"
#include "base/core/OPtr.h"
#include "base/core/Timer.h"
#include "base/core/Types.h"

#include <vector>

namespace Quillmark {

class IIdleHandler;

// The module's idle controller. Made on the main thread, it runs an idle pass every
// 10 ms from that thread's event loop; the pass delivers the update handler's deferred
// changes, runs the messenger's dispatch cycle, then calls the registered idle handlers.
class UController final : public ITimerCallback {
public:
    static constexpr int32 kIdlePeriod = 10;

    // Becomes the global controller and starts the idle tick on the calling thread.
    UController();
    ~UController();

    UController(const UController&) = delete;
    UController& operator=(const UController&) = delete;

    // The global controller; null when there is none.
    static UController* instance();

    // One idle pass. A pass nested in another (a handler that runs the event loop) does
    // nothing.
    void onIdle();

    // A handler registered twice is called twice. The list holds no references.
    tresult registerIdleHandler(IIdleHandler* handler);
    // kInvalidArgument when the handler is not registered.
    tresult unregisterIdleHandler(IIdleHandler* handler);

private:
    void onTimer(Timer* timer) override;

    FLock m_idleLock { "UController idle" };
    std::vector<IIdleHandler*> m_idleHandlers;
    bool m_busy { false };
    OPtr<Timer> m_idleTimer;
};

} // namespace Quillmark
