// The discovery library idling: its tasks "ZORPSVC" and "VSOCK" with one query service on a
// loopback network whose destination never answers, beside one thread blocked in a wait on a
// wake-up descriptor. Processor time of the process per second of idling, and the context
// switches per minute of the threads measured (from /proc/self/task/*/status).
#include "headamp/zorp/VsockLayer.h"
#include "headamp/zorp/ZorpCore.h"
#include "headamp/zorp/ZorpOsLayer.h"

#include "platform/loop/DescriptorWait.h"
#include "platform/process/Thread.h"
#include "platform/loop/WakeupEvent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>

using namespace ZORP;

namespace {

constexpr auto kIdleStep = std::chrono::seconds(2);
const std::string kServiceName = "_ulm-scp";

// Voluntary and involuntary context switches of the process's threads of these names.
double contextSwitches(std::initializer_list<const char*> names)
{
    double switches = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream commFile(task.path() / "comm");
        std::string comm;
        std::getline(commFile, comm);
        bool measured = false;
        for (const char* name : names)
            measured = measured || comm == name;
        if (!measured)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            auto colon = line.find(':');
            if (colon != std::string::npos && line.find("ctxt_switches") != std::string::npos)
                switches += std::stod(line.substr(colon + 1));
        }
    }
    return switches;
}

void idle(benchmark::State& state, std::initializer_list<const char*> names)
{
    auto before = contextSwitches(names);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        std::this_thread::sleep_for(kIdleStep);
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    state.counters["context switches per minute"]
        = (contextSwitches(names) - before) / seconds.count() * 60.0;
}

// Stops the socket layer before the OS layer's tables join the threads at exit.
struct SocketLayerStop {
    ~SocketLayerStop() { stopSocketLayer(); }
};

ZorpServiceRequest silentQuery()
{
    ZorpServiceRequest request;
    request.kind = kZorpQuery;
    request.localAddress.family = kZorpFamilyIPv4;
    request.localAddress.address[0] = 127;
    request.localAddress.address[3] = 1;
    request.netmask.family = kZorpFamilyIPv4;
    request.netmask.address[0] = 255;
    request.destination = request.localAddress;
    request.destination.address[3] = 2;
    request.port = 54330;
    request.nameLength = static_cast<std::uint8_t>(kServiceName.size());
    request.name = reinterpret_cast<const std::uint8_t*>(kServiceName.data());
    request.intervalMs = 5000;
    return request;
}

void zorpTasksIdle(benchmark::State& state)
{
    initOsLayer();
    startSocketLayer();
    static SocketLayerStop stop;
    startService();
    auto request = silentQuery();
    startServices(&request, 1);
    idle(state, { "ZORPSVC", "VSOCK" });
    stopServices();
    while (coreState() == kZorpCoreStopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopService();
}

void blockingPollIdle(benchmark::State& state)
{
    platform::WakeupEvent wakeup;
    auto waiter = platform::Thread::createSuspended("IDLEPOLL", [&wakeup] {
        platform::DescriptorWait wait;
        wait.descriptor = wakeup.descriptor();
        wait.wantRead = true;
        platform::waitForDescriptors(&wait, 1, -1);
    });
    waiter->resume();
    idle(state, { "IDLEPOLL" });
    wakeup.signal();
    waiter->waitDone(-1);
}

} // namespace

BENCHMARK(zorpTasksIdle)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(blockingPollIdle)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
