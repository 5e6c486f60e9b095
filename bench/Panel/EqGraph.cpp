// The Channel page's EQ graph as the unit sees it. eqGraphIdleCall: one idle call of the
// shown EQ tab, which marks the graph and redraws it into the panel frame: the input filter
// and the EQ response, the single-band responses of the four bands (their knobs touched),
// the highlighted handles and the two analyser curves, each of 575 points from the host's
// curves (HostEqResponse). Its counter "idle tick" is the framework's 10 ms idle interval,
// the reference beside it.
#include "Panel/EqTabBenchRig.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

constexpr double kIdleTickSeconds = 0.010;

void eqGraphIdleCall(benchmark::State& state)
{
    EqTabBenchRig rig;
    if (!rig.shown()) {
        state.SkipWithError("the EQ tab is not shown");
        return;
    }
    for (auto _ : state)
        rig.idleCall();
    state.counters["idle tick"] = kIdleTickSeconds;
}
BENCHMARK(eqGraphIdleCall)->Unit(benchmark::kMillisecond);

} // namespace
