// VKWP frames through crewlink's transport: 100,000 frames of 28 bytes received by the
// frame reader, and 100,000 presence acknowledgements (28 bytes) built and sent by a
// session. Counters: frames per second and heap allocations per frame.
#include "crewlink/net/FrameHandler.h"
#include "crewlink/net/SessionConnectEvent.h"
#include "crewlink/net/TCPCommunication.h"
#include "crewlink/net/TCPThreadRx.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Raised by the replaced operator new at the end of the file, for the whole process and from
// whichever thread allocates. The benchmarks therefore take differences around the measured part.
// It is constant-initialized, so allocations during static initialization are counted correctly
// too.
std::atomic<long> s_allocations { 0 };

constexpr int kFrames = 100000;
constexpr int kFrameLength = 28;

// All frames back to back in one buffer of 2,800,000 bytes, each with the same content.
std::vector<unsigned char> frames()
{
    std::vector<unsigned char> bytes;
    bytes.reserve(kFrames * kFrameLength);
    for (int i = 0; i < kFrames; ++i) {
        const unsigned char frame[kFrameLength] = { 'V', 'K', 'W', 'P', 0, 0, 0, 28, 0, 0, 0, 0, 0, 0, 0, 16, 0, 1,
            0, 0, 0, 0x11, 0x22, 0x33, 0, 0, 0, 1 };
        bytes.insert(bytes.end(), frame, frame + kFrameLength);
    }
    return bytes;
}

// The receive loop reads count between calls of readFrame() to know when to stop.
class CountingHandler : public crewlink::FrameHandler {
public:
    void onFrame(crewlink::TCPThreadRx*, const unsigned char*, int) override { ++count; }
    int count = 0;
};

void BM_ReceiveVkwpFrames(benchmark::State& state)
{
    const std::vector<unsigned char> stream = frames();
    long allocations = 0;
    for (auto _ : state) {
        int ends[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
        // Writing needs its own thread: the stream is larger than a socket buffer usually is, so a
        // send on the reading thread would block with nobody emptying the other end.
        std::thread writer([&] {
            std::size_t offset = 0;
            while (offset < stream.size()) {
                // send() may take just a part, hence the offset. MSG_NOSIGNAL turns a closed peer
                // into an error return instead of a SIGPIPE that ends the process.
                ssize_t sent = ::send(ends[1], stream.data() + offset, stream.size() - offset, MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                offset += static_cast<std::size_t>(sent);
            }
            ::shutdown(ends[1], SHUT_WR);
        });
        CountingHandler handler;
        crewlink::TCPThreadRx reader(&handler, ends[0]);
        // Taken after the thread and the reader are made, so their construction is not counted.
        long before = s_allocations.load();
        // The second condition ends the loop when the stream finishes or fails before all frames
        // were counted; the check below then reports the loss.
        while (handler.count < kFrames && reader.readFrame() > 0) {
        }
        allocations += s_allocations.load() - before;
        writer.join();
        ::close(ends[0]);
        ::close(ends[1]);
        if (handler.count != kFrames)
            state.SkipWithError("frames lost");
    }
    state.counters["frames/s"] = benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
    // Averaged over all iterations: 300,000 allocations in three iterations are 1 per frame.
    state.counters["allocs/frame"] = double(allocations) / (double(kFrames) * state.iterations());
}
BENCHMARK(BM_ReceiveVkwpFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// Stands in for the session of a sending transport.
class Session : public QObject, public crewlink::FrameHandler {
public:
    void onFrame(crewlink::TCPThreadRx*, const unsigned char*, int) override { }
    bool connected = false;

protected:
    void customEvent(QEvent* event) override
    {
        // The type check has to come first, as the cast itself verifies nothing.
        if (event->type() == crewlink::SessionConnectEvent::kType)
            connected = static_cast<crewlink::SessionConnectEvent*>(event)->success;
    }
};

void BM_SendVkwpFrames(benchmark::State& state)
{
    // Static because the benchmark library may call this function several times while it looks for
    // an iteration count, and a process can have one application object.
    static int argc = 1;
    static char name[] = "crewlink_net_bench";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    const std::vector<unsigned char> stream = frames();
    const std::vector<unsigned char> frame(stream.begin(), stream.begin() + kFrameLength);
    long allocations = 0;
    for (auto _ : state) {
        int listener = ::socket(AF_INET6, SOCK_STREAM, 0);
        // The port stays 0, so the kernel picks a free one at bind(); getsockname() reads it back
        // for connectToUnit().
        sockaddr_in6 local {};
        local.sin6_family = AF_INET6;
        local.sin6_addr = in6addr_loopback;
        socklen_t length = sizeof local;
        ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local);
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
        // Declared before the transport, which gets pointers to it, so that it is destroyed after
        // the transport.
        Session session;
        crewlink::TCPCommunication transport(&session, &session, 0);
        transport.connectToUnit("::1", ntohs(local.sin6_port));
        int peer = ::accept(listener, nullptr, nullptr);
        // The connect event reaches the session through this thread's event loop, so the loop has
        // to run here until it arrives.
        while (!session.connected)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Empties the peer's end while the frames are sent, so full socket buffers do not stall
        // the sender. It ends at the expected byte total or when the connection closes.
        std::thread drain([peer] {
            char buffer[65536];
            long total = 0;
            while (total < long(kFrames) * kFrameLength) {
                ssize_t received = ::recv(peer, buffer, sizeof buffer, 0);
                if (received <= 0)
                    break;
                total += received;
            }
        });
        long before = s_allocations.load();
        for (int i = 0; i < kFrames; ++i)
            transport.sendBytes(frame);
        // Joined before the count and the end of the iteration, so both cover the frames up to the
        // arrival of the last byte, not just the calls of sendBytes().
        drain.join();
        allocations += s_allocations.load() - before;
        ::close(peer);
        ::close(listener);
    }
    // The time includes setting up the connection, which the allocation count leaves out.
    state.counters["frames/s"] = benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = double(allocations) / (double(kFrames) * state.iterations());
}
BENCHMARK(BM_SendVkwpFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Replacements have to be global functions, so these stand outside the namespace. malloc(0) may
// return null, which new must not, hence at least 1 byte.
void* operator new(std::size_t size)
{
    // Relaxed order is enough: the counter guards no other data.
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// The compiler may pick this form when it knows the size; free() does not need it.
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

// Goes through the single-object form, so an array counts once.
void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
