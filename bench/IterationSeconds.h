#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace Quillmark {

// Runs work once per benchmark iteration and returns the time of each run in seconds,
// sorted, for the medians and percentiles the benchmarks report.
template<class Work>
std::vector<double> sortedIterationSeconds(benchmark::State& state, Work work)
{
    std::vector<double> seconds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        work();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds;
}

} // namespace Quillmark
