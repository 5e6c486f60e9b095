// The master unit's touch panel through its framebuffer tunnel, the simulated unit as the
// RFB client, joined over ::1 to both unit sessions. rawFrameThroughTheTunnel: a full
// update request of the whole 800 x 480 panel in raw 32-bit pixels, until the unit received
// the whole answer (the server's bytes read in chunks by the tunnel thread, each sent as a
// framebuffer data item, sequenced and acknowledged on the way). The reference,
// loopbackTcpSameBytes, sends the same number of bytes over one loopback TCP connection in
// the same run. switchInToLedOut: a press of a DSP sub-page key (area 0, elements 3 and 4 in
// turn) as the unit's switch item until the key's LED item arrives, the host's main thread
// pumped meanwhile; its p50 and p99 over kPresses presses beside loopbackSameFrames, the
// same switch packet out and the LED packet back over one loopback TCP connection.
#include "FaderUnit/UnitSessionRig.h"
#include "IterationSeconds.h"

#include "extension/device/KIV_DeviceFactory.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/tests/support/TestHost.h"
#include "sim/common/ControlItems.h"
#include "sim/common/UnitWire.h"

#include "base/network/NServer.h"
#include "base/objects/sockets/NSocket.h"
#include "base/objects/sockets/NStream.h"
#include "platform/loop/SystemClock.h"
#include "ui/application/desktop/UDesktop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

constexpr std::uint8_t kTunnelPortRole = 3;
constexpr size_t kUpdateHeader = 4 + 12;
constexpr size_t kFrameBytes = kUpdateHeader + size_t(JMU::JMU::kPanelWidth) * JMU::JMU::kPanelHeight * 4;
constexpr auto kTunnelPatience = std::chrono::seconds(10);
constexpr std::uint8_t kSubPageArea = 0;
constexpr std::uint8_t kFirstSubPageKey = 3;
constexpr int kPresses = 10000;
constexpr std::uint8_t kLedClass = 1;
constexpr std::uint8_t kLedKind = 4;

// The LED items of the sub-page keys the unit received, counted per element.
class LedArrivals {
public:
    void add(const sim::VrcmItem& item)
    {
        const sim::Bytes& payload = item.payload;
        if (payload.size() < 4 || payload[0] != kLedClass || payload[1] != kLedKind || payload[2] != kSubPageArea
            || payload[3] < kFirstSubPageKey || payload[3] > kFirstSubPageKey + 1)
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_count[payload[3] - kFirstSubPageKey];
        m_arrived.notify_all();
    }
    int count(int key)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_count[size_t(key)];
    }
    // Waits until key's count passes seen, pumping the main thread meanwhile; false on
    // time-out.
    bool await(int key, int seen, const std::function<void()>& pump)
    {
        const auto until = std::chrono::steady_clock::now() + kTunnelPatience;
        std::unique_lock<std::mutex> guard(m_lock);
        while (m_count[size_t(key)] <= seen) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            guard.unlock();
            pump();
            guard.lock();
            m_arrived.wait_for(guard, std::chrono::microseconds(50), [&] { return m_count[size_t(key)] > seen; });
        }
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::array<int, 2> m_count {};
};

sim::Bytes switchPayload(int key, bool pressed)
{
    sim::control::MasterReport report;
    report.area = kSubPageArea;
    report.element = std::uint8_t(kFirstSubPageKey + key);
    report.value = pressed ? 1 : 0;
    return *sim::control::masterPayload(report);
}

// What the unit received through the tunnel, in order.
class TunnelBytes {
public:
    void add(std::uint8_t portRole, const sim::VrcmItem& item)
    {
        const sim::Bytes& payload = item.payload;
        if (portRole != kTunnelPortRole || payload.size() < 4 || payload[0] != 2 || payload[1] != 0)
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        m_count += payload.size() - 4;
        m_arrived.notify_all();
    }
    // Waits until count bytes came after the last take, pumping the main thread meanwhile;
    // false on time-out.
    bool take(size_t count, const std::function<void()>& pump)
    {
        const auto until = std::chrono::steady_clock::now() + kTunnelPatience;
        std::unique_lock<std::mutex> guard(m_lock);
        while (m_count - m_taken < count) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            guard.unlock();
            pump();
            guard.lock();
            m_arrived.wait_for(guard, std::chrono::microseconds(200), [&] { return m_count - m_taken >= count; });
        }
        m_taken += count;
        return true;
    }
    // Forgets what came beyond the last take.
    void skipRest()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_taken = m_count;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    size_t m_count = 0;
    size_t m_taken = 0;
};

