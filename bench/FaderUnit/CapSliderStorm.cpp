// A cap-slider storm on three fader units: a second's worth of slider items per unit (100
// items of a finger sweeping up and down the slider) goes through each unit's cap slider,
// whose bank steps scroll its console device on the simulated host; the console device
// then assigns all 16 strips to the slider again, and every step asks the channel displays
// to redraw or to settle ("UpdateOLEDMessage"). Beside it, one idle tick of the same host.
// The counter gives the display requests of a storm.
#include "extension/device/KIV_Device.h"
#include "extension/device/decode/KIV_DecodeCapSlider.h"
#include "extension/faderunit/JLU_CapSlider.h"
#include "extension/faderunit/JLU_CapSliderCtrl.h"
#include "extension/faderunit/SharedState.h"
#include "extension/faderunit/SharedValues.h"
#include "extension/faderunit/StripMap.h"
#include "extension/faderunit/UnitValues.h"
#include "host/Host.h"
#include "host/HostContext.h"
#include "host/mixer/HostConsoleDevice.h"
#include "host/mixer/HostConsoleDeviceService.h"
#include "host/mixer/HostMixer.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int kUnits = 3;
constexpr int kChannels = 400;
constexpr int kItemsPerSecond = 100;
constexpr int kPads = 48;

class QuietSliderUnit final : public KIV_Device {
public:
    QuietSliderUnit(IHostServiceDirectory* hostContext, int32 unitId)
        : KIV_Device(hostContext, nullptr, unitId, 64 + unitId, 0x30)
    {
    }

    int32 deviceKind() override { return kFaderUnit; }
};

// Counts the display requests.
class DisplayCounter final : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        if (message.isMessage("UpdateOLEDMessage"))
            ++requests;
        return 1;
    }
    int64 requests = 0;
};

struct SliderUnit {
    OPtr<QuietSliderUnit> device;
    std::unique_ptr<JLU::UnitValues> values = std::make_unique<JLU::UnitValues>();
    std::unique_ptr<JLU::StripMap> map = std::make_unique<JLU::StripMap>();
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    OPtr<JLU::JLU_CapSliderCtrl> controller;
};

class SliderRig {
public:
    SliderRig()
    {
        JLU::SharedValues::getInstance().create(host());
        FMessenger::instance()->addToGroup(
            JLU::SharedValues::getInstance().group(JLU::SharedValues::displayGroup), &m_displays);
        for (int index = 0; index < kChannels; ++index)
            m_host.mixer().addChannel("Ch " + std::to_string(index), hostsim::HostMixer::kAudioChannel, 0);
        for (int unitIndex = 0; unitIndex < kUnits; ++unitIndex) {
            SliderUnit& unit = m_units[size_t(unitIndex)];
            unit.device = adoptRef(new QuietSliderUnit(host(), unitIndex));
            unit.values->create(host());
            unit.map->unitIndex = unitIndex;
            const std::string name = "VORDA Sumdeck-" + std::to_string(unitIndex + 1);
            unit.consoleDevice = adoptRef(m_host.consoleDevices().getConsoleDevice(name.c_str(), nullptr, "JLU"));
            dynamic_cast<hostsim::HostConsoleDevice&>(*unit.consoleDevice).setScroll(kChannels / 2);
            unit.controller = adoptRef(new JLU::JLU_CapSliderCtrl(host(), unit.consoleDevice.get()));
            unit.controller->build(unit.device.get(), unit.values.get(), unit.map.get());
            unit.consoleDevice->addSlotTarget(unit.controller.get());
        }
        settle();
    }
    ~SliderRig()
    {
        for (SliderUnit& unit : m_units) {
            unit.consoleDevice->removeSlotTarget(unit.controller.get());
            unit.controller = nullptr;
            unit.values->release();
        }
        FMessenger::instance()->removeFromGroup(
            JLU::SharedValues::getInstance().group(JLU::SharedValues::displayGroup), &m_displays);
        settle();
        JLU::SharedValues::destroyInstance();
        JLU::SharedState::destroyInstance();
    }

    // A second of items on every unit: the finger sweeps 30 units up and back, then lifts.
    void storm()
    {
        for (int item = 0; item < kItemsPerSecond; ++item) {
            const int phase = item % 50;
            const double position = 8.0 + (phase < 25 ? phase : 50 - phase) * 1.2;
            for (SliderUnit& unit : m_units)
                finger(unit, item == kItemsPerSecond - 1 ? -1.0 : position, item * 10);
        }
        settle();
    }
    void idleTick() { m_host.pump(); }

    int64 displayRequests() const { return m_displays.requests; }

private:
    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&m_host.context()); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    static void finger(SliderUnit& unit, double position, int32 time)
    {
        std::vector<uint8> payload(7 + kPads, 0);
        payload[4] = kPads;
        payload[5] = uint8(time >> 8);
        payload[6] = uint8(time);
        if (position >= 0) {
            const int pad = int(position);
            const int upper = int(std::lround((position - pad) * 200));
            payload[size_t(7 + pad)] = uint8(200 - upper);
            payload[size_t(7 + pad + 1)] = uint8(upper);
        }
        KIV_DecodeCapSlider event(nullptr, 9, 0, payload.data(), int32(payload.size()), 0);
        JLU::JLU_CapSlider* slider = unit.controller->slider();
        slider->updateMotion(&event);
        slider->input(0, 0);
    }

    hostsim::Host m_host;
    DisplayCounter m_displays;
    std::array<SliderUnit, kUnits> m_units;
};

void capSliderStorm(benchmark::State& state)
{
    SliderRig rig;
    const int64 requestsBefore = rig.displayRequests();
    for (auto _ : state)
        rig.storm();
    state.counters["display requests"]
        = benchmark::Counter(double(rig.displayRequests() - requestsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(capSliderStorm)->Unit(benchmark::kMillisecond);

void idleTickBesideSliders(benchmark::State& state)
{
    SliderRig rig;
    for (auto _ : state)
        rig.idleTick();
}
BENCHMARK(idleTickBesideSliders)->Unit(benchmark::kMillisecond);

} // namespace
