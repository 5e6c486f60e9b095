// A knob-function change on three fader units: every unit's function value moves between
// sends and foldbacks, and each of the 48 strips' two knobs binds again (its console knob
// darkened and shown anew, its LED sent, its target watched) when the host's update handler
// tells them. Beside it, one idle tick of the same simulated host with the 96 knobs
// attached (its idle handlers and run loop). Goal: the rebind well inside one 10 ms tick.
#include "extension/device/KIV_Device.h"
#include "extension/faderunit/knobs/MultiFunctionKnob.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int kUnits = 3;
constexpr int kStrips = 16;
constexpr int kSends = 2;
constexpr int kFoldbacks = 4;

// A unit device without a connection: what the knobs send goes nowhere.
class QuietUnit final : public KIV_Device {
public:
    QuietUnit(IHostServiceDirectory* hostContext, int32 unitId)
        : KIV_Device(hostContext, nullptr, unitId, 64 + unitId, 0x30)
    {
    }

    int32 deviceKind() override { return kFaderUnit; }
};

// One fader unit: its values, its strip map and state, its console device and its 32 knobs, each
// strip on its own channel of the host's mixer.
struct Unit {
    OPtr<QuietUnit> device;
    std::unique_ptr<JLU::UnitValues> values = std::make_unique<JLU::UnitValues>();
    std::unique_ptr<JLU::StripMap> map = std::make_unique<JLU::StripMap>();
    std::unique_ptr<JLU::UnitState> state = std::make_unique<JLU::UnitState>();
    OPtr<TrackMixer::IConsoleDevice> consoleDevice;
    std::vector<OPtr<JLU::MultiFunctionKnob>> knobs;
};

// The simulated host with 48 channels, each with its sends and foldbacks, and three units.
class KnobRig {
public:
    KnobRig()
    {
        JLU::SharedValues::getInstance().create(host());
        for (int unitIndex = 0; unitIndex < kUnits; ++unitIndex) {
            Unit& unit = m_units[size_t(unitIndex)];
            unit.device = adoptRef(new QuietUnit(host(), unitIndex));
            unit.values->create(host());
            unit.map->unitIndex = unitIndex;
            unit.state->unitIndex = unitIndex;
            const std::string name = "VORDA Sumdeck-" + std::to_string(unitIndex + 1);
            unit.consoleDevice = adoptRef(m_host.consoleDevices().getConsoleDevice(name.c_str(), nullptr, "JLU"));
            for (int strip = 0; strip < kStrips; ++strip) {
                hostsim::HostMixerObject& channel = addChannel(unitIndex * kStrips + strip);
                for (uint8 row : { uint8(0), uint8(1) }) {
                    const uint8 element = row == 0 ? JLU::MultiFunctionKnob::kRow0Element
                                                   : JLU::MultiFunctionKnob::kRow1Element;
                    OPtr<JLU::MultiFunctionKnob> knob = adoptRef(new JLU::MultiFunctionKnob(host(),
                        unit.device.get(), element, strip, uint8(strip + 10), unit.values.get(),
                        unit.consoleDevice.get(), unit.map.get(), unit.state.get(), row));
                    knob->attach();
                    knob->setStripChannel(&channel);
                    unit.knobs.push_back(std::move(knob));
                }
            }
        }
        settle();
    }
    ~KnobRig()
    {
        for (Unit& unit : m_units) {
            for (OPtr<JLU::MultiFunctionKnob>& knob : unit.knobs) {
                knob->unbind();
                knob = nullptr;
            }
            unit.values->release();
        }
        settle();
        JLU::SharedValues::destroyInstance();
    }

    // Every unit's knob function becomes function, and the knobs bind again.
    void setFunction(int32 function)
    {
        for (Unit& unit : m_units)
            unit.values->value(JLU::UnitValues::paneSection2)->setValueNotify(function, true);
        settle();
    }
    // One idle tick of the host: its run loop and its idle handlers.
    void idleTick() { m_host.pump(); }

private:
    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&m_host.context()); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    hostsim::HostMixerObject& addChannel(int index)
    {
        hostsim::HostMixerObject& channel = m_host.mixer().addChannel("Ch " + std::to_string(index), "AudioChannel", 0);
        hostsim::HostMixerObject& sends = channel.addObject("Sends");
        for (int send = 0; send < kSends; ++send) {
            hostsim::HostMixerObject& entry = sends.addObject("Send");
            entry.addValue("volume", adoptRef(new UIntValue(0, 127)));
            entry.addValue("outputBus", adoptRef(new UIntValue(0, 8)));
        }
        hostsim::HostMixerObject& foldbacks = channel.addObject("Foldbacks");
        for (int foldback = 0; foldback < kFoldbacks; ++foldback) {
            hostsim::HostMixerObject& entry = foldbacks.addObject("Foldback");
            entry.addValue("volume", adoptRef(new UIntValue(0, 127)));
            entry.addObject("Panner").addValue("panX", adoptRef(new UIntValue(0, 100)));
        }
        return channel;
    }

    hostsim::Host m_host;
    std::array<Unit, kUnits> m_units;
};

void knobFunctionRebind(benchmark::State& state)
{
    KnobRig rig;
    bool sends = false;
    for (auto _ : state) {
        sends = !sends;
        rig.setFunction(sends ? JLU::UnitValues::kSendsSection : JLU::UnitValues::kStudioSendsSection);
    }
    state.counters["knobs"] = double(kUnits * kStrips * 2);
}
BENCHMARK(knobFunctionRebind)->Unit(benchmark::kMillisecond);

void idleTickWithKnobs(benchmark::State& state)
{
    KnobRig rig;
    rig.setFunction(JLU::UnitValues::kSendsSection);
    for (auto _ : state)
        rig.idleTick();
}
BENCHMARK(idleTickWithKnobs)->Unit(benchmark::kMillisecond);

} // namespace
