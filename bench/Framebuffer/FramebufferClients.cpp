// The framebuffer server's cost of its clients: the heap and resident memory of an idle
// connection (through the handshake, 32 of them), the heap of an input event waiting for
// the main thread (its queue's own share included), and the delay of the answer to an update request sent after a flood of
// a million pointer events (goal: under 100 ms).
#include "extension/rfb/InputQueue.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/rfb/Server.h"
#include "extension/rfb/tests/RawClient.h"
#include "extension/rfb/tests/TestSourceView.h"

#include "base/runtime/messages/FMessenger.h"
#include "platform/loop/SystemClock.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

// Runs the server and its raw clients in one process, so the figures are differences taken around
// the work in question. The two memory benchmarks read process-wide counters before and after
// building connections or queues, and divide while those objects are still alive. The flood
// benchmark splits the roles: a sender thread writes and waits for the answer while the
// benchmark's own thread plays the main thread, with two atomics carrying the timestamps between
// them. Both server benchmarks stop the server before the source it shows is destroyed.
constexpr int32 kIdleClients = 32;
constexpr int32 kPanelWidth = 120;
constexpr int32 kPanelHeight = 80;
constexpr int32 kFloodEvents = 1000000;
constexpr int32 kMainRoundMs = 1;
// Update header, one rectangle header and raw 32-bit pixels: 4 + 12 + 120 * 80 * 4 = 38416 bytes.
// This holds only while the answer is a single raw rectangle.
constexpr size_t kWholeUpdate = 4 + 12 + kPanelWidth * kPanelHeight * 4;

// Counts the whole process, so the test clients' own allocations are part of the figures too.
double heapBytes()
{
    return double(mallinfo2().uordblks);
}

double residentBytes()
{
    // The second field is the resident size in pages, hence the page size below; if the file can't
    // be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

uint32 clientsPicture(int32 x, int32 y)
{
    // Opaque, with x in red and y in green: (3, 2) gives 0xFF030200. Both coordinates must stay
    // below 256 to keep to their own byte.
    return 0xFF000000 | uint32(x) << 16 | uint32(y) << 8;
}

bool handshake(RFBTest::RawClient& client)
{
    client.read(12);
    client.send(std::string("RFB 003.008\n"));
    client.read(2);
    client.send(RFBTest::ClientBytes { 1 });
    client.read(4);
    client.send(RFBTest::ClientBytes { 1 });
    const RFBTest::ClientBytes init = client.read(24);
    // The last four bytes of the 24 are the length of the desktop name, which is read too so that
    // no handshake bytes are left in front of an update. The size test comes first because the
    // length is taken from offset 20.
    return init.size() == 24 && client.read(RFBTest::bigEndian32(init, 20)).size() == RFBTest::bigEndian32(init, 20);
}

void IdleConnections(benchmark::State& state)
{
    RFBTest::TestSourceView source(kPanelWidth, kPanelHeight, clientsPicture);
    RFB::Server server(0, &source);
    server.setMaxConnections(kIdleClients);
    server.start();
    double heap = 0;
    double resident = 0;
    for (auto _ : state) {
        const double heapBefore = heapBytes();
        const double residentBefore = residentBytes();
        std::vector<std::unique_ptr<RFBTest::RawClient>> clients;
        for (int32 i = 0; i < kIdleClients; ++i) {
            clients.push_back(std::make_unique<RFBTest::RawClient>(server.getPort()));
            if (!handshake(*clients.back()))
                state.SkipWithError("a handshake failed");
        }
        // Overwritten on each iteration, so the counters report the last one.
        heap = (heapBytes() - heapBefore) / kIdleClients;
        resident = (residentBytes() - residentBefore) / kIdleClients;
        // Waits up to about 2 s for the server to drop the old connections, which would otherwise
        // count in the next iteration's baseline.
        clients.clear();
        for (int i = 0; i < 1000 && server.getConnectionCount() > 0; ++i)
            platform::sleepMilliseconds(2);
    }
    state.counters["heap bytes per idle connection"] = heap;
    state.counters["resident bytes per idle connection"] = resident;
    server.stop();
}
BENCHMARK(IdleConnections)->Iterations(3)->Unit(benchmark::kMillisecond);

// Many full queues at once, so that the allocator's caches of freed blocks do not hide them.
void QueuedEvents(benchmark::State& state)
{
    constexpr size_t kQueues = 256;
    double perEvent = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        std::vector<std::unique_ptr<RFB::InputQueue>> queues;
        for (size_t q = 0; q < kQueues; ++q) {
            queues.push_back(std::make_unique<RFB::InputQueue>());
            for (size_t i = 0; i < RFB::InputQueue::kCapacity; ++i) {
                RFB::InputQueue::Event key;
                key.kind = RFB::InputQueue::Event::kKey;
                key.keySymbol = uint32(i);
                queues.back()->push(key);
            }
        }
        // Measured before the queues go out of scope at the end of the iteration.
        perEvent = (heapBytes() - before) / double(kQueues * RFB::InputQueue::kCapacity);
    }
    state.counters["heap bytes per queued event"] = perEvent;
}
BENCHMARK(QueuedEvents)->Iterations(10);

