// A sample-rate status (0x80) injected into the local services simulator until the Dante
// interface object's listener hears it (code 9), beside the waits that bound the object's
// reactions: the pumps' 1 s socket wait, their 100 ms sleep and the idle period in which
// the module hands notifications on. The device is a simulated one on the veth peer,
// browsed through a real avahi-daemon: needs root and namespaces; the program runs itself
// again inside in-avahi-namespace.sh, elsewhere the figure reports that it was skipped.
#include "base/runtime/idle/IdlePass.h"
#include "platform/tests/support/WatchedChild.h"
#include "dante/wrapper/CDanteInterface.h"
#include "dante/wrapper/WrapperTime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <net/if.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using TestSupport::WatchedChild;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kDeviceName = "dev1";
constexpr const char* kDeviceId = "0011223344556677";
constexpr const char* kDeviceProcess = "4660";
constexpr int kPumps = 4;
constexpr auto kDeviceTimeLimit = std::chrono::seconds(60);
constexpr auto kNotifyTimeLimit = std::chrono::seconds(10);

// Counts what the interface object tells about the simulated device.
class Listener : public Dante::INotification {
public:
    void notify(const char* text, std::int32_t code, std::int64_t, std::int64_t) override
    {
        if (!text || std::string(text) != kDeviceName)
            return;
        std::lock_guard guard(m_lock);
        if (code == Dante::kDeviceActive)
            m_active = true;
        if (code == Dante::kSampleRateStatus)
            ++m_rates;
        m_changed.notify_all();
    }
    bool waitActive()
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, kDeviceTimeLimit, [this] { return m_active; });
    }
    int rates()
    {
        std::lock_guard guard(m_lock);
        return m_rates;
    }
    bool waitRates(int count)
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, kNotifyTimeLimit, [&] { return m_rates >= count; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_active = false;
    int m_rates = 0;
};

// The simulators, the interface object opened on them and its four pumps.
class Rig {
public:
    // Null when the device is active, else why not.
    const char* start()
    {
        const char* services = std::getenv("QM_AVAHI_SERVICES");
        if (!services)
            return "needs root and the namespace of in-avahi-namespace.sh";
        std::string veth = std::to_string(if_nametoindex("vA"));
        m_local = std::make_unique<WatchedChild>(std::vector<std::string> { QM_SIM_DANTE_LOCAL, "--interface",
                                                     "vA:" + veth + ":10.77.0.1", "--device",
                                                     std::string(kDeviceName) + ":" + kDeviceId + ":" + kDeviceProcess },
            WatchedChild::kNoBound, nullptr, WatchedChild::kKept);
        if (m_local->nextLine() != "ready\n")
            return "the local services simulator did not start";
        m_device = std::make_unique<WatchedChild>(std::vector<std::string> { QM_SIM_DANTE, "--name", kDeviceName,
                                                      "--host", "dev1.local", "--address", "10.77.0.2", "--port",
                                                      "14440", "--rx", "4", "--services", services },
            WatchedChild::kNoBound, nullptr, WatchedChild::kKept);
        if (m_device->nextLine().rfind("ready ", 0) != 0)
            return "the device simulator did not start";
        m_publisher = std::make_unique<WatchedChild>(
            std::vector<std::string> { "avahi-publish", "-a", "-R", "dev1.local", "10.77.0.2" }, WatchedChild::kNoBound, nullptr, WatchedChild::kKept);
        if (m_dante.open(nullptr, nullptr, false) != Dante::kResultOk)
            return "the interface object did not open";
        m_dante.addListener(&m_listener);
        m_running = true;
        for (int index = 0; index < kPumps; ++index)
            m_pumps.emplace_back([this, index] {
                while (m_running)
                    m_dante.pump(index);
            });
        if (!m_listener.waitActive())
            return "the device was not announced within a minute";
        return nullptr;
    }
    ~Rig()
    {
        m_running = false;
        for (std::thread& pump : m_pumps)
            pump.join();
        m_dante.removeListener(&m_listener);
    }
    // Injects a rate status; answers whether the listener heard it in time.
    bool injectAndHear(int rate)
    {
        int heard = m_listener.rates();
        m_local->write("inject " + std::string(kDeviceName) + " 0x80 " + std::to_string(rate) + " 48000\n");
        bool answered = m_listener.waitRates(heard + 1);
        return m_local->nextLine() == "ok\n" && answered;
    }

private:
    std::unique_ptr<WatchedChild> m_local;
    std::unique_ptr<WatchedChild> m_device;
    std::unique_ptr<WatchedChild> m_publisher;
    Dante::CDanteInterface m_dante;
    Listener m_listener;
    std::atomic<bool> m_running { false };
    std::vector<std::thread> m_pumps;
};

void sampleRateStatusToTheListener(benchmark::State& state)
{
    Rig rig;
    if (const char* skip = rig.start()) {
        state.SkipWithError(skip);
        return;
    }
    int rate = 44100;
    for (auto _ : state) {
        rate = rate == 44100 ? 48000 : 44100;
        auto start = Clock::now();
        if (!rig.injectAndHear(rate)) {
            state.SkipWithError("the listener did not hear the status within 10 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(sampleRateStatusToTheListener)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

// The references: the waits themselves, through the wrapper's sleep.
void pumpSocketWait(benchmark::State& state)
{
    for (auto _ : state)
        Dante::sleepMilliseconds(Dante::kSocketWaitMicroseconds / 1000);
}
BENCHMARK(pumpSocketWait)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void pumpSleep(benchmark::State& state)
{
    for (auto _ : state)
        Dante::sleepMilliseconds(Dante::kPumpSleepMilliseconds);
}
BENCHMARK(pumpSleep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void idlePeriod(benchmark::State& state)
{
    for (auto _ : state)
        Dante::sleepMilliseconds(Quillmark::IdlePass::kIdlePeriod);
}
BENCHMARK(idlePeriod)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Runs the program again beside its own avahi-daemon; false when that cannot be done.
bool runInNamespace(int argc, char** argv)
{
    if (std::getenv("QM_AVAHI_SERVICES") || geteuid() != 0)
        return false;
    std::string command = std::string(QM_DANTE_TESTS_DIR) + "/in-avahi-namespace.sh";
    for (int i = 0; i < argc; ++i)
        command += std::string(" '") + argv[i] + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (runInNamespace(argc, argv))
        return 0;
    // The DNS-SD library keeps its D-Bus connection in statics of its own: it stays loaded.
    dlopen("libdns_sd.so.1", RTLD_NOW | RTLD_NODELETE);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
