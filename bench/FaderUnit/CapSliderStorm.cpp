// A cap-slider storm on three fader units: a second's worth of slider items per unit (100
// items of a finger sweeping up and down the slider; on all three units, or on the first
// alone: the argument) goes through each swiped unit's cap slider,
// whose bank steps scroll its console device on the simulated host; the console device
// then assigns all 16 strips to the slider again, and every step asks the channel displays
// to redraw or to settle ("UpdateOLEDMessage"), which the units' display controllers take:
// each strip's display sends its picture again. Beside it, one idle tick of the same host.
// The counters give the display requests of a storm, the bank steps (the console devices
// handing the strips new channels), the pictures that the steps themselves sent per strip
// and step (the re-sends; goal: 1), and all pictures per strip and step, the sliding
// windows that the requests of the items between steps send included, and the pictures
// per strip and step that repeat what the strip sent last (with one unit swiped, those of
// the two others, whose ports take every unit's requests).
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/decode/KIV_DecodeCapSlider.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/encode/KIV_Encoder.h"
#include "extension/faderunit/unit/JLU_CapSlider.h"
#include "extension/faderunit/unit/JLU_CapSliderCtrl.h"
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/base/StripSlotTarget.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/protocol/UnitFrames.h"
#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/consoles/HostConsoleDevice.h"
#include "host/mixer/consoles/HostConsoleDeviceService.h"
#include "host/mixer/channels/HostMixer.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

constexpr int kStrips = JLU::StripSlotTarget::kSlotCount;
// Where a data item's area id lies in a packet of one unit connection.
constexpr size_t kAreaIdOffset = UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength + 2;

// The communication core as far as the units' displays need it: every unit ready, the
// pictures counted per unit and strip, and those equal to the strip's previous one; then
// dropped.
class PictureCounter final : public UnitCommunicationDouble {
public:
    uint8 sendToUnitChunked(int32 unitId, uint16 portBit, const uint8* packet, int32 length, uint8, uint8) override
    {
        if (portBit != KIV_Encoder::kPortBitDisplay || length <= int32(kAreaIdOffset))
            return 1;
        const int strip = int(packet[kAreaIdOffset]) - JLU::StripSlotTarget::kFirstStripArea;
        if (unitId < 0 || unitId >= kUnits || strip < 0 || strip >= kStrips)
            return 1;
        ++pictures[size_t(unitId)][size_t(strip)];
        std::vector<uint8>& last = lastPicture[size_t(unitId)][size_t(strip)];
        if (std::equal(packet, packet + length, last.begin(), last.end()))
            ++repeated;
        else
            last.assign(packet, packet + length);
        return 1;
    }

    std::array<std::array<int64, kStrips>, kUnits> pictures {};
    int64 repeated = 0;

private:
    std::array<std::array<std::vector<uint8>, kStrips>, kUnits> lastPicture {};
};

// Counts a unit's bank steps: each time its console device hands the last strip its channel.
class BankStepCounter final : public FObject, public JLU::StripSlotTarget {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IChannelSlotTarget>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult setSlotChannel(int32 slot, TrackMixer::IMixerObject*, int32) override
    {
        if (slot == kSlotCount - 1)
            ++steps;
        return kResultOk;
    }
    tresult clearSlots() override { return kResultOk; }

    int64 steps = 0;
};

