// Fader in to motor out on one to three fader units (16 to 48 strips; the argument) joined
// over ::1 to the unit session, the simulated units as their peers and the simulated host's
// main thread running its idle calls every 10 ms. 100 times a second each strip is touched, moved and released; the host
// sets the channel's volume inside the touch's edit and, at the release, moves the motor to
// the fader's value. The latency is the time from a position item sent by a unit until the
// motor position of that strip that follows it arrives: its p50 and p99 beside the loopback
// round trip of the same items answered by a device on the receive thread, plus one tick
// (the goal: a tick and 1 ms). The main thread's tick runs the host's idle calls and the
// module's idle pass, as the host's timers do every 10 ms; it has a core of its own, apart
// from the units (MainThreadCore). The main thread's processor time per iteration is the
// tick's own work (it sleeps the rest of the period); "tick p50" and "tick p99" are its wall
// times.
// The program's parameter --units (3) is the most units, up to UnitSessionRig::kMostUnits:
// fader_motor_bench --units=8 measures 16 to 128 strips. The extension serves three units, so
// the fourth and on join sessions of the rig's own, and their devices are the rig's
// (RigStripsDevice): the product's motor faders, touch sensors and channel displays of 16
// more strips each on mixer windows of their own, without the unit's buttons, knobs, colour
// bars and cap slider.
#include "BenchParameter.h"
#include "UnitSessionRig.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/encode/KIV_EncodeFader.h"
#include "extension/faderunit/unit/JLU.h"
#include "extension/faderunit/unit/JLU_Decoder.h"
#include "extension/faderunit/faders/JLU_FaderCtrl.h"
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"
#include "extension/faderunit/faders/JLU_TouchSensCtrl.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/module/DeskbridgeDevices.h"
#include "extension/module/ExtensionSetup.h"
#include "extension/net/KIV_Communication.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/KIV_Setup.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/objects/HostObject.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "platform/process/Process.h"
#include "platform/process/Thread.h"
#include "sim/common/ControlItems.h"
#include "sim/common/UnitWire.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IChannelSlotTarget.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IConsoleDeviceService.h"
#include "base/runtime/idle/IdlePass.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Quillmark;
using Clock = std::chrono::steady_clock;

