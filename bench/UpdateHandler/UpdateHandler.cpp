// The update handler's two delivery paths, each beside the cost of an uncontended mutex.
#include "IterationSeconds.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

class CountingDependent : public FObject {
public:
    void update(FUnknown*, int32) override { ++updates; }
    int64 updates = 0;
};

// Objects, each watched by the same dependents.
struct WatchedObjects {
    WatchedObjects(UpdateHandler& handler, int32 objectCount, int32 dependentCount)
        : handler(handler)
        , objects(objectCount)
        , dependents(dependentCount)
    {
        for (FObject& object : objects) {
            for (CountingDependent& dependent : dependents)
                handler.addDependent(&object, &dependent);
        }
    }
    ~WatchedObjects()
    {
        for (FObject& object : objects)
            handler.removeDependent(&object, nullptr);
    }

    int64 updates() const
    {
        int64 total = 0;
        for (const CountingDependent& dependent : dependents)
            total += dependent.updates;
        return total;
    }

    UpdateHandler& handler;
    std::vector<FObject> objects;
    std::vector<CountingDependent> dependents;
};

benchmark::Counter timePerItem(double items)
{
    return benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Before the program has started a thread: the reference of immediate notification, which
// starts none either.
void uncontendedMutex(benchmark::State& state)
{
    std::mutex mutex;
    for (auto _ : state) {
        mutex.lock();
        mutex.unlock();
    }
}
BENCHMARK(uncontendedMutex);

// One change of each of 10 000 objects with 4 dependents, told at once.
void immediateNotification(benchmark::State& state)
{
    constexpr int32 kObjects = 10000;
    OPtr<UpdateHandler> handler = adoptRef(new UpdateHandler);
    WatchedObjects watched(*handler, kObjects, 4);
    for (auto _ : state) {
        for (FObject& object : watched.objects)
            handler->triggerUpdates(&object, 1);
    }
    benchmark::DoNotOptimize(watched.updates());
    state.counters["per notification"] = timePerItem(double(state.iterations()) * kObjects);
}
BENCHMARK(immediateNotification)->Unit(benchmark::kMillisecond);

// One lock and unlock of a mutex that no other thread takes, pairs times.
void lockAndUnlockMutex(int32 pairs)
{
    std::mutex mutex;
    for (int32 i = 0; i < pairs; ++i) {
        mutex.lock();
        mutex.unlock();
    }
}

// Four threads defer 250 000 different changes each (2 500 objects of their own, 100
// messages each) while the main thread delivers the queue as its idle pass would. Besides
// the time, the processor time of all threads per delivered change, which the machine's
// other load leaves alone. The reference, an uncontended mutex, is timed in turn with each
// delivery, over as many pairs as changes, in the program the workers have made threaded:
// the C library skips a mutex's atomic instructions in a program that has never started a
// thread, which makes a pair some three times cheaper than the handler's own lock.
void deferedDelivery(benchmark::State& state)
{
    constexpr int32 kWorkers = 4;
    constexpr int32 kObjectsPerWorker = 2500;
    constexpr int32 kMessages = 100;
    constexpr int32 kChangesPerWorker = kObjectsPerWorker * kMessages;
    OPtr<UpdateHandler> handler = adoptRef(new UpdateHandler);
    WatchedObjects watched(*handler, kWorkers * kObjectsPerWorker, 1);
    std::clock_t processor = 0;
    auto deliver = [&] {
        std::clock_t start = std::clock();
        std::atomic<int32> running { kWorkers };
        std::vector<std::thread> workers;
        for (int32 w = 0; w < kWorkers; ++w) {
            workers.emplace_back([&, w] {
                FObject* objects = &watched.objects[w * kObjectsPerWorker];
                for (int32 i = 0; i < kChangesPerWorker; ++i)
                    handler->deferUpdates(&objects[i % kObjectsPerWorker], i / kObjectsPerWorker);
                running.fetch_sub(1);
            });
        }
        while (running.load() > 0)
            handler->triggerDeferedUpdates(nullptr);
        for (std::thread& worker : workers)
            worker.join();
        handler->triggerDeferedUpdates(nullptr);
        processor += std::clock() - start;
    };
    constexpr int32 kChanges = kWorkers * kChangesPerWorker;
    double mutexSeconds = referenceSecondsInTurn(state, deliver, [] { lockAndUnlockMutex(kChanges); });
    double delivered = double(watched.updates());
    state.counters["delivered"] = delivered / double(state.iterations());
    state.counters["per delivered change"] = timePerItem(delivered);
    state.counters["processor per delivered change"] = double(processor) / CLOCKS_PER_SEC / delivered;
    state.counters["uncontended mutex"] = mutexSeconds / kChanges;
}
BENCHMARK(deferedDelivery)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
