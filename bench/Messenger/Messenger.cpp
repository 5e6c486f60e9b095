// Posting cost from four threads, and the time from a post on a worker thread to its
// delivery by the main loop's idle pass (which runs every 10 ms), beside the same worker
// handing an atomic flag to the main thread without the messenger.
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/loop/EventLoop.h"
#include "base/runtime/idle/IdlePass.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Quillmark;

namespace {

class Counter : public CmObject {
public:
    int32 handleMessage(FMessage&) override
    {
        delivered.fetch_add(1, std::memory_order_release);
        return 0;
    }
    std::atomic<int64> delivered { 0 };
};

Counter g_sink;

void BM_PostFromFourThreads(benchmark::State& state)
{
    FMessenger* messenger = FMessenger::instance();
    for (auto _ : state)
        messenger->postMessage(static_cast<FObject*>(&g_sink), new FMessage("Work"));
    if (state.thread_index() == 0) {
        // Drops what was queued so that later runs start empty.
        messenger->cancelMessages(static_cast<FObject*>(&g_sink));
    }
}
BENCHMARK(BM_PostFromFourThreads)->Threads(4)->UseRealTime();

void BM_PostToDeliveryLatency(benchmark::State& state)
{
    IdlePass idlePass;
    Counter receiver;
    for (auto _ : state) {
        int64 before = receiver.delivered.load(std::memory_order_acquire);
        auto start = std::chrono::steady_clock::now();
        std::thread worker([&receiver] {
            FMessenger::instance()->postMessage(static_cast<FObject*>(&receiver), new FMessage("Work"));
        });
        worker.join();
        while (receiver.delivered.load(std::memory_order_acquire) == before)
            platform::EventLoop::current().runOnce(20);
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(BM_PostToDeliveryLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The part of the latency that is not the messenger's: starting and joining the worker
// thread and seeing its store on the main thread.
void BM_WorkerHandOffDirectly(benchmark::State& state)
{
    std::atomic<int64> handedOver { 0 };
    for (auto _ : state) {
        int64 before = handedOver.load(std::memory_order_acquire);
        auto start = std::chrono::steady_clock::now();
        std::thread worker([&handedOver] { handedOver.fetch_add(1, std::memory_order_release); });
        worker.join();
        while (handedOver.load(std::memory_order_acquire) == before)
            std::this_thread::yield();
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(BM_WorkerHandOffDirectly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
