// An 800 x 600 window's back buffer shown on an X display (a virtual server of the program's
// own): uploaded whole through shared memory, the server done with it, beside a plain
// memcpy of the same bytes.
#include "platform/x11/XConnection.h"
#include "platform/x11/XWindow.h"
#include "platform/tests/support/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::size_t kBytes = std::size_t(kWidth) * kHeight * 4;

// A server and a shown window for one run of the benchmark; it goes before the thread's
// event loop, which the connection reads from.
struct Display {
    Display()
    {
        if (!server.isRunning())
            return;
        connection = platform::XConnection::open(server.display().c_str());
        if (!connection)
            return;
        window = platform::XWindow::create(*connection, { 0, 0, kWidth, kHeight });
        if (window)
            window->show(true);
    }
    TestSupport::XvfbServer server { 1024, 768 };
    std::unique_ptr<platform::XConnection> connection;
    std::unique_ptr<platform::XWindow> window;
};

void backBufferUploadThroughSharedMemory(benchmark::State& state)
{
    Display shown;
    if (!shown.window) {
        state.SkipWithError("no X server");
        return;
    }
    state.counters["shared memory"] = shown.connection->hasSharedMemory() ? 1 : 0;
    std::vector<std::uint8_t> pixels(kBytes, 0x80);
    for (auto _ : state) {
        pixels[0]++;
        shown.window->putImage(pixels.data(), kWidth * 4, kWidth, kHeight, 0, 0, kWidth, kHeight);
        shown.connection->sync();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(backBufferUploadThroughSharedMemory)->Unit(benchmark::kMicrosecond);

void backBufferMemcpy(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(kBytes, 0x80);
    std::vector<std::uint8_t> copy(kBytes);
    for (auto _ : state) {
        pixels[0]++;
        std::memcpy(copy.data(), pixels.data(), kBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(backBufferMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace
