// 10,000 NOTIFY lines for the HA gain of channel 63 of a 64-input stage box (sim_stagebox),
// handed to the ready client's receive processing; beside them the same lines parsed once
// each without a client. Time per line.
#include "headamp/scp/IScpClientFinder.h"
#include "headamp/scp/PRAM_VoaSCPClient.h"
#include "headamp/scp/ScpLine.h"
#include "headamp/scp/ScpParams.h"

#include "platform/tests/support/WatchedChild.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using namespace PRAM;

namespace {

constexpr int kLines = 10000;
constexpr int kInputs = 64;
constexpr const char* kAddress = "127.0.0.60";
constexpr const char* kNotifyLine = "NOTIFY set IO:Current/InCh/HAGain 63 0 24\n";

std::string notifyBlock()
{
    std::string block;
    for (int line = 0; line < kLines; ++line)
        block += kNotifyLine;
    return block;
}

// Answers the client's ready call by having it publish its values at once; the other calls need
// nothing here.
class BenchFinder final : public IScpClientFinder {
public:
    void clientReady(IPRAM_SCPClient* client) override { client->publishValues(); }
    void clientGone(IPRAM_SCPClient*) override { }
    int32 messageGroup() override { return 0; }
};

// The box and the client, ready once for the program.
struct ReadyClient {
    // The run loop is attached before the client exists, and a line of the box's output is taken
    // before the client starts. The wait ends after ten seconds even without a connection, so
    // users must check isReady() themselves.
    ReadyClient()
    {
        HostRunLoopAttachment::attach(static_cast<IHostServiceDirectory*>(&host.context()));
        box.nextLine();
        client = new PRAM_VoaSCPClient(static_cast<IHostServiceDirectory*>(&host.context()), &finder, String(kAddress));
        client->start();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!client->isReady() && std::chrono::steady_clock::now() < end) {
            host.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Tears down in reverse: the client is stopped, the host is pumped until it has nothing left,
    // and only then is the client released and the run loop detached. The limit of 1000 passes
    // keeps the exit from waiting forever.
    ~ReadyClient()
    {
        client->stop();
        for (int pass = 0; pass < 1000 && host.pump() > 0; ++pass)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client->release();
        HostRunLoopAttachment::detach();
    }

    // Declared first, so it is destroyed last, after the box and the finder.
    hostsim::Host host;
    TestSupport::WatchedChild box { { QM_SIM_STAGEBOX, "--address", kAddress, "--inputs", std::to_string(kInputs) },
        TestSupport::WatchedChild::kNoBound, {}, TestSupport::WatchedChild::kKept };
    BenchFinder finder;
    PRAM_SCPClient* client = nullptr;
};

void notifyLinesThroughTheClient(benchmark::State& state)
{
    // Made on the first call and kept, since the library may run this function several times while
    // it settles the iteration count.
    static ReadyClient ready;
    if (!ready.client->isReady()) {
        state.SkipWithError("the simulated stage box did not become ready");
        return;
    }
    const std::string block = notifyBlock();
    for (auto _ : state) {
        ready.client->receive(block);
        // Messages waiting after receive() are delivered within the same pass, so their cost is
        // counted and they do not pile up.
        FMessenger::instance()->dispatchMessages();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    // The rate is lines per second, and kInvert turns it over: a pass of 20 ms gives 500000 lines
    // a second, shown as 2 microseconds a line.
    state.counters["seconds per line"]
        = benchmark::Counter(static_cast<double>(kLines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The lines read once each, without a client: split, first token, form, number, conversion
// and the cache entry; what the client adds to it is its own work per line.
void notifyLinesParsedOnce(benchmark::State& state)
{
    const std::string source = notifyBlock();
    const auto kinds = PRAM_VoaSCPClient::kinds();
    // One row per kind, one entry per input. The row length and the limit given to
    // takeScpChannelForm are both kInputs and must stay equal.
    std::vector<std::vector<int32>> caches(kinds.size(), std::vector<int32>(kInputs, 0));
    for (auto _ : state) {
        std::size_t start = 0;
        std::string line;
        while (takeScpLine(source, start, line) == ScpLineResult::Taken) {
            // A view into line, good only until the next line is taken.
            std::string_view rest = line;
            std::string_view first;
            if (takeScpToken(rest, first) != ScpTokenResult::Taken || first != "NOTIFY")
                continue;
            // With nothing but spaces left the search returns npos, and min cuts that to the
            // length, as remove_prefix must not go past the end.
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            const std::optional<ScpChannelMatch> match = takeScpChannelForm(rest, kinds, kInputs, false);
            // The number is read only after a form has matched, so the one test below covers both
            // failures and match can be dereferenced after it.
            const std::optional<int32> number = match ? takeScpNumber(rest) : std::nullopt;
            if (!number)
                continue;
            if (const std::optional<int32> value = scpValueFromUnit(kinds[match->kindIndex].conversion, *number))
                caches[match->kindIndex][static_cast<std::size_t>(match->channel)] = *value;
        }
        benchmark::DoNotOptimize(caches.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["seconds per line"] = benchmark::Counter(
        static_cast<double>(kLines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(notifyLinesThroughTheClient)->Unit(benchmark::kMillisecond);
BENCHMARK(notifyLinesParsedOnce)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
