#pragma once

#include "base/core/object/FObject.h"

namespace Quillmark {

class ITimerCallback;

// A periodic timer. Its ticks arrive on the thread that made it, from that thread's event
// loop; make and stop timers on the thread that runs the loop (the main thread).
class Timer : public FObject {
public:
    // A running timer that calls callback's onTimer every period; null when the system
    // refuses one. The caller owns the reference and keeps the callback alive until it
    // has released the timer.
    [[nodiscard]] static Timer* create(ITimerCallback* callback, int32 milliseconds);

    // No further ticks; a second call does nothing.
    virtual void stop() = 0;
    // No ticks until restart, which then costs no allocation.
    virtual void pause() = 0;
    // Ticks again every period, the first one period from now, also after a stop; false when
    // the system refuses a timer.
    virtual bool restart(int32 milliseconds) = 0;

    // While dispatch is suspended, ticks are dropped, not queued. suspendDispatch hands
    // the previous state to the caller, who gives it back to restoreDispatch.
    static void suspendDispatch(bool& saved);
    static void restoreDispatch(bool saved);

protected:
    static bool isDispatching();
};

} // namespace Quillmark