// The host, the master unit joined to it, and its client past the handshake in raw 32-bit
// pixels, made once for the program.
class TunnelRig {
public:
    TunnelRig()
    {
        m_host.offerFrameworkUpdates();
        m_host.offerHostValues();
        m_host.idleService();
        m_rig = std::make_unique<UnitSessionRig>(
            &m_host, m_factories, UnitSessionRig::MasterUnit {},
            [this](int, std::uint8_t portRole, const sim::VrcmItem& item) {
                m_bytes.add(portRole, item);
                m_leds.add(item);
            },
            [this] { pump(); });
        m_ready = m_rig->joined() && handshake();
    }
    ~TunnelRig()
    {
        m_rig.reset();
        pump();
    }

    bool ready() const { return m_ready; }
    void pump()
    {
        m_host.pump().idleCall();
        ExtensionTest::IdlePump::deliver();
        m_desktop->onIdle(int32(platform::monotonicMicroseconds() / 1000));
    }
    bool send(const sim::Bytes& bytes)
    {
        sim::Bytes payload { 2, 0, 1, 0 };
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        return m_rig->sendItem(0, kTunnelPortRole, sim::kControlItem, payload, true);
    }
    // A press of the sub-page key until its LED came, and its release; false when the LED
    // did not come.
    bool press(int key)
    {
        const int seen = m_leds.count(key);
        return m_rig->sendItem(0, sim::kControlPortRole, sim::kControlItem, switchPayload(key, true))
            && m_leds.await(key, seen, [this] { pump(); })
            && m_rig->sendItem(0, sim::kControlPortRole, sim::kControlItem, switchPayload(key, false));
    }
    // One whole raw frame asked for and received; false when it did not come.
    bool frame()
    {
        return send({ 3, 0, 0, 0, 0, 0, 3, 0x20, 1, 0xE0 }) && m_bytes.take(kFrameBytes, [this] { pump(); });
    }

private:
    bool handshake()
    {
        auto pumping = [this] { pump(); };
        if (!m_bytes.take(12, pumping) || !send({ 'R', 'F', 'B', ' ', '0', '0', '3', '.', '0', '0', '8', '\n' })
            || !m_bytes.take(2, pumping) || !send({ 1 }) || !m_bytes.take(4, pumping) || !send({ 1 })
            || !m_bytes.take(24, pumping))
            return false;
        // The desktop name, then 32-bit little-endian pixels 0x00RRGGBB in raw rectangles.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_bytes.skipRest();
        return send({ 0, 0, 0, 0, 32, 24, 0, 1, 0, 255, 0, 255, 0, 255, 16, 8, 0, 0, 0, 0 })
            && send({ 2, 0, 0, 1, 0, 0, 0, 0 }) && frame();
    }

    ExtensionTest::TestHost m_host;
    OPtr<UDesktop> m_desktop { adoptRef(new UDesktop) };
    const KIV_DeviceFactoryTable m_factories { KIV_DeviceFactory {}, JMU::JMU::deviceFactory(), KIV_DeviceFactory {},
        KIV_DeviceFactory {} };
    TunnelBytes m_bytes;
    LedArrivals m_leds;
    std::unique_ptr<UnitSessionRig> m_rig;
    bool m_ready = false;
};

TunnelRig& tunnelRig()
{
    static TunnelRig rig;
    return rig;
}

void rawFrameThroughTheTunnel(benchmark::State& state)
{
    TunnelRig& rig = tunnelRig();
    if (!rig.ready()) {
        state.SkipWithError("the master unit did not join, or its tunnel did not answer");
        return;
    }
    for (auto _ : state) {
        if (!rig.frame()) {
            state.SkipWithError("a frame did not come whole");
            return;
        }
    }
    state.SetBytesProcessed(int64(state.iterations()) * int64(kFrameBytes));
}
BENCHMARK(rawFrameThroughTheTunnel)->UseRealTime()->Unit(benchmark::kMillisecond);

