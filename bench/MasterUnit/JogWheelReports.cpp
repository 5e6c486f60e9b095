// The master unit's jog wheel under a steady turn: a thread hands the unit 1,000 jog-wheel
// reports a second for kTurnSeconds, as its receive thread would, while the main loop runs the
// device's idle pass, the host's idle calls and the framework's deferred changes every
// millisecond. jogWheelTurn reports the host's writes of its "wheel" a second and the main
// loop's time per report; jogWheelBlocked runs the same reports into the wheel while the
// unit's "wheelBlocked" is set, so that its handler drops each at once, in the same run.
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/wheel/JMU_WheelCtrl.h"
#include "extension/masterunit/framebuffer/RFBServer.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int kReportsPerSecond = 1000;
constexpr int kTurnSeconds = 10;
constexpr int kStepCounts = 3;
constexpr int32 kPositionRange = 1024;
constexpr uint16 kFirstPort = 62100;

// A jog-wheel item of the master unit (area 13, element 0) at position.
std::vector<uint8> jogItem(int32 position)
{
    std::vector<uint8> item(UnitFrames::kItemHeaderLength, 0);
    item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    item.insert(item.end(), { 0, 2, 13, 0, uint8(position >> 8), uint8(position & 0xFF) });
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
    return item;
}

// Counts the changes of the value it watches.
class WriteCounter final : public CmObject {
public:
    explicit WriteCounter(IValue* watched)
        : m_watched(watched)
    {
    }
    void update(FUnknown* changed, int32) override
    {
        if (identityOf(changed) == identityOf(m_watched))
            ++writes;
    }
    int64 writes { 0 };

private:
    IValue* m_watched;
};

// The started master unit on the extension's test host.
class WheelRig {
public:
    WheelRig()
    {
        m_host.offerFrameworkUpdates();
        m_host.offerHostValues();
        m_host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        m_host.transport();
        m_host.commandTable();
        m_host.modalMode();
        m_host.idleService();
        JMU::RFBServer::setPortCounter(kFirstPort);
        m_unit = adoptRef(new JMU::JMU(&m_host, &m_core, 5, 32, 0x10));
        m_ready = m_unit->initialize();
    }
    ~WheelRig()
    {
        m_unit = nullptr;
        FMessenger::instance()->dispatchMessages();
    }

    bool ready() const { return m_ready; }
    JMU::JMU& unit() { return *m_unit; }
    ExtensionTest::TestHost& host() { return m_host; }
    // One pass of the main loop.
    void pump()
    {
        m_unit->onIdle();
        m_host.pump().idleCall();
        ExtensionTest::IdlePump::deliver();
    }

private:
    ExtensionTest::SettingsFile m_settings;
    ExtensionTest::TestHost m_host;
    UnitCommunicationDouble m_core;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
    OPtr<JMU::JMU> m_unit;
    bool m_ready = false;
};

// The turn: reports from a thread at kReportsPerSecond, the main loop every millisecond.
// Answers the main loop's seconds.
double turn(WheelRig& rig)
{
    std::atomic<bool> done { false };
    std::thread unit([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int report = 0; report < kReportsPerSecond * kTurnSeconds; ++report) {
            const std::vector<uint8> item = jogItem((report * kStepCounts) % kPositionRange);
            rig.unit().onMessage(item.data(), int32(item.size()), false);
            std::this_thread::sleep_until(start + std::chrono::microseconds(int64(report + 1) * 1000000 / kReportsPerSecond));
        }
        done = true;
    });
    double mainLoop = 0;
    while (!done.load()) {
        const auto start = std::chrono::steady_clock::now();
        rig.pump();
        mainLoop += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    unit.join();
    rig.pump();
    return mainLoop;
}

void report(benchmark::State& state, double mainLoop, int64 writes)
{
    const double reports = double(kReportsPerSecond) * kTurnSeconds * double(state.iterations());
    state.counters["host writes/s"] = double(writes) / (kTurnSeconds * double(state.iterations()));
    state.counters["main loop us/report"] = mainLoop / reports * 1e6;
}

void jogWheelTurn(benchmark::State& state)
{
    WheelRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the master unit did not start");
        return;
    }
    IValue* wheel = rig.unit().sharedValues().value(JMU::JMU_SharedValues::kWheel);
    const OPtr<WriteCounter> counter = adoptRef(new WriteCounter(wheel));
    const OPtr<IUpdateHandler> updates = lookupHostService<IUpdateHandler>(&rig.host());
    updates->addDependent(wheel, counter.get());
    double mainLoop = 0;
    for (auto _ : state)
        mainLoop += turn(rig);
    updates->removeDependent(wheel, counter.get());
    report(state, mainLoop, counter->writes);
}
BENCHMARK(jogWheelTurn)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void jogWheelBlocked(benchmark::State& state)
{
    WheelRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the master unit did not start");
        return;
    }
    rig.unit().sharedValues().value(JMU::JMU_SharedValues::kWheelBlocked)->setValueNotify(1, false);
    double mainLoop = 0;
    for (auto _ : state)
        mainLoop += turn(rig);
    report(state, mainLoop, 0);
}
BENCHMARK(jogWheelBlocked)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
