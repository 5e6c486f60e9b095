// The channel displays of three linked fader units (48 strips) as a bank change leaves them:
// every picture rendered, every display's scroll strip rebuilt, cut, made 1-bit and handed
// to the wire encoder (the goal: under 1 ms for all 48). The reference converts 48 ready
// pictures only.
#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_SmallDisplay.h"
#include "extension/faderunit/ChOLEDBitmapFactory.h"
#include "extension/faderunit/JLU_OLEDCtrl.h"
#include "extension/faderunit/SharedState.h"
#include "extension/faderunit/SharedValues.h"
#include "extension/faderunit/StripMap.h"
#include "extension/faderunit/UnitValues.h"
#include "extension/faderunit/tests/DisplayTestHost.h"
#include "extension/settings/IKIV_OLEDDispMode.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

using namespace Quillmark;

namespace {

constexpr int kPictureUnits = 3;
constexpr int kPictureStrips = 16;

// A fader unit without a session: its displays convert and encode, and nothing is queued.
class PictureDevice : public KIV_Device {
public:
    explicit PictureDevice(int unit)
        : KIV_Device(nullptr, nullptr, 1 + unit, 64 + unit, 0x30)
    {
    }
    int32 deviceKind() override { return kFaderUnit; }
};

// Three units with their display controllers, every strip holding a named channel.
struct PictureUnits {
    PictureUnits()
    {
        JLU::SharedValues::getInstance().create(host.get());
        getOLEDDispModeSetup(host.get())->setValue(3);
        for (int unit = 0; unit < kPictureUnits; ++unit) {
            values[size_t(unit)].create(host.get());
            maps[size_t(unit)].unitIndex = unit;
            devices[size_t(unit)] = adoptRef(new PictureDevice(unit));
            controllers[size_t(unit)] = adoptRef(new JLU::JLU_OLEDCtrl(maps[size_t(unit)]));
            controllers[size_t(unit)]->init(host.get(), devices[size_t(unit)].get(), values[size_t(unit)]);
            for (int strip = 0; strip < kPictureStrips; ++strip) {
                const std::string name = "Channel " + std::to_string(unit * kPictureStrips + strip + 1);
                DisplayTestHost::MixerObject* channel = host->addChannel(name.c_str(), "AudioChannel");
                channel->value("allMeter")->setFloatValue(float(strip) / kPictureStrips, false);
                controllers[size_t(unit)]->setSlotChannel(strip, channel, 0);
            }
        }
    }
    ~PictureUnits()
    {
        for (auto& controller : controllers)
            controller = nullptr;
        for (auto& unit : values)
            unit.release();
        JLU::SharedValues::destroyInstance();
        JLU::SharedState::destroyInstance();
    }

    OPtr<DisplayTestHost::Host> host = adoptRef(new DisplayTestHost::Host);
    std::array<JLU::UnitValues, kPictureUnits> values;
    std::array<JLU::StripMap, kPictureUnits> maps;
    std::array<OPtr<PictureDevice>, kPictureUnits> devices;
    std::array<OPtr<JLU::JLU_OLEDCtrl>, kPictureUnits> controllers;
};

void picturesRenderedAndSent(benchmark::State& state)
{
    PictureUnits units;
    for (auto _ : state) {
        for (const auto& controller : units.controllers) {
            for (int32 area = JLU::JLU_OLEDCtrl::kFirstArea; area < JLU::JLU_OLEDCtrl::kFirstArea + kPictureStrips;
                 ++area)
                controller->factory(area)->renderPicture();
            controller->refresh();
        }
    }
    state.counters["pictures"] = kPictureUnits * kPictureStrips;
}
BENCHMARK(picturesRenderedAndSent)->Unit(benchmark::kMicrosecond);

void readyPicturesConverted(benchmark::State& state)
{
    PictureUnits units;
    KIV_SmallDisplay display;
    for (auto _ : state) {
        for (JLU::StripMap& map : units.maps) {
            for (int strip = 0; strip < kPictureStrips; ++strip)
                convertToMonoBitmap(display, *map.pictures[size_t(strip)]);
        }
        benchmark::DoNotOptimize(display.file);
    }
}
BENCHMARK(readyPicturesConverted)->Unit(benchmark::kMicrosecond);

} // namespace
