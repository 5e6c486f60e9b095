// Post-to-handle latency of 10 000 messages that a worker thread posts to the main thread,
// which runs the controller on the event-loop platform (its 10 ms idle tick delivers
// them), beside the raw wake-up of the same loop through an eventfd. Each benchmark
// reports the p50 and p99 latency in milliseconds as counters; the goal of the posts is a
// p99 within one tick plus 1 ms.
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/loop/EventLoop.h"
#include "platform/loop/WakeupEvent.h"
#include "ui/application/controller/UController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPosts = 10000;
// A post every 50 microseconds: the worker's pace, so that the loop is not handed the
// whole load in one tick.
constexpr auto kPace = std::chrono::microseconds(50);

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

void report(benchmark::State& state, const std::vector<double>& latencies)
{
    state.counters["p50_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
}

class Receiver : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        auto sent = Clock::time_point(Clock::duration(message.getInt("Sent")));
        latencies.push_back(milliseconds(Clock::now() - sent));
        if (static_cast<int>(latencies.size()) == kPosts)
            platform::EventLoop::current().stop();
        return 1;
    }
    std::vector<double> latencies;
};

void workerPostsThroughTheIdlePass(benchmark::State& state)
{
    UController controller(3);
    for (auto _ : state) {
        Receiver receiver;
        receiver.latencies.reserve(kPosts);
        std::thread worker([&receiver] {
            for (int i = 0; i < kPosts; ++i) {
                auto* message = new FMessage("Work");
                message->setInt("Sent", Clock::now().time_since_epoch().count());
                FMessenger::instance()->postMessage(&receiver, message);
                std::this_thread::sleep_for(kPace);
            }
        });
        platform::EventLoop::current().run();
        worker.join();
        report(state, receiver.latencies);
    }
}

void rawWakeupOfTheLoop(benchmark::State& state)
{
    platform::EventLoop& loop = platform::EventLoop::current();
    for (auto _ : state) {
        platform::WakeupEvent wakeup;
        std::atomic<int64_t> sent { 0 };
        std::vector<double> latencies;
        latencies.reserve(kPosts);
        auto source = loop.addReader(wakeup.descriptor(), [&] {
            wakeup.clear();
            latencies.push_back(milliseconds(Clock::now() - Clock::time_point(Clock::duration(sent.load()))));
        });
        std::thread worker([&] {
            for (int i = 0; i < kPosts; ++i) {
                sent = Clock::now().time_since_epoch().count();
                wakeup.signal();
                std::this_thread::sleep_for(kPace);
            }
            // Wake-ups that met an unread one count once: the loop ends with the worker.
            loop.stop();
        });
        loop.run();
        worker.join();
        loop.remove(source);
        report(state, latencies);
    }
}

} // namespace

BENCHMARK(workerPostsThroughTheIdlePass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(rawWakeupOfTheLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
