// The panel of the skin service's end-to-end test built through the service component 100
// times (its own holder made current, the controller wrapped for each build), beside
// UIWizard::createView of the same template in the same run. Each reports the median time
// of one build.

#include "IterationSeconds.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/service/USkinService.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kServiceBuilds = 100;

// The component with the archived panel skin loaded; null when it does not load.
OPtr<ISkinService> loadedService()
{
    OPtr<ISkinService> service = adoptRef(static_cast<ISkinService*>(new USkinService));
    if (service->loadSkinArchiveFromResource(nullptr, u"ServiceSkin.qrf") != kResultOk)
        return nullptr;
    return service;
}

void reportMedian(benchmark::State& state, std::vector<double> seconds)
{
    if (!seconds.empty())
        state.counters["median per build"] = seconds[seconds.size() / 2];
}

void panelThroughTheSkinService(benchmark::State& state)
{
    OPtr<ISkinService> service = loadedService();
    if (!service) {
        state.SkipWithError("the panel skin does not load");
        return;
    }
    reportMedian(state, sortedIterationSeconds(state, [&] {
        FUnknown* view = nullptr;
        service->createPlugView("Panel", nullptr, &view);
        OPtr<FUnknown> built = adoptRef(view);
        benchmark::DoNotOptimize(view);
    }));
}
BENCHMARK(panelThroughTheSkinService)->Iterations(kServiceBuilds)->Unit(benchmark::kMillisecond);

void panelThroughItsHolder(benchmark::State& state)
{
    OPtr<ISkinService> service = loadedService();
    OPtr<FObject> holder = service ? adoptRef(queryInterfaceOf<FObject>(service.get())) : nullptr;
    if (!holder) {
        state.SkipWithError("the panel skin does not load");
        return;
    }
    auto* wizard = static_cast<UIWizard*>(static_cast<CmObject*>(holder.get()));
    reportMedian(state, sortedIterationSeconds(state, [&] {
        OPtr<UView> view = wizard->createView("Panel", nullptr);
        benchmark::DoNotOptimize(view.get());
    }));
}
BENCHMARK(panelThroughItsHolder)->Iterations(kServiceBuilds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
