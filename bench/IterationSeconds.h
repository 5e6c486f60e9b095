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
