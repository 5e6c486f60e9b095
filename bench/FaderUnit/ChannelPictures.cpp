// The channel displays of one to three linked fader units (16 to 48 strips; the argument)
// joined over ::1 to the unit session, the simulated units as their peers. The program's
// parameter --units (3) is the most units, up to UnitSessionRig::kMostUnits: past the
// extension's three the rig joins the others to sessions of its own, and the units' devices
// here are the benchmark's (the product's display controller each) for every unit alike;
// e.g. channel_pictures_bench --units=8 --benchmark_filter=picturesRenderedAndSent.
// picturesRenderedAndSent: every picture rendered as its strip stands (one that would show
// what it shows keeps its pixels), every display's scroll strip rebuilt, cut, made 1-bit,
// encoded and sent, until the units received them all. picturesAfterBankChange: the same
// after a bank change, every strip given the channel of its place in the other bank of two,
// so that every picture is drawn anew with new texts. The reference converts the same number
// of ready pictures only. meterStorm: the meters of all strips of the most units (48) redrawn
// and sent 20 times, a second of pictures at 20 a second; its counters are the wire bytes of
// that second beside what a 100 Mbit/s link carries.
#include "BenchParameter.h"
#include "UnitSessionRig.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/controls/KIV_SmallDisplay.h"
#include "extension/faderunit/displays/ChOLEDBitmapFactory.h"
#include "extension/faderunit/unit/JLU.h"
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/faderunit/tests/ChannelDisplayHost.h"
#include "extension/net/SentItemHistory.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/SetupAccessors.h"
#include "sim/common/ControlItems.h"
#include "sim/common/UnitWire.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/graphics/UBitmap.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// The benchmarks run with 1 to this many fader units (the argument), by default the three that
// the extension joins at the most.
const BenchParameter pictureUnits("units", 3, 1, UnitSessionRig::kMostUnits,
    "fader units of 16 strips in the largest run; the meter storm runs with as many");
constexpr int kPictureStrips = 16;
constexpr int kStormPicturesPerSecond = 20;
constexpr double kLinkBytesPerSecond = 100e6 / 8;
// The units' display pictures come on their second connection.
constexpr std::uint8_t kPicturePortRole = 2;
// Banks sent between two acknowledgements of the units: a quarter of what a connection
// keeps unacknowledged.
constexpr int64 kBanksPerAcknowledgement = SentItemHistory::kMaxRecords / kPictureStrips / 4;

// What the units received on their picture connections: items and wire bytes (each picture
// is a packet of its own: packet and item headers, then the payload).
struct PictureArrivals {
    std::atomic<int64> pictures { 0 };
    std::atomic<int64> wireBytes { 0 };

    void add(std::uint8_t portRole, const sim::VrcmItem& item)
    {
        if (portRole != kPicturePortRole || item.payload.size() < sim::control::kPictureBytes)
            return;
        wireBytes += int64(UnitFrames::kPacketHeaderLength + UnitFrames::kItemHeaderLength + item.payload.size());
        pictures.fetch_add(1);
        pictures.notify_all();
    }
    // Waits until the count reached target.
    void awaitPictures(int64 target)
    {
        for (int64 seen = pictures.load(); seen < target; seen = pictures.load())
            pictures.wait(seen);
    }
};

// A fader unit that the registry makes when it joins, with its display controller only:
// every strip shows the channel of its place in the host's mixer.
class PictureDevice : public KIV_Device {
public:
    PictureDevice(IHostServiceDirectory* host, IUnitCommunication* communication, int32 deviceId, int32 deviceRole,
        uint64 unitKey)
        : KIV_Device(host, communication, deviceId, deviceRole, unitKey)
    {
    }
    ~PictureDevice() override
    {
        controller = nullptr;
        values.release();
        std::erase(madeDevices(), this);
    }
    int32 deviceKind() override { return kFaderUnit; }
    bool initialize() override
    {
        map.unitIndex = UnitSessionRig::unitOfKey(unitKey());
        values.create(hostContext());
        controller = adoptRef(new JLU::JLU_OLEDCtrl(map));
        controller->init(hostContext(), this, values);
        auto* host = static_cast<ChannelDisplayHost*>(hostContext());
        for (int strip = 0; strip < kPictureStrips; ++strip)
            controller->setSlotChannel(strip, host->mixer().getChild(int32(map.unitIndex * kPictureStrips + strip)), 0);
        markInitialized();
        madeDevices().push_back(this);
        return true;
    }

