/*
 * Times the animation engine against direct calls on the same kind of target. The engine is a
 * shared instance driven by hand: it is given a clock that moves only when told, the animations
 * are started, and each tick is followed by a step of that clock. Both benchmarks count targets
 * times ticks as their items, which makes the two rates comparable.
 */
#include "base/core/object/FObject.h"
#include "base/runtime/idle/IIdleClock.h"
#include "ui/views/animation/AnimationEngine.h"
#include "ui/views/animation/IAnimationTarget.h"

#include <benchmark/benchmark.h>

#include <vector>

// 200 value animations stepped for 1 000 ticks of the engine, beside the same number of
// values set straight into the same targets: the cost the engine adds to each value.

namespace {

using namespace Quillmark;

constexpr int32 kAnimations = 200;
constexpr int32 kTicks = 1000;

class Target : public FObject, public IAnimationTarget {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IAnimationTarget>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool setAnimatedValue(int32, double value) override
    {
        // The store goes through DoNotOptimize, or the compiler could drop it, as nothing reads
        // the member.
        benchmark::DoNotOptimize(m_value = value);
        return true;
    }

private:
    double m_value = 0;
};

class Clock : public IIdleClock {
public:
    int32 ticks() override { return now; }
    void sleep(int32 milliseconds) override { now += milliseconds; }
    int32 now = 0;
};

void valueAnimationsStepped(benchmark::State& state)
{
    Clock clock;
    AnimationEngine::instance().setClock(&clock);
    std::vector<OPtr<Target>> targets;
    for (int32 i = 0; i < kAnimations; ++i)
        targets.push_back(adoptRef(new Target));
    for (auto _ : state) {
        for (OPtr<Target>& target : targets)
            animateValue(target.get(), 0, 0, 1000, kTicks * AnimationEngine::kTickPeriod, target.get());
        // The clock moves after the tick, so the ticks fall 0 to 999 periods after the start of an
        // animation that lasts 1000 periods. None falls on its end, which is why the animations
        // are stopped by hand below.
        for (int32 tick = 0; tick < kTicks; ++tick) {
            AnimationEngine::instance().tick();
            clock.now += AnimationEngine::kTickPeriod;
        }
        for (OPtr<Target>& target : targets)
            stopAnimation(target.get());
    }
    // The engine was handed the address of a local clock, so it is shut down before that clock
    // goes out of scope.
    AnimationEngine::shutDown();
    state.SetItemsProcessed(state.iterations() * kAnimations * kTicks);
}
BENCHMARK(valueAnimationsStepped)->Unit(benchmark::kMillisecond);

void plainValueSets(benchmark::State& state)
{
    std::vector<OPtr<Target>> targets;
    for (int32 i = 0; i < kAnimations; ++i)
        targets.push_back(adoptRef(new Target));
    for (auto _ : state) {
        for (int32 tick = 0; tick < kTicks; ++tick) {
            // The factor 1000.0 keeps the division in floating point; the values run from 0 to 999
            // over the ticks.
            double value = tick * 1000.0 / kTicks;
            for (OPtr<Target>& target : targets)
                target->setAnimatedValue(0, value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kAnimations * kTicks);
}
BENCHMARK(plainValueSets)->Unit(benchmark::kMillisecond);

} // namespace
