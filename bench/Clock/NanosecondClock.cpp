// The UI's nanosecond clock over 10^7 readings, beside the system's monotonic clock read
// straight through clock_gettime in the same run.

#include "ui/views/window/NanosecondClock.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace Quillmark {
namespace {

constexpr int64 kReadings = 10000000;

void BM_NanosecondsReading(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(nanoseconds());
}
BENCHMARK(BM_NanosecondsReading)->Iterations(kReadings);

void BM_ClockGettimeMonotonic(benchmark::State& state)
{
    for (auto _ : state) {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        benchmark::DoNotOptimize(now);
    }
}
BENCHMARK(BM_ClockGettimeMonotonic)->Iterations(kReadings);

} // namespace
} // namespace Quillmark
