#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"

#include <memory>
#include <vector>

namespace Quillmark {

class IAnimationTarget;
class IAnimationTask;
class IIdleClock;
class IValueTranslator;
class UAnimation;

// The one list of running animation tasks of the module, stepped by one 10 ms timer of
// the main thread's event loop. The timer exists exactly while the list is not empty, so
// an idle program has no animation tick. Each entry holds a reference to its task and is
// found by a key (usually the animation or the animated view; not referenced). Steps may
// start and stop animations.
//
// Main thread only.
class AnimationEngine final : public ITimerCallback {
public:
    static constexpr int32 kTickPeriod = 10;

    // The module's engine, made on first use.
    static AnimationEngine& instance();
    // Empties the list and drops the timer (at module end).
    static void shutDown();

    // Appends an entry; false only when no timer could be made (the entry stays and the
    // next start tries again).
    bool start(IAnimationTask* task, const void* key, int32 interval);
    // Removes every entry of the key.
    void stop(const void* key);
    bool isRunning(const void* key) const;
    // Removes the entries of the key whose task jumped to its end; true when one did.
    bool finish(const void* key);

    // One tick: every due entry is stepped in the order of starting; an entry whose task
    // answers false goes. The timer calls it; tests call it with their own clock.
    void tick();
    // Null gives back the system's clock.
    void setClock(IIdleClock* clock);
    // The millisecond tick of the engine's clock.
    int32 now() const;
    int32 countRunning() const { return static_cast<int32>(m_entries.size()); }
    bool hasTimer() const { return m_timer; }

private:
    struct Entry;
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    AnimationEngine();
    ~AnimationEngine();

    void onTimer(Timer* timer) override;
    bool ensureTimer();
    void dropTimerWhenIdle();
    // Takes the entries that match out of the list and hands them to the caller, who
    // releases them once the list is consistent again.
    template<class Match>
    EntryList takeOut(Match match);
    void step(Entry& entry, int32 now);

    EntryList m_entries;
    // Entries removed during a tick, released when it ends.
    EntryList m_retired;
    bool m_ticking = false;
    OPtr<Timer> m_timer;
    IIdleClock* m_clock;
};

// The free operations of the engine.
bool startAnimation(IAnimationTask* task, const void* key, int32 interval);
void stopAnimation(const void* key);
bool isAnimationRunning(const void* key);
bool finishAnimations(const void* key);
// Runs translator (taken over) on target's value tag under key, every tick. Animations
// already running under the key go on.
bool startValueAnimation(IAnimationTarget* target, int32 tag, OPtr<IValueTranslator> translator, const void* key);
// Once from start to end over duration milliseconds: straight, along a quadratic curve
// through control, or slow at both ends and fast through the middle.
bool animateValue(IAnimationTarget* target, int32 tag, double start, double end, int32 duration, const void* key);
bool animateValueQuadratic(IAnimationTarget* target, int32 tag, double start, double control, double end,
    int32 duration, const void* key);
bool animateValueEased(IAnimationTarget* target, int32 tag, double start, double end, int32 duration, const void* key);
// Marks the animation pending and removes its entries.
void suspendAnimation(UAnimation* animation);

} // namespace Quillmark
