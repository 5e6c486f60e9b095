// One idle pass with 50 idle handlers, 2 000 changed values of 5 dependents each and 500
// posted messages, beside the same deferred delivery and messenger round called directly.
// Each repetition reports the time of one pass; the p50 and p99 rows are over the
// repetitions.
#include "base/core/object/FObject.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "base/runtime/idle/IdlePass.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace Quillmark;

namespace {

// Load turns these counts into 2 000 x 5 = 10 000 dependent registrations; kHandlers matters only
// to the benchmark that builds an IdlePass, the other three to both benchmarks.
constexpr int kHandlers = 50;
constexpr int kValues = 2000;
constexpr int kDependents = 5;
constexpr int kPosts = 500;

// A unique_ptr owns each handler and deletes it directly, so the reference count does not decide
// its lifetime. Interface queries go to FObject alone.
class Handler : public FObject, public IIdleHandler {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override { return FObject::queryInterface(iid, obj); }
    void onIdle() override { ++calls; }
    int64 calls = 0;
};

class Dependent : public FObject {
public:
    void update(FUnknown*, int32) override { ++updates; }
    int64 updates = 0;
};

class Receiver : public CmObject {
public:
    int32 handleMessage(FMessage&) override { return ++received > 0 ? 1 : 0; }
    int64 received = 0;
};

// The values, their dependents and the receiver of the posts.
struct Load {
    Load()
    {
        UpdateHandler* updates = UpdateHandler::instance(true);
        for (int i = 0; i < kValues; ++i) {
            // Each object has its own heap allocation, so the addresses given to the update
            // handler stay valid while the vectors grow.
            values.push_back(std::make_unique<FObject>());
            // The list of dependents is flat: those of value i sit at 5 i to 5 i + 4, so value 3
            // has entries 15 to 19.
            for (int d = 0; d < kDependents; ++d) {
                dependents.push_back(std::make_unique<Dependent>());
                updates->addDependent(values.back().get(), dependents.back().get());
            }
        }
    }
    ~Load()
    {
        // The destructor body runs before the members are destroyed, so the values and dependents
        // still exist during these calls.
        for (auto& value : values)
            UpdateHandler::instance(true)->removeDependent(value.get(), nullptr);
    }
    // Changes every value and posts the messages, as the work of one 10 ms period.
    void queue()
    {
        // The work goes to the shared handler and messenger, which is how a pass finds it without
        // being given the Load.
        UpdateHandler* updates = UpdateHandler::instance(true);
        for (auto& value : values)
            updates->deferUpdates(value.get(), 1);
        for (int i = 0; i < kPosts; ++i)
            FMessenger::instance()->postMessage(&receiver, new FMessage("Work"));
    }
    std::vector<std::unique_ptr<FObject>> values;
    std::vector<std::unique_ptr<Dependent>> dependents;
    Receiver receiver;
};

// Queueing happens before the clock starts, so only run() is measured. SetIterationTime counts
// only for a benchmark registered with UseManualTime, as onePass does.
template<class Run>
void timeOnePass(benchmark::State& state, Load& load, Run run)
{
    for (auto _ : state) {
        load.queue();
        auto start = std::chrono::steady_clock::now();
        run();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}

// Takes the value at index share * size of a sorted copy, without interpolation, and needs at
// least one value. For 200 repetitions, 0.5 gives index 100 and 0.99 gives index 198; the clamp
// keeps a share of 1 at index 199.
double percentile(const std::vector<double>& values, double share)
{
    std::vector<double> sorted(values);
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))];
}

void idlePassWithHandlersChangesAndPosts(benchmark::State& state)
{
    IdlePass pass(false);
    std::vector<std::unique_ptr<Handler>> handlers;
    for (int i = 0; i < kHandlers; ++i) {
        handlers.push_back(std::make_unique<Handler>());
        pass.registerIdleHandler(handlers.back().get());
    }
    Load load;
    timeOnePass(state, load, [&] { pass.onIdle(false); });
}

void deferredDeliveryAndMessengerRoundDirectly(benchmark::State& state)
{
    Load load;
    timeOnePass(state, load, [] {
        UpdateHandler::instance(true)->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
        // Receiver defers no changes, so the messages add nothing for this second delivery; it
        // costs only the call.
        UpdateHandler::instance(true)->triggerDeferedUpdates(nullptr);
    });
}

// One iteration per repetition makes each repetition a single pass, so the percentiles are over
// 200 passes rather than over averages. The benchmark function runs anew for each, building a new
// Load outside the timed part.
void onePass(benchmark::internal::Benchmark* bench)
{
    bench->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1)
        ->Repetitions(200)
        ->ComputeStatistics("p50", [](const std::vector<double>& v) { return percentile(v, 0.5); })
        ->ComputeStatistics("p99", [](const std::vector<double>& v) { return percentile(v, 0.99); });
}

} // namespace

BENCHMARK(idlePassWithHandlersChangesAndPosts)->Apply(onePass);
BENCHMARK(deferredDeliveryAndMessengerRoundDirectly)->Apply(onePass);
