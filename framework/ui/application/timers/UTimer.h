#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A periodic timer of the main thread that sends its target the message "Timer", whose
// attribute "Timer" is the timer itself (so a target tells its timers apart). It rides on
// the event loop's Timer: a timer stopped or released inside its own "Timer" handling
// is not called again.
//
// The target is not referenced: it stops or releases its timers before it goes.
class UTimer : public CmObject, public ITimerCallback {
    QM_CLASS(UTimer, CmObject)
public:
    // Starts at once; a timer the system refuses leaves it stopped. A null target makes
    // the ticks do nothing.
    UTimer(CmObject* target, int32 tag, int32 milliseconds);
    UTimer(const UTimer&) = delete;
    UTimer& operator=(const UTimer&) = delete;
    ~UTimer() override;

    // Restarts: the next tick comes one interval from now. A non-zero interval replaces
    // the one kept. True when the timer runs.
    bool start(int32 milliseconds = 0);
    // False when it was already stopped.
    bool stop();
    // Stops the timer and drops the caller's reference to it.
    void stopAndRelease();
    bool isRunning() const { return m_running; }

    CmObject* getTarget() const { return m_target; }
    int32 getTag() const { return m_tag; }
    int32 getInterval() const { return m_interval; }

private:
    void onTimer(Timer* timer) override;

    CmObject* m_target;
    int32 m_tag;
    int32 m_interval;
    // Kept while stopped, paused, so that a start costs no allocation.
    OPtr<Timer> m_timer;
    bool m_running { false };
};

// The object as a UTimer when it is one (its class or a base is "UTimer"), else null; a
// "Timer" message's object is read through it rather than cast blindly.
UTimer* castToUTimer(FObject* object);

} // namespace Quillmark