class QuietSliderUnit final : public KIV_Device {
public:
    QuietSliderUnit(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 unitId)
        : KIV_Device(hostContext, communication, unitId, 64 + unitId, 0x30)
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
    OPtr<BankStepCounter> bankSteps = adoptRef(new BankStepCounter);
    OPtr<JLU::JLU_OLEDCtrl> displays;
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
            unit.device = adoptRef(new QuietSliderUnit(host(), &m_pictures, unitIndex));
            unit.values->create(host());
            unit.map->unitIndex = unitIndex;
            const std::string name = "VORDA Sumdeck-" + std::to_string(unitIndex + 1);
            unit.consoleDevice = adoptRef(m_host.consoleDevices().getConsoleDevice(name.c_str(), nullptr, "JLU"));
            dynamic_cast<hostsim::HostConsoleDevice&>(*unit.consoleDevice).setScroll(kChannels / 2);
            // As the unit does: the displays are assigned before the cap slider.
            unit.displays = adoptRef(new JLU::JLU_OLEDCtrl(*unit.map));
            unit.displays->init(host(), unit.device.get(), *unit.values);
            unit.consoleDevice->addSlotTarget(unit.displays.get());
            unit.consoleDevice->addSlotTarget(unit.bankSteps.get());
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
            unit.consoleDevice->removeSlotTarget(unit.bankSteps.get());
            unit.consoleDevice->removeSlotTarget(unit.displays.get());
            unit.controller = nullptr;
            unit.displays = nullptr;
            unit.values->release();
        }
        FMessenger::instance()->removeFromGroup(
            JLU::SharedValues::getInstance().group(JLU::SharedValues::displayGroup), &m_displays);
        settle();
        JLU::SharedValues::destroyInstance();
        JLU::SharedState::destroyInstance();
    }

    // A second of items on every unit: the finger sweeps 30 units up and back, then lifts.
    // The items of one instant reach the three units in one idle pass, as items 10 ms apart
    // do, and the display requests they queue are delivered before the next.
    void storm(int swipedUnits)
    {
        for (int item = 0; item < kItemsPerSecond; ++item) {
            const int phase = item % 50;
            const double position = 8.0 + (phase < 25 ? phase : 50 - phase) * 1.2;
            for (int unitIndex = 0; unitIndex < swipedUnits; ++unitIndex)
                fingerAt(m_units[size_t(unitIndex)], item == kItemsPerSecond - 1 ? -1.0 : position, item * 10);
            settle();
        }
    }
    void idleTick() { m_host.pump(); }

    int64 displayRequests() const { return m_displays.requests; }
    int64 bankSteps() const
    {
        int64 steps = 0;
        for (const SliderUnit& unit : m_units)
            steps += unit.bankSteps->steps;
        return steps;
    }
    // The pictures that the strips of all units sent, and those sent while the items went in
    // (the console devices assigning the strips anew at a bank step).
    int64 pictures() const
    {
        int64 sum = 0;
        for (const auto& unit : m_pictures.pictures) {
            for (int64 count : unit)
                sum += count;
        }
        return sum;
    }
    int64 stepPictures() const { return m_stepPictures; }
    int64 repeatedPictures() const { return m_pictures.repeated; }

private:
    IHostServiceDirectory* host() { return static_cast<IHostServiceDirectory*>(&m_host.context()); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    void fingerAt(SliderUnit& unit, double position, int32 time)
    {
        const int64 before = pictures();
        finger(unit, position, time);
        m_stepPictures += pictures() - before;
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
    PictureCounter m_pictures;
    DisplayCounter m_displays;
    std::array<SliderUnit, kUnits> m_units;
    int64 m_stepPictures = 0;
};

void capSliderStorm(benchmark::State& state)
{
    SliderRig rig;
    const int64 requestsBefore = rig.displayRequests();
    const int64 stepsBefore = rig.bankSteps();
    const int64 picturesBefore = rig.pictures();
    const int64 stepPicturesBefore = rig.stepPictures();
    const int64 repeatedBefore = rig.repeatedPictures();
    const auto swipedUnits = int(state.range(0));
    for (auto _ : state)
        rig.storm(swipedUnits);
    const auto steps = double(rig.bankSteps() - stepsBefore);
    state.counters["display requests"]
        = benchmark::Counter(double(rig.displayRequests() - requestsBefore), benchmark::Counter::kAvgIterations);
    state.counters["bank steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    // Bank steps are counted per unit, so the strips of one step are the 16 of its unit.
    const double stripSteps = steps * kStrips;
    state.counters["display re-sends per strip per bank step"]
        = steps > 0 ? double(rig.stepPictures() - stepPicturesBefore) / stripSteps : 0.0;
    state.counters["display pictures per strip per bank step"]
        = steps > 0 ? double(rig.pictures() - picturesBefore) / stripSteps : 0.0;
    state.counters["repeated pictures per strip per bank step"]
        = steps > 0 ? double(rig.repeatedPictures() - repeatedBefore) / stripSteps : 0.0;
}
BENCHMARK(capSliderStorm)->Arg(kUnits)->Arg(1)->Unit(benchmark::kMillisecond);

void idleTickBesideSliders(benchmark::State& state)
{
    SliderRig rig;
    for (auto _ : state)
        rig.idleTick();
}
BENCHMARK(idleTickBesideSliders)->Unit(benchmark::kMillisecond);

} // namespace