    // The devices made and initialized so far, in that order; a device leaves as it goes.
    static std::vector<PictureDevice*>& madeDevices()
    {
        static std::vector<PictureDevice*> devices;
        return devices;
    }

    JLU::UnitValues values;
    JLU::StripMap map;
    OPtr<JLU::JLU_OLEDCtrl> controller;
};

OPtr<KIV_Device> makePictureDevice(IHostServiceDirectory* host, IUnitCommunication* communication, int32 deviceId,
    int32 deviceRole, uint64 unitKey)
{
    return adoptRef<KIV_Device>(new PictureDevice(host, communication, deviceId, deviceRole, unitKey));
}

const KIV_DeviceFactoryTable& pictureDeviceFactories()
{
    // The fader unit's row, with its roles and ports, making the picture device: the registry
    // makes the fader units' shared records, which the channel displays use.
    static const KIV_DeviceFactoryTable table = [] {
        KIV_DeviceFactory fader = JLU::JLU::deviceFactory();
        fader.create = &makePictureDevice;
        fader.deviceInterface = nullptr;
        fader.assignHeadAmpChannels = nullptr;
        fader.createSetupWindow = nullptr;
        return KIV_DeviceFactoryTable { fader, KIV_DeviceFactory {}, KIV_DeviceFactory {}, KIV_DeviceFactory {} };
    }();
    return table;
}

void pumpPictureMessages()
{
    FMessenger::instance()->dispatchMessages();
}

// The host with two banks of 16 named channels a unit, their meters at different levels, and the units
// joined; the pictures of joining are received before a benchmark starts.
struct PictureUnits {
    explicit PictureUnits(int units)
        : units(units)
        , picturesPerBank(units * kPictureStrips)
    {
        getOLEDDispModeSetup(host.get())->setValue(3);
        for (int index = 0; index < kBanks * picturesPerBank; ++index) {
            const std::string name = "Channel " + std::to_string(index + 1);
            ExtensionTest::MixerObject* channel = host->addChannel(name.c_str(), "AudioChannel");
            channel->value("allMeter")->setFloatValue(float(index % kPictureStrips) / kPictureStrips, false);
        }
        rig = std::make_unique<UnitSessionRig>(
            host.get(), pictureDeviceFactories(), units,
            [this](int, std::uint8_t portRole, const sim::VrcmItem& item) { arrivals.add(portRole, item); },
            &pumpPictureMessages);
        if (joined())
            arrivals.awaitPictures(picturesPerBank);
    }
    bool joined() const
    {
        return rig->joined() && PictureDevice::madeDevices().size() == size_t(units);
    }
    // Each unit acknowledges the pictures it received, as its keep-alive does every two
    // seconds: the session keeps the items of a connection until they are acknowledged and
    // closes a connection past SentItemHistory::kMaxRecords of them.
    void acknowledge()
    {
        for (int unit = 0; unit < units; ++unit)
            rig->sendItem(unit, kPicturePortRole, sim::kKeepAliveItem, {});
    }
    // Every strip given the channel of its place in the other bank, and each unit's displays
    // sent, as a bank change does.
    void changeBank()
    {
        bank = (bank + 1) % kBanks;
        ExtensionTest::MixerObject& channels = host->mixer();
        for (PictureDevice* device : PictureDevice::madeDevices()) {
            const int32 first = int32(bank * picturesPerBank + device->map.unitIndex * kPictureStrips);
            for (int32 strip = 0; strip < kPictureStrips; ++strip)
                device->controller->setSlotChannel(strip, channels.getChild(first + strip), 0);
        }
    }
    // Every strip's picture rendered, and each unit's displays sent.
    static void renderAndSendBank()
    {
        for (PictureDevice* device : PictureDevice::madeDevices()) {
            for (int32 area = JLU::JLU_OLEDCtrl::kFirstStripArea; area < JLU::JLU_OLEDCtrl::kFirstStripArea + kPictureStrips;
                 ++area)
                device->controller->factory(area)->renderPicture();
            device->controller->refresh();
        }
    }

