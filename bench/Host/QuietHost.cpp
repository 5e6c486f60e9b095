// The processor time that one second of a quiet host costs: the host's loop calls the idle
// handlers every 10 ms, once with the console extension module loaded and its service
// started (attached to the host's run loop, its network side started by the first idle
// call), once with no module (the reference). Each iteration runs one second of the loop.
#include "host/core/Host.h"

#include "platform/loop/EventLoop.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kIdlePeriodMilliseconds = 10;
constexpr int kRunMilliseconds = 1000;

void runQuietSecond(hostsim::Host& host)
{
    platform::EventLoop loop;
    platform::EventLoop::SourceId idle = loop.addTimer(kIdlePeriodMilliseconds, [&host] { host.pump(); });
    platform::EventLoop::SourceId end = loop.addTimer(kRunMilliseconds, [&loop] { loop.stop(); });
    loop.run();
    loop.remove(end);
    loop.remove(idle);
}

void quietHost(benchmark::State& state, const char* module)
{
    hostsim::Host host;
    std::string error;
    if (module && !host.load(module, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    host.runUntilQuiet();
    for (auto _ : state)
        runQuietSecond(host);
}

void quietHostWithTheModule(benchmark::State& state)
{
    quietHost(state, QM_DESKBRIDGE_MODULE);
}

void quietHostWithoutModules(benchmark::State& state)
{
    quietHost(state, nullptr);
}

} // namespace

BENCHMARK(quietHostWithTheModule)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(quietHostWithoutModules)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
