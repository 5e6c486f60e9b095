// InvertLightnessModifier over a sweep of 10 000 distinct colours, then the same sweep
// again, beside the bare transform of the same colours: the time per apply must not grow
// with the memo.
#include "ui/graphics/modifiers/InvertLightnessModifier.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

constexpr uint32 kSweep = 10000;

uint32 sweepColour(uint32 i)
{
    return 0xFF000000u | (i * 2654435761u >> 8);
}

// The transform alone, without the memo.
class BareInvertLightness : public InvertLightnessModifier {
public:
    void run(UColor& colour) { transform(colour); }
};

void invertLightnessSweptTwice(benchmark::State& state)
{
    for (auto _ : state) {
        InvertLightnessModifier modifier;
        for (int pass = 0; pass < 2; ++pass) {
            for (uint32 i = 0; i < kSweep; ++i) {
                UColor colour(sweepColour(i));
                modifier.apply(colour);
                benchmark::DoNotOptimize(colour);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kSweep);
}

void invertLightnessBareTransform(benchmark::State& state)
{
    BareInvertLightness modifier;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (uint32 i = 0; i < kSweep; ++i) {
                UColor colour(sweepColour(i));
                modifier.run(colour);
                benchmark::DoNotOptimize(colour);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kSweep);
}

} // namespace

BENCHMARK(invertLightnessSweptTwice);
BENCHMARK(invertLightnessBareTransform);