    // The host's channels, as many banks of the units' strips.
    static constexpr int kBanks = 2;

    const int units;
    const int picturesPerBank;
    int bank { 0 };
    OPtr<ChannelDisplayHost> host = adoptRef(new ChannelDisplayHost);
    PictureArrivals arrivals;
    std::unique_ptr<UnitSessionRig> rig;
};

// Times sending each unit's pictures of a bank, made by sendBank, until the units received
// them all.
void timeBanks(benchmark::State& state, void (*sendBank)(PictureUnits& units))
{
    PictureUnits units(int(state.range(0)));
    if (!units.joined()) {
        state.SkipWithError("the fader units did not join");
        return;
    }
    int64 banks = 0;
    for (auto _ : state) {
        const int64 target = units.arrivals.pictures.load() + units.picturesPerBank;
        sendBank(units);
        units.arrivals.awaitPictures(target);
        if (++banks % kBanksPerAcknowledgement == 0)
            units.acknowledge();
    }
    state.counters["pictures"] = units.picturesPerBank;
}

void picturesRenderedAndSent(benchmark::State& state)
{
    timeBanks(state, [](PictureUnits&) { PictureUnits::renderAndSendBank(); });
}

void picturesAfterBankChange(benchmark::State& state)
{
    timeBanks(state, [](PictureUnits& units) { units.changeBank(); });
}

void readyPicturesConverted(benchmark::State& state)
{
    PictureUnits units(int(state.range(0)));
    if (!units.joined()) {
        state.SkipWithError("the fader units did not join");
        return;
    }
    KIV_SmallDisplay display;
    for (auto _ : state) {
        for (PictureDevice* device : PictureDevice::madeDevices()) {
            for (int strip = 0; strip < kPictureStrips; ++strip)
                convertToMonoBitmap(display, *device->map.pictures[size_t(strip)]);
        }
        benchmark::DoNotOptimize(display.file);
    }
}

void meterStorm(benchmark::State& state)
{
    PictureUnits units(int(state.range(0)));
    if (!units.joined()) {
        state.SkipWithError("the fader units did not join");
        return;
    }
    ExtensionTest::MixerObject& mixer = units.host->mixer();
    const int64 bytesBefore = units.arrivals.wireBytes.load();
    int64 seconds = 0;
    int level = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kStormPicturesPerSecond; ++frame) {
            const int64 target = units.arrivals.pictures.load() + units.picturesPerBank;
            level = (level + 1) % kPictureStrips;
            for (int32 index = 0; index < mixer.countChildren(); ++index)
                mixer.getChild(index)->findValue("allMeter")->setFloatValue(float(level) / kPictureStrips, false);
            PictureUnits::renderAndSendBank();
            units.arrivals.awaitPictures(target);
        }
        units.acknowledge();
        ++seconds;
    }
    const double bytesPerSecond = seconds ? double(units.arrivals.wireBytes.load() - bytesBefore) / double(seconds) : 0;
    state.counters["wire bytes per second"] = bytesPerSecond;
    state.counters["link bytes per second"] = kLinkBytesPerSecond;
    state.counters["share of a 100 Mbit/s link"] = bytesPerSecond / kLinkBytesPerSecond;
}
const BenchParameter::Registration pictureRegistration([] {
    const auto units = int(pictureUnits.value());
    benchmark::RegisterBenchmark("picturesRenderedAndSent", picturesRenderedAndSent)
        ->DenseRange(1, units)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("picturesAfterBankChange", picturesAfterBankChange)
        ->DenseRange(1, units)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("readyPicturesConverted", readyPicturesConverted)
        ->DenseRange(1, units)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("meterStorm", meterStorm)->Arg(units)->Unit(benchmark::kMillisecond)->UseRealTime();
});

} // namespace
