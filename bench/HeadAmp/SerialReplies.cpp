// 100 array replies of a serial head amp (sim_headamp) read through the module's serial
// port over a pseudo-terminal and decoded, beside the time the same replies take on the
// wire at 38400 baud (ten bit times a byte). A pseudo-terminal does not pace the bytes, so
// the figure is what the port's 500 ms drain and the decoding add.
#include "headamp/PRAM_COMPortWin.h"
#include "headamp/PRAM_DataManager.h"
#include "headamp/Zelk8Codec.h"

#include "platform/tests/support/WatchedChild.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

using namespace Quillmark;
using namespace PRAM;

namespace {

constexpr int kReplies = 100;
constexpr int kBaud = 38400;
constexpr int kBitsPerByte = 10;
// A gain reply: length, command, unit, start, count, eight bytes and the checksum.
constexpr int kReplyBytes = 14;
constexpr const char* kNoPorts = "/nonexistent";

// The simulated units and the port to them, made once for the program.
struct SerialLink {
    SerialLink()
    {
        std::string ready = units.nextLine();
        String path(ready.substr(6, ready.size() - 7).c_str());
        path.toWideString();
        store.createSettingsValues();
        store.portNameValue->setTextNotify(path.wideText(), false);
        // No system port is listed: only the configured one is opened.
        port.setPortRoots(kNoPorts, kNoPorts, kNoPorts);
        port.startThread();
        opened = port.open() == 0;
    }
    ~SerialLink() { port.close(); }

    TestSupport::WatchedChild units { { QM_SIM_HEADAMP, "--unit", "1" }, TestSupport::WatchedChild::kNoBound, {},
        TestSupport::WatchedChild::kKept };
    hostsim::Host host;
    PRAM_DataManager store { static_cast<IHostServiceDirectory*>(&host.context()), nullptr };
    PRAM_COMPortWin port { &store };
    bool opened = false;
};

// Sends the reads, then takes every decoded reply until all have come.
int readReplies(SerialLink& link)
{
    Zelk8Packet read {};
    read.kind = kZelk8ReadGain;
    read.unitId = 1;
    read.gainCount = Zelk8Packet::kChannels;
    uint8 frame[64];
    const int32 size = encodeZelk8Packet(read, frame, sizeof frame, 0, read.kind - 1);
    for (int i = 0; i < kReplies; ++i)
        link.port.write(frame, size);
    int got = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got < kReplies && std::chrono::steady_clock::now() < end) {
        uint8 bytes[PRAM_COMPortWin::kReadChunk];
        int32 count = link.port.readFrame(bytes, sizeof bytes);
        const uint8* next = bytes;
        for (Zelk8Packet reply {}; decodeZelk8Packet(next, count, &reply) != 0; reply = {}) {
            next = nullptr;
            count = 0;
            got += reply.kind == kZelk8ReadGain;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return got;
}

void arrayRepliesOverThePty(benchmark::State& state)
{
    static SerialLink link;
    if (!link.opened) {
        state.SkipWithError("the simulated head amp's port did not open");
        return;
    }
    resetZelk8Deframer();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int got = readReplies(link);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (got != kReplies)
            state.SkipWithError("replies were lost");
    }
}
BENCHMARK(arrayRepliesOverThePty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the replies' bytes at the line's rate.
void arrayRepliesOnTheWire(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(static_cast<double>(kReplies * kReplyBytes * kBitsPerByte) / kBaud);
}
BENCHMARK(arrayRepliesOnTheWire)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
