// Reading a full 1400-byte receive-channel response: every record's offsets and strings
// resolved, beside copying the same 1400 bytes, with the heap allocations per response.
#include "dante/stack/protocol/ArcpPacket.h"
#include "dante/stack/protocol/ArcpReader.h"
#include "dante/stack/support/Bytes.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<long> g_allocations { 0 };

} // namespace

// Every allocation of the program is counted; the pair stays malloc and free, which the
// compiler cannot see through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer null for a size of 0, while operator new must return a usable pointer or
    // throw, so an empty request asks for one byte.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

// The compiler may call this sized form instead of the plain one; both must give the block back to
// free, because it came from malloc.
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

using namespace dante;

namespace {

// Channels with their own names, one shared format and device, until the packet is full.
struct FullResponse {
    // Builds the packet front to back: header and result code, room for the 20-byte records, then
    // the data the records refer to. A record holds no text itself; it carries the 16-bit values
    // that the add and allocate calls hand back for strings and blocks.
    FullResponse()
    {
        constexpr std::uint8_t kChannels = 24;
        dr_packet_write_header(&packet, 0x2729, 1, DR_OP_RX_CHANNELS);
        aud_write_be16(packet.data + DR_OFFSET_RESULT, DR_RESULT_SUCCESS);
        dr_packet_start_records(&packet, kChannels, 20);
        std::uint16_t format = 0;
        // The call gives two things: a pointer to fill the block through, and in format the value
        // the records store to refer to it. Format and device are written once, before the loop,
        // and all 24 records share them.
        std::uint8_t* block = dr_packet_allocate(&packet, 16, 2, &format);
        aud_write_be32(block, 48000);
        block[4] = 2;
        block[5] = 2;
        aud_write_be16(block + 6, 24);
        aud_write_be16(block + 8, 32);
        std::uint16_t device = dr_packet_add_string(&packet, "stagebox-left");
        for (std::uint8_t i = 0; i < kChannels; ++i) {
            std::uint8_t* record = dr_packet_next_record(&packet, 20);
            char name[32];
            // Channels count from 1, so i = 0 gives "Input 01" and source "01", and the last gives
            // "Input 24" and "24". The unsigned 1u makes the argument match %u.
            std::snprintf(name, sizeof(name), "Input %02u", i + 1u);
            char source[8];
            std::snprintf(source, sizeof(source), "%02u", i + 1u);
            aud_write_be16(record, static_cast<std::uint16_t>(i + 1));
            aud_write_be16(record + 4, format);
            aud_write_be16(record + 6, dr_packet_add_string(&packet, source));
            aud_write_be16(record + 8, device);
            aud_write_be16(record + 10, dr_packet_add_string(&packet, name));
            record[12] = 1;
            std::uint16_t latency = 0;
            std::uint8_t* latencyBlock = dr_packet_allocate(&packet, 4, 1, &latency);
            latencyBlock[0] = 2;
            aud_write_be16(latencyBlock + 2, 1000);
            aud_write_be16(record + 18, latency);
        }
        // The rest of the datagram as unused heap.
        std::uint16_t left = static_cast<std::uint16_t>(DR_PACKET_MAX - dr_packet_length(&packet));
        // Growing by what is left brings the length to DR_PACKET_MAX: a packet of 900 bytes would
        // grow by DR_PACKET_MAX - 900. The copy benchmark moves the same number of bytes.
        dr_packet_grow(&packet, left);
        channels = kChannels;
    }

    dr_packet packet;
    std::size_t channels = 0;
};

void BM_ResolveFullRxChannelsResponse(benchmark::State& state)
{
    FullResponse response;
    // The message only points into response.packet, so the response must stay alive and unchanged
    // while records are read.
    const dr_message message { response.packet.data, dr_packet_length(&response.packet) };
    // Taken after the response is built, so that the allocations of its construction stay out of
    // the count.
    long before = g_allocations.load();
    for (auto _ : state) {
        for (std::size_t i = 0; i < response.channels; ++i) {
            dr_rx_channel channel;
            if (dr_read_rx_channel(nullptr, message, i, &channel) != AUD_SUCCESS)
                state.SkipWithError("a record did not read");
            benchmark::DoNotOptimize(channel);
        }
    }
    state.counters["bytes"] = static_cast<double>(message.size);
    state.counters["allocations/response"]
        = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ResolveFullRxChannelsResponse);

void BM_Copy1400Bytes(benchmark::State& state)
{
    FullResponse response;
    dr_packet copy;
    for (auto _ : state) {
        std::uint8_t* from = response.packet.data;
        std::uint8_t* to = copy.data;
        // Hiding both pointers from the optimizer, and clobbering memory after the copy, keeps the
        // memcpy from being removed as a write nobody reads.
        benchmark::DoNotOptimize(from);
        benchmark::DoNotOptimize(to);
        std::memcpy(to, from, DR_PACKET_MAX);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Copy1400Bytes);

} // namespace
