// The send path of a unit connection: a 40-byte LED packet numbered, kept and queued
// (the peer reads everything and acknowledges every 1,000 items), beside a 40-byte memcpy
// with two uncontended mutexes; the history's peak under that acknowledgement, and one
// resend of 1,000 kept items.
#include "extension/net/ConnectionInfo.h"
#include "extension/net/RCSessionRemote.h"
#include "extension/net/SentItemHistory.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/network/Socket.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Measures queuing, copying and resending with one and the same small packet. The queuing
// benchmark sends into a socket pair whose far end a thread empties; that thread only reads, so
// the benchmark itself acknowledges the history at intervals. The resend benchmark needs no
// socket: it fills a history once and replays it into a queue.
constexpr int kAckEvery = 1000;

// A packet of one LED item: 16 + 16 + 8 bytes.
std::vector<unsigned char> ledPacket()
{
    std::vector<unsigned char> packet;
    // 40 is the whole packet and 24 is what follows its first 16 bytes, including the 8 of payload
    // appended below. A payload of another length needs both numbers changed.
    UnitFrames::writeVrcpHeader(40, 24, UnitFrames::kItemControl, packet);
    const unsigned char payload[8] = { 1, 2, 3, 4, 0, 1, 0, 0 };
    packet.insert(packet.end(), payload, payload + sizeof(payload));
    return packet;
}

void BM_QueueLedPacket(benchmark::State& state)
{
    int ends[2];
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    std::thread drain([peer = ends[1]] {
        std::vector<char> sink(65536);
        // Keeps the socket's buffer from filling up, which would hold back the sender. The loop
        // ends when recv returns 0 at the end of the stream, or a negative value on an error.
        while (::recv(peer, sink.data(), sink.size(), 0) > 0) {
        }
    });
    std::vector<unsigned char> packet = ledPacket();
    std::int64_t peak = 0;
    {
        RCSessionRemote remote;
        remote.open(std::make_unique<platform::Socket>(ends[0]));
        ConnectionInfo* info = remote.connectionInfo();
        int sent = 0;
        for (auto _ : state) {
            remote.queuePacket(packet, true);
            if (++sent % kAckEvery == 0) {
                // Sampled just before the acknowledgement, after a full interval of packets has
                // been added. A run of fewer than 1000 packets takes no sample and reports 0.
                peak = std::max<std::int64_t>(peak, info->history.count());
                info->history.acknowledge(info->outgoingSequence);
            }
        }
        remote.close();
    }
    ::close(ends[1]);
    drain.join();
    state.counters["history peak"] = double(peak);
}
BENCHMARK(BM_QueueLedPacket);

void BM_MemcpyAndTwoMutexes(benchmark::State& state)
{
    std::vector<unsigned char> packet = ledPacket();
    std::vector<unsigned char> copy(packet.size());
    std::mutex first;
    std::mutex second;
    for (auto _ : state) {
        {
            std::lock_guard<std::mutex> a(first);
            std::lock_guard<std::mutex> b(second);
            std::memcpy(copy.data(), packet.data(), packet.size());
        }
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so that it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyAndTwoMutexes);

void BM_ResendFrom1000Records(benchmark::State& state)
{
    SentItemHistory history;
    std::vector<unsigned char> packet = ledPacket();
    // Records 1 to 1000 are added before the timing starts, each without the packet's first 16
    // bytes; the resend below starts at number 1.
    for (int number = 1; number <= kAckEvery; ++number)
        history.add(static_cast<unsigned short>(number), packet.data() + 16, 24);
    TxQueue queue("bench");
    for (auto _ : state) {
        history.resendFrom(queue, 1, 0);
        benchmark::DoNotOptimize(queue.takeAll());
    }
    state.counters["history bytes"] = double(history.byteCount());
}
BENCHMARK(BM_ResendFrom1000Records);

} // namespace
