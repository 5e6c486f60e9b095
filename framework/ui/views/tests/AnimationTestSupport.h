#pragma once

#include "base/runtime/idle/IIdleClock.h"
#include "ui/views/animation/AnimationEngine.h"

namespace Quillmark::ViewTests {

// A clock the test moves; installed in the animation engine while it lives. Ticks of the
// engine run at the test's times, never by sleeping.
class AnimationClock : public IIdleClock {
public:
    AnimationClock() { AnimationEngine::instance().setClock(this); }
    ~AnimationClock()
    {
        AnimationEngine::shutDown();
    }
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    int32 ticks() override { return now; }
    void sleep(int32 milliseconds) override { now += milliseconds; }

    // One engine tick at the current time, then the time moves on by one tick period.
    void tick()
    {
        AnimationEngine::instance().tick();
        now += AnimationEngine::kTickPeriod;
    }
    void run(int32 ticks)
    {
        for (int32 i = 0; i < ticks; ++i)
            tick();
    }

    int32 now = 100000;
};

} // namespace Quillmark::ViewTests
