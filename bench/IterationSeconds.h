#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace Quillmark {

// The seconds that one run of work takes, on the steady clock.
template<class Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs measured, then reference, once per benchmark iteration: measured's time is the
// iteration's time (for a benchmark with manual time), and the answer is reference's mean
// seconds per run. This machine's speed changes within seconds, so two sides measured in
// turn, a few milliseconds apart, compare at the same speed.
template<class Measured, class Reference>
double referenceSecondsInTurn(benchmark::State& state, Measured measured, Reference reference)
{
    double seconds = 0;
    for (auto _ : state) {
        state.SetIterationTime(secondsOf(measured));
        seconds += secondsOf(reference);
    }
    return state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
}

// Runs work once per benchmark iteration and returns the time of each run in seconds,
// sorted, for the medians and percentiles the benchmarks report.
template<class Work>
std::vector<double> sortedIterationSeconds(benchmark::State& state, Work work)
{
    std::vector<double> seconds;
    for (auto _ : state)
        seconds.push_back(secondsOf(work));
    std::sort(seconds.begin(), seconds.end());
    return seconds;
}

} // namespace Quillmark