void dispatchAndDraw(RFB::OffscreenWindow& window)
{
    FMessenger::instance()->dispatchMessages();
    window.onIdle(nullptr);
}

// The time from the flood's last byte sent (the request follows it) to the whole answer.
void AnswerAfterPointerFlood(benchmark::State& state)
{
    OPtr<RFB::OffscreenWindow> window = adoptRef(new RFB::OffscreenWindow(nullptr, "", nullptr));
    window->addSubview(new UView(URect(0, 0, kPanelWidth, kPanelHeight), nullptr));
    RFB::Server server(0, window.get());
    server.start();
    RFBTest::ClientBytes flood;
    flood.reserve(size_t(kFloodEvents) * 6);
    // Six bytes per event: type 5, no buttons, then x and y as big-endian 16-bit values. The high
    // bytes can be 0 because the panel is smaller than 256 each way.
    for (int32 i = 0; i < kFloodEvents; ++i)
        flood.insert(flood.end(), { 5, 0, 0, uint8(i % kPanelWidth), 0, uint8(i % kPanelHeight) });
    for (auto _ : state) {
        RFBTest::RawClient client(server.getPort());
        if (!handshake(client)) {
            state.SkipWithError("the handshake failed");
            break;
        }
        // Gets the first drawing done before the clock starts, giving up after 100 rounds.
        for (int i = 0; i < 100 && !window->isDrawn(); ++i)
            dispatchAndDraw(*window);
        std::atomic<int64> sentAt { 0 };
        std::atomic<int64> answeredAt { 0 };
        // Sending and reading block, so they need a thread of their own while this one keeps
        // dispatching and drawing.
        std::thread sender([&] {
            client.send(flood);
            sentAt = platform::monotonicMicroseconds();
            // The zero after the type asks for a non-incremental update, so the full panel is due
            // even though nothing changed.
            client.send(RFBTest::ClientBytes { 3, 0, 0, 0, 0, 0, 0, kPanelWidth, 0, kPanelHeight });
            if (client.read(kWholeUpdate).size() == kWholeUpdate)
                answeredAt = platform::monotonicMicroseconds();
        });
        // The main thread's rounds, a millisecond apart (its idle pass comes every 10 ms).
        while (answeredAt == 0 && server.getConnectionCount() > 0) {
            dispatchAndDraw(*window);
            platform::sleepMilliseconds(kMainRoundMs);
        }
        // The loop can also end because the connection is gone; joining settles answeredAt, which
        // stays 0 after a short read, and ends the thread's use of the locals it captured.
        sender.join();
        if (answeredAt == 0) {
            state.SkipWithError("the request after the flood was not answered");
            break;
        }
        // Manual time is in seconds: 25000 microseconds become 0.025, shown as 25 ms.
        state.SetIterationTime(double(answeredAt - sentAt) / 1e6);
    }
    server.stop();
    FMessenger::instance()->dispatchMessages();
}
BENCHMARK(AnswerAfterPointerFlood)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