void loopbackTcpSameBytes(benchmark::State& state)
{
    OPtr<NServer> listener = adoptRef(new NServer(0, platform::kProtocolTcp, NSocket::kLoopbackAddress));
    OPtr<NStream> writing = adoptRef(new NStream);
    if (!listener->listen(1) || !writing->open("127.0.0.1", listener->getPort(), platform::kProtocolTcp)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    OPtr<NStream> reading = adoptRef(listener->accept());
    const std::vector<uint8> frame(kFrameBytes, 0x5A);
    std::vector<uint8> buffer(65536);
    for (auto _ : state) {
        std::thread writer([&] { writing->writeRaw(frame.data(), int64(frame.size())); });
        size_t received = 0;
        while (received < frame.size()) {
            const int32 got = reading->getSocket()->receive(buffer.data(), int32(buffer.size()));
            if (got <= 0)
                break;
            received += size_t(got);
        }
        writer.join();
        benchmark::DoNotOptimize(received);
    }
    state.SetBytesProcessed(int64(state.iterations()) * int64(kFrameBytes));
}
BENCHMARK(loopbackTcpSameBytes)->UseRealTime()->Unit(benchmark::kMillisecond);

void reportQuantiles(benchmark::State& state, const std::vector<double>& seconds)
{
    if (seconds.empty())
        return;
    state.counters["p50 ms"] = seconds[seconds.size() / 2] * 1000;
    state.counters["p99 ms"] = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1000;
}

void switchInToLedOut(benchmark::State& state)
{
    TunnelRig& rig = tunnelRig();
    if (!rig.ready()) {
        state.SkipWithError("the master unit did not join, or its tunnel did not answer");
        return;
    }
    int press = 0;
    bool lost = false;
    const std::vector<double> seconds = sortedIterationSeconds(state, [&] { lost = !rig.press(press++ % 2) || lost; });
    if (lost)
        state.SkipWithError("a key's LED did not come");
    reportQuantiles(state, seconds);
}
BENCHMARK(switchInToLedOut)->Iterations(kPresses)->UseRealTime()->Unit(benchmark::kMicrosecond);

void loopbackSameFrames(benchmark::State& state)
{
    OPtr<NServer> listener = adoptRef(new NServer(0, platform::kProtocolTcp, NSocket::kLoopbackAddress));
    OPtr<NStream> unit = adoptRef(new NStream);
    if (!listener->listen(1) || !unit->open("127.0.0.1", listener->getPort(), platform::kProtocolTcp)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    OPtr<NStream> host = adoptRef(listener->accept());
    const sim::Bytes switchFrame = sim::vrcpPacket({ 0, { { sim::kControlItem, 1, switchPayload(0, true) } } });
    const sim::Bytes ledFrame = sim::vrcpPacket({ 0, { { sim::kControlItem, 1, { kLedClass, kLedKind, 0, 3, 255, 0, 0, 0 } } } });
    std::vector<uint8> buffer(4096);
    auto receive = [&buffer](NStream& stream, size_t count) {
        size_t received = 0;
        while (received < count) {
            const int32 got = stream.getSocket()->receive(buffer.data(), int32(std::min(buffer.size(), count - received)));
            if (got <= 0)
                return false;
            received += size_t(got);
        }
        return true;
    };
    bool lost = false;
    const std::vector<double> seconds = sortedIterationSeconds(state, [&] {
        unit->writeRaw(switchFrame.data(), int64(switchFrame.size()));
        lost = !receive(*host, switchFrame.size()) || lost;
        host->writeRaw(ledFrame.data(), int64(ledFrame.size()));
        lost = !receive(*unit, ledFrame.size()) || lost;
    });
    if (lost)
        state.SkipWithError("the loopback connection lost bytes");
    reportQuantiles(state, seconds);
}
BENCHMARK(loopbackSameFrames)->Iterations(kPresses)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
