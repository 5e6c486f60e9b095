// The edit-history list rebuilt after one new action with 10 000 actions in the processor,
// beside one walk of the processor's action list in the same run.

#include "base/core/object/OPtr.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionNodeIterator.h"
#include "base/runtime/actions/GActionProcessor.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/actions/IActionIterator.h"
#include "ui/editing/history/GActionProcessorController.h"
#include "ui/editing/history/GActionProcessorDef.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace Quillmark {
namespace {

constexpr int32 kActions = 10000;

int64 benchClockNow = 0;

// Each action comes a second after the one before, so none merges.
int64 benchClock()
{
    return benchClockNow += 1000;
}

class StillTarget : public GActionTarget {
public:
    bool doAction() override { return true; }
    bool undoAction() override { return true; }
    bool redoAction() override { return true; }
};

void performOne(GActionProcessor& processor)
{
    OPtr<GAction> action = adoptRef(new GAction("Bench", "Step"));
    action->addTarget(new StillTarget, false);
    processor.perform(action, u"Step");
}

OPtr<GActionProcessor> filledProcessor()
{
    GActionProcessor::setClock(benchClock);
    OPtr<GActionProcessor> processor = adoptRef(new GActionProcessor);
    for (int32 i = 0; i < kActions; ++i)
        performOne(*processor);
    return processor;
}

void BM_HistoryListAfterOneAction(benchmark::State& state)
{
    OPtr<GActionProcessor> processor = filledProcessor();
    OPtr<GActionProcessorController> controller = adoptRef(new GActionProcessorController(processor, nullptr));
    OPtr<GActionProcessorDef> list = adoptRef(new GActionProcessorDef(controller));
    list->rebuild();
    for (auto _ : state) {
        // The newest action is replaced, so that the history keeps its length.
        processor->undo();
        performOne(*processor);
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(list->rebuild());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["actions"] = list->getActions().count();
    GActionProcessor::setClock(nullptr);
}
BENCHMARK(BM_HistoryListAfterOneAction)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WalkOfTheActionList(benchmark::State& state)
{
    OPtr<GActionProcessor> processor = filledProcessor();
    for (auto _ : state) {
        OPtr<IActionIterator> walk = adoptRef(processor->newIterator(GActionNodeIterator::kCurrentPath));
        int32 count = 0;
        while (!walk->isDone())
            count += walk->next() ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
    GActionProcessor::setClock(nullptr);
}
BENCHMARK(BM_WalkOfTheActionList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
