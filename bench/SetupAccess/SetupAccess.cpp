// The console settings read through the simulated host with the extension module loaded: each
// call finds the setup model in the host's tree and the setting in its section again. A page
// change sets about 1 000 LEDs in one 10 ms tick, each reading the brightness factors, so
// 100 000 calls have about 1 s (10 us a call); item pointers would be cached only beyond that.
// The reference runs the same calls while no setting is in reach.
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kCalls = 100000;

// The host's directory once the module's setup model is in the host's tree; null (and the
// benchmark skipped) when it is not.
Quillmark::IHostServiceDirectory* startHostWithTheModule(hostsim::Host& host, benchmark::State& state)
{
    std::string error;
    if (!host.load(QM_DESKBRIDGE_MODULE, error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    host.runUntilQuiet();
    Quillmark::IHostServiceDirectory* directory = &host.context();
    if (!findSetupItem(kiv_setup::kMasterSection, directory, "GPIOCustomControl16Trigger")) {
        state.SkipWithError("the module's setup model is not in the host's tree");
        return nullptr;
    }
    return directory;
}

void panelBrightnessThroughTheHost(benchmark::State& state)
{
    hostsim::Host host;
    Quillmark::IHostServiceDirectory* directory = startHostWithTheModule(host, state);
    if (!directory)
        return;
    for (auto _ : state) {
        for (int call = 0; call < kCalls; ++call)
            benchmark::DoNotOptimize(getPanelBrightness(directory));
    }
}

void lastGpioKeyThroughTheHost(benchmark::State& state)
{
    hostsim::Host host;
    Quillmark::IHostServiceDirectory* directory = startHostWithTheModule(host, state);
    if (!directory)
        return;
    for (auto _ : state) {
        for (int call = 0; call < kCalls; ++call)
            benchmark::DoNotOptimize(findSetupItem(kiv_setup::kMasterSection, directory, "GPIOCustomControl16Trigger"));
    }
}

void panelBrightnessWithoutSetup(benchmark::State& state)
{
    hostsim::Host host;
    Quillmark::IHostServiceDirectory* directory = &host.context();
    for (auto _ : state) {
        for (int call = 0; call < kCalls; ++call)
            benchmark::DoNotOptimize(getPanelBrightness(directory));
    }
}

} // namespace

BENCHMARK(panelBrightnessThroughTheHost)->Unit(benchmark::kMillisecond);
BENCHMARK(lastGpioKeyThroughTheHost)->Unit(benchmark::kMillisecond);
BENCHMARK(panelBrightnessWithoutSetup)->Unit(benchmark::kMillisecond);
