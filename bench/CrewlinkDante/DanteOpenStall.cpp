// The longest stall of the GUI thread's event loop while the document's initDante makes
// its 30 attempts on a Dante service that is down (the wrapper's waits and the pause
// between attempts shortened, which leaves the loop's own work as it is), beside the same
// loop idle for as long. A 1 ms timer ticks on the loop; the figure (manual time) is the
// longest gap between two ticks.
#include "dante/wrapper/WrapperTime.h"
#include "document/CrewlinkDoc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr int TickMs = 1;
constexpr int IdleMs = 3000;

void shortSleep(std::int64_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 10));
}

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return app;
}

// The longest gap, in seconds, between the ticks of a 1 ms timer while work runs on
// the loop.
double longestStall(const std::function<void()>& work)
{
    application();
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    ticker.start(TickMs);
    work();
    return double(longest) / 1e9;
}

void eventLoopStallDuringInitDante(benchmark::State& state)
{
    Dante::setSleepHook(shortSleep);
    CrewlinkDoc::setDanteRetryPause(10);
    for (auto _ : state) {
        QObject window;
        CrewlinkDoc doc(&window);
        bool opened = true;
        state.SetIterationTime(longestStall([&] { opened = doc.initDante(); }));
        state.counters["opened"] = opened ? 1 : 0;
    }
    CrewlinkDoc::setDanteRetryPause(CrewlinkDoc::DanteRetryPauseMs);
    Dante::setSleepHook(nullptr);
}
BENCHMARK(eventLoopStallDuringInitDante)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void idleEventLoopStall(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(longestStall([] {
            QEventLoop loop;
            QTimer::singleShot(IdleMs, &loop, &QEventLoop::quit);
            loop.exec();
        }));
    }
}
BENCHMARK(idleEventLoopStall)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