namespace {

// The benchmarks run with 1 to this many fader units (16 strips each), by default the three
// that the extension joins at the most.
const BenchParameter motorUnits("units", 3, 1, UnitSessionRig::kMostUnits,
    "fader units of 16 strips in the largest run; past 3 the rig's own");
constexpr int kMotorStrips = sim::control::kStripCount;
constexpr auto kMotorTick = std::chrono::milliseconds(10);
constexpr double kMotorTickSeconds = 0.010;
// Items of a strip go 100 times a second.
constexpr auto kMovePeriod = std::chrono::milliseconds(10);
// The positions a strip takes, around unity: a different one at each period, the same
// again after kPositionSpan periods.
constexpr std::int32_t kFirstPosition = 700;
constexpr std::int32_t kPositionSpan = 200;
constexpr std::int32_t kPositionStride = 7;
// The positions of the measured ticks: a band that the ticks before never took, run through
// as before, so that each position is new when the leading strip reaches it. The band is
// wider than the value texts the displays keep (TextPictureCache holds 256, and 7 come in per
// period), so that a position met again after a round of the band is new again.
constexpr std::int32_t kFreshFirstPosition = 100;
constexpr std::int32_t kFreshPositionSpan = kFirstPosition - kFreshFirstPosition;
// The ticks before the measured ones: what joining sent settles, and every position has
// been shown once. The channel displays keep the value texts they draw, so their first
// showing of each costs more; the first sweep of the positions is the displays' start, not
// the tick's steady work.
constexpr int kSettleTicks = int(kPositionSpan * kMovePeriod / kMotorTick);
// A move lasts this many periods: touched at the first position, released after the last.
constexpr std::int32_t kMoveSteps = 10;
// What a unit reports is of class 0.
constexpr std::uint8_t kReportClass = 0;

// The fraction's quantile of the values; 0 without any.
double quantileOf(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + std::ptrdiff_t(fraction * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// For each strip the send time of the oldest position that no motor position followed yet;
// a motor position of the strip gives one latency and clears it.
class MotorLatencies {
public:
    explicit MotorLatencies(int units)
        : m_pending(size_t(units * kMotorStrips))
    {
    }
    void positionSent(int unit, int strip, Clock::time_point sent)
    {
        std::lock_guard guard(m_lock);
        std::optional<Clock::time_point>& pending = m_pending.at(size_t(unit * kMotorStrips + strip));
        if (!pending)
            pending = sent;
    }
    // A host item on the control connection, read as the unit reads it; only motor
    // positions count.
    void hostItem(int unit, std::uint8_t portRole, const sim::VrcmItem& item)
    {
        const Clock::time_point now = Clock::now();
        if (portRole != sim::kControlPortRole)
            return;
        const std::optional<sim::control::HostOutput> output = sim::control::parseOutput(item.payload);
        if (!output || output->kind != sim::control::HostOutput::Kind::FaderPosition)
            return;
        const int strip = sim::control::stripOfArea(output->area);
        if (strip < 0 || strip >= kMotorStrips)
            return;
        std::lock_guard guard(m_lock);
        std::optional<Clock::time_point>& pending = m_pending.at(size_t(unit * kMotorStrips + strip));
        if (!pending)
            return;
        m_seconds.push_back(std::chrono::duration<double>(now - *pending).count());
        pending.reset();
    }
    // Forgets the latencies so far; the positions pending stay.
    void restart()
    {
        std::lock_guard guard(m_lock);
        m_seconds.clear();
    }
    // The fraction's quantile of the latencies in seconds; 0 without any.
    double quantile(double fraction)
    {
        std::lock_guard guard(m_lock);
        return quantileOf(m_seconds, fraction);
    }
    size_t count()
    {
        std::lock_guard guard(m_lock);
        return m_seconds.size();
    }

private:
    std::mutex m_lock;
    std::vector<std::optional<Clock::time_point>> m_pending;
    std::vector<double> m_seconds;
};

// The simulated units stand for hardware of their own, and the host's main thread is one of
// many threads on a machine with cores to spare. On the few cores of a benchmark run, a unit
// thread woken by the main thread would wait for the main thread's core until its tick ends,
// which a real unit never does. So the main thread gets the first core of the process for
// itself: what is made while this exists runs on the others (threads inherit the binding of
// the thread that starts them), and the main thread moves to its core once the rig is made.
// With a single core nothing changes.
class MainThreadCore {
public:
    MainThreadCore()
        : m_all(platform::processAffinityMask().value_or(0))
        , m_main(m_all & ~(m_all - 1))
    {
        if (m_all != m_main)
            platform::setCurrentThreadAffinity(m_all & ~m_main);
    }
    ~MainThreadCore()
    {
        if (m_all != m_main)
            platform::setCurrentThreadAffinity(m_all);
    }
    MainThreadCore(const MainThreadCore&) = delete;
    MainThreadCore& operator=(const MainThreadCore&) = delete;

    // Called once every thread of the rig and the units runs.
    void takeCore()
    {
        if (m_all != m_main)
            platform::setCurrentThreadAffinity(m_main);
    }

private:
    std::uint64_t m_all;
    std::uint64_t m_main;
};

sim::Bytes controlInput(sim::control::InputKind kind, int strip, std::int32_t value)
{
    sim::control::UnitInput input;
    input.kind = kind;
    input.area = std::uint8_t(sim::control::kFirstStripArea + strip);
    input.value = value;
    return *sim::control::inputPayload(input);
}

// The units' thread: every period each strip sends a position; with touch, each move of
// kMoveSteps positions starts touched and ends released, so that the motor answers the
// move's last position, which is the one noted as sent (just before it goes). The positions
// repeat after kPositionSpan periods until takeFreshPositions, then run through the fresh
// band.
class StripMover {
public:
    StripMover(UnitSessionRig& rig, MotorLatencies& latencies, int units, bool touch)
        : m_thread([this, &rig, &latencies, units, touch] { run(rig, latencies, units, touch); })
    {
    }
    ~StripMover()
    {
        m_stop.store(true);
        m_thread.join();
    }

    void takeFreshPositions() { m_fresh.store(true); }

private:
    void run(UnitSessionRig& rig, MotorLatencies& latencies, int units, bool touch)
    {
        using sim::control::InputKind;
        const int allStrips = units * kMotorStrips;
        Clock::time_point period = Clock::now();
        std::int32_t freshStep = 0;
        for (std::int32_t step = 0; !m_stop.load(); ++step) {
            const bool fresh = m_fresh.load();
            for (int index = 0; index < allStrips; ++index) {
                // The strips take turns across the period, so that their items meet the host's
                // tick at every phase.
                std::this_thread::sleep_until(period + kMovePeriod * index / allStrips);
                const int unit = index / kMotorStrips;
                const int strip = index % kMotorStrips;
                const std::int32_t position = fresh
                    ? kFreshFirstPosition + (freshStep * kPositionStride + strip) % kFreshPositionSpan
                    : kFirstPosition + (step * kPositionStride + strip) % kPositionSpan;
                if (touch && step % kMoveSteps == 0)
                    rig.sendItem(unit, sim::kControlPortRole, sim::kControlItem, controlInput(InputKind::Touch, strip, 1));
                // A touched fader is answered at its release, after the move's last position.
                if (!touch || step % kMoveSteps == kMoveSteps - 1)
                    latencies.positionSent(unit, strip, Clock::now());
                rig.sendItem(
                    unit, sim::kControlPortRole, sim::kControlItem, controlInput(InputKind::Fader, strip, position));
                if (touch && step % kMoveSteps == kMoveSteps - 1)
                    rig.sendItem(unit, sim::kControlPortRole, sim::kControlItem, controlInput(InputKind::Touch, strip, 0));
            }
            period += kMovePeriod;
            freshStep += fresh ? 1 : 0;
        }
    }

    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_fresh { false };
    std::thread m_thread;
};

void reportLatencies(benchmark::State& state, MotorLatencies& latencies)
{
    state.counters["p50"] = latencies.quantile(0.5);
    state.counters["p99"] = latencies.quantile(0.99);
    state.counters["motor positions"] = double(latencies.count());
}

// A fader unit past the extension's three (unit index 3 and on, in a session of the rig's
// own), which the product never serves: the rig's device with the product's controllers that a fader move goes through, the
// motor faders, their touch sensors and the channel displays, on the host's mixer window of
// its unit index ("VORDA Sumdeck-4" and on), made as the fader unit makes its own.
class RigStripsDevice : public KIV_Device {
public:
    using KIV_Device::KIV_Device;
    ~RigStripsDevice() override
    {
        if (m_window) {
            for (TrackMixer::IChannelSlotTarget* target : slotTargets())
                m_window->removeSlotTarget(target);
        }
        setFaderController(nullptr);
        setTouchController(nullptr);
        m_faders = nullptr;
        m_touchSensors = nullptr;
        m_displays = nullptr;
        m_values.release();
    }

    int32 deviceKind() override { return kFaderUnit; }
    bool initialize() override
    {
        m_map.unitIndex = UnitSessionRig::unitOfKey(unitKey());
        m_values.create(hostContext());
        m_faders = adoptRef(new JLU::JLU_FaderCtrl(&m_values, &m_map));
        m_faders->init(hostContext(), this);
        setFaderController(m_faders.get());
        m_touchSensors = adoptRef(new JLU::JLU_TouchSensCtrl);
        m_touchSensors->init(hostContext(), &m_values, &m_map);
        setTouchController(m_touchSensors.get());
        m_displays = adoptRef(new JLU::JLU_OLEDCtrl(m_map));
        m_displays->init(hostContext(), this, m_values);
        const OPtr<TrackMixer::IConsoleDeviceService> windows
            = lookupHostService<TrackMixer::IConsoleDeviceService>(hostContext());
        char8 name[32];
        std::snprintf(name, sizeof(name), JLU::LinkedUnits::kConsoleDeviceFormat, m_map.unitIndex + 1);
        m_window = windows ? adoptRef(windows->getConsoleDevice(name, nullptr, JLU::LinkedUnits::kConsoleDeviceOwner)) : nullptr;
        if (!m_window)
            return false;
        for (TrackMixer::IChannelSlotTarget* target : slotTargets())
            m_window->addSlotTarget(target);
        markInitialized();
        return true;
    }
    // The unit's items decoded as the fader unit decodes them.
    bool onMessage(const uint8* item, int32 length, bool) override
    {
        std::vector<IPtr<KIV_Decode>> events;
        if (!JLU::JLU_Decoder(this).decode(item, length, events))
            return false;
        for (const IPtr<KIV_Decode>& event : events)
            event->dispatch();
        return true;
    }

private:
    std::vector<TrackMixer::IChannelSlotTarget*> slotTargets() const
    {
        return { m_faders.get(), m_touchSensors.get(), m_displays.get() };
    }

    JLU::UnitValues m_values;
    JLU::StripMap m_map;
    OPtr<JLU::JLU_FaderCtrl> m_faders;
    OPtr<JLU::JLU_TouchSensCtrl> m_touchSensors;
    OPtr<JLU::JLU_OLEDCtrl> m_displays;
    OPtr<TrackMixer::IConsoleDevice> m_window;
};

// The extension's devices, the fader units past its three the rig's.
OPtr<KIV_Device> makeMotorUnit(IHostServiceDirectory* host, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
{
    if (UnitSessionRig::unitOfKey(unitKey) < ExtensionSetup::kFaderUnitCount)
        return deskbridgeDeviceFactories()[KIV_Device::kFaderUnit].create(
            host, communication, deviceId, deviceRole, unitKey);
    return adoptRef<KIV_Device>(new RigStripsDevice(host, communication, deviceId, deviceRole, unitKey));
}

const KIV_DeviceFactoryTable& motorDeviceFactories()
{
    static const KIV_DeviceFactoryTable table = [] {
        KIV_DeviceFactoryTable made = deskbridgeDeviceFactories();
        made[KIV_Device::kFaderUnit].create = &makeMotorUnit;
        return made;
    }();
    return table;
}

// The simulated host with a channel for each strip of the units and the extension's setup
// model in its tree.
struct MotorHost {
    explicit MotorHost(int units)
        : units(units)
    {
        host.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        for (int index = 0; index < units * kMotorStrips; ++index)
            host.mixer().addChannel("Channel " + std::to_string(index + 1), "AudioChannel", 0x00336699);
    }
    // One tick of the main thread: the host's idle calls (the devices run their queued
    // events), then the module's idle pass (the deferred changes, what the sessions posted).
    void pump()
    {
        host.pump();
        modulePass.onIdle();
    }
    // Each unit's mixer window shows the 16 channels of its own place.
    bool placeWindows()
    {
        for (int unit = 0; unit < units; ++unit) {
            hostsim::HostConsoleDevice* window = host.consoleDevices().findDevice("VORDA Sumdeck-" + std::to_string(unit + 1));
            if (!window)
                return false;
            window->setScroll(unit * kMotorStrips);
        }
        host.runUntilQuiet();
        return true;
    }

    int units;
    hostsim::Host host;
    IdlePass modulePass { false };
    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
};

// The argument is the number of fader units.
void faderInToMotorOut(benchmark::State& state)
{
    const int units = int(state.range(0));
    MainThreadCore core;
    MotorHost motorHost(units);
    MotorLatencies latencies(units);
    std::vector<double> ticks;
    UnitSessionRig rig(
        &motorHost.host.context(), motorDeviceFactories(), units,
        [&latencies](int unit, std::uint8_t portRole, const sim::VrcmItem& item) {
            latencies.hostItem(unit, portRole, item);
        },
        [&motorHost] { motorHost.pump(); });
    if (!rig.joined() || !motorHost.placeWindows()) {
        state.SkipWithError("the fader units did not join or got no mixer windows");
        return;
    }
    {
        StripMover mover(rig, latencies, units, true);
        core.takeCore();
        // What joining and placing the windows sent, and the first sweep of the positions,
        // are not measured: meanwhile the main thread ticks as in the host, so that the moves
        // made then wait for no stalled tick.
        Clock::time_point next = Clock::now();
        for (int tick = 0; tick < kSettleTicks; ++tick) {
            next += kMotorTick;
            std::this_thread::sleep_until(next);
            motorHost.pump();
        }
        mover.takeFreshPositions();
        latencies.restart();
        for (auto _ : state) {
            next += kMotorTick;
            std::this_thread::sleep_until(next);
            const Clock::time_point begun = Clock::now();
            motorHost.pump();
            ticks.push_back(std::chrono::duration<double>(Clock::now() - begun).count());
        }
    }
    reportLatencies(state, latencies);
    // How long the main thread's ticks took.
    state.counters["tick p50"] = quantileOf(ticks, 0.5);
    state.counters["tick p99"] = quantileOf(ticks, 0.99);
}

// A fader unit whose device answers each position item at once, on the receive thread, with
// a motor position of the same strip.
class EchoDevice : public KIV_Device {
public:
    using KIV_Device::KIV_Device;

    int32 deviceKind() override { return kFaderUnit; }
    bool initialize() override
    {
        markInitialized();
        return true;
    }
    bool onMessage(const uint8* item, int32 length, bool) override
    {
        const int32 payload = UnitFrames::kItemHeaderLength;
        if (length < payload + 4 || item[payload] != kReportClass || item[payload + 1] != KIV_EncodeFader::kKind)
            return false;
        return KIV_EncodeFader(item[payload + 2], 0, 0).send(communication(), deviceId(), 0);
    }
};

OPtr<KIV_Device> makeEchoDevice(IHostServiceDirectory* host, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
{
    return adoptRef<KIV_Device>(new EchoDevice(host, communication, deviceId, deviceRole, unitKey));
}

// The argument is the number of fader units.
void loopbackRoundTripPlusTick(benchmark::State& state)
{
    const int units = int(state.range(0));
    // The fader unit's roles and ports, making the echo device and nothing else.
    static const KIV_DeviceFactoryTable echoFactories = [] {
        const KIV_DeviceFactory row = JLU::JLU::deviceFactory();
        KIV_DeviceFactory fader { &makeEchoDevice };
        fader.roles = row.roles;
        fader.unitKinds = row.unitKinds;
        fader.remotePortBits = row.remotePortBits;
        fader.monitorPortBits = row.monitorPortBits;
        return KIV_DeviceFactoryTable { fader, KIV_DeviceFactory {}, KIV_DeviceFactory {}, KIV_DeviceFactory {} };
    }();
    MainThreadCore core;
    MotorLatencies latencies(units);
    UnitSessionRig rig(
        nullptr, echoFactories, units,
        [&latencies](int unit, std::uint8_t portRole, const sim::VrcmItem& item) {
            latencies.hostItem(unit, portRole, item);
        },
        [] { FMessenger::instance()->dispatchMessages(); });
    if (!rig.joined()) {
        state.SkipWithError("the fader units did not join");
        return;
    }
    {
        StripMover mover(rig, latencies, units, false);
        core.takeCore();
        for (auto _ : state)
            std::this_thread::sleep_for(kMotorTick);
    }
    reportLatencies(state, latencies);
    state.counters["p99 plus a tick"] = latencies.quantile(0.99) + kMotorTickSeconds;
}
const BenchParameter::Registration motorRegistration([] {
    for (auto* benchmark : { benchmark::RegisterBenchmark("faderInToMotorOut", faderInToMotorOut),
             benchmark::RegisterBenchmark("loopbackRoundTripPlusTick", loopbackRoundTripPlusTick) })
        benchmark->DenseRange(1, int(motorUnits.value()))->Iterations(300)->Unit(benchmark::kMillisecond);
});

} // namespace
