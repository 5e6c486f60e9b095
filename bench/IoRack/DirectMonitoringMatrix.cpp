// What the direct-monitoring page's matrix costs: eight racks of 64 Dante receive channels
// each, all fed by the computer's virtual sound card, and the first rack monitoring 14
// output channels, each on its own port, and the stereo speaker output; a rebuild walks the
// racks' receive channels for every speaker's port. Beside it, the host's idle pass over the same eight racks, which a
// 10 ms tick runs.
#include "IoRack/BenchRacks.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/setup/DirectMonitoringMatrixDef.h"
#include "extension/iounit/setup/DirectMonitoringViewController.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostProject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace IoRackBench;
using RUX::DanteDeviceInfo;
using RUX::TQ16D;
using RUX_HardwareSetup::DirectMonitoringViewController;

constexpr int32 kRacks = 8;
constexpr int32 kChannelsPerRack = 64;
// The output channels; with the stereo speaker output they fill a rack's 16 channels.
constexpr int32 kBuses = 14;
constexpr int32 kPorts = kBuses + 2;

// The host's 14 output channels on ports 0 to 13 and its speaker output on ports 14 and 15,
// the eight racks with the first one following the project, and the page open over them.
struct PageScene {
    PageScene()
    {
        host.ports().addPorts(kPorts, IHostPort::kOutput, "audio");
        hostsim::HostMixerObject& speakers = host.mixer().addSpeakerOutput();
        hostsim::HostMixer::busOf(speakers).addOutputRoute(host.ports().port(kBuses), 0x1);
        hostsim::HostMixer::busOf(speakers).addOutputRoute(host.ports().port(kBuses + 1), 0x2);
        hostsim::HostMixerObject& channels = host.mixer().mixerObject().addObject("Channels");
        for (int32 index = 0; index < kBuses; ++index) {
            hostsim::HostMixerObject& channel = channels.addObject("OutputChannel", "Out " + std::to_string(index));
            hostsim::HostMixer::busOf(channel).addOutputRoute(host.ports().port(index), 0x1);
        }
        host.setAudioDevice(u"Dante Virtual Soundcard");
        host.projects().activate(static_cast<IHostProject*>(&host.project()));
        for (int32 rack = 0; rack < kRacks; ++rack) {
            int32 id = 0;
            registry->createDevice(KIV_Device::kIoRack, id, &core, RUX::IoUnits::kFirstDeviceKey + rack,
                kFirstUnitKey + (uint64(rack) << 16));
            registry->startDevice(id);
        }
        listDevices(first().deviceEntries());
        first().loadProjectBuses(static_cast<IHostProject*>(&host.project()));
        page = adoptRef(new DirectMonitoringViewController(static_cast<IHostServiceDirectory*>(&host.context())));
        page->initialize();
        page->onIdle();
    }
    ~PageScene()
    {
        page->close();
        host.projects().deactivate();
    }
    TQ16D& first() { return TQ16D::of(RUX::IoUnits::rackAt(RUX::IoUnits::kFirstDeviceKey)); }
    // The virtual sound card and the eight racks, whose receive channel n the card's
    // transmit channel n mod 16 feeds.
    static void listDevices(RUX::DanteDeviceList& list)
    {
        auto* card = new DanteDeviceInfo;
        card->name.assign("PC-DVS");
        card->type = DanteDeviceInfo::kVirtualSoundcard;
        card->active = true;
        list.add(card);
        for (int32 index = 0; index < kRacks; ++index) {
            auto* unit = new DanteDeviceInfo;
            unit->name.assign(("Rack-" + std::to_string(index + 1)).c_str());
            unit->type = DanteDeviceInfo::kOtherDevice;
            unit->active = true;
            unit->channelCount = kChannelsPerRack;
            for (int32 channel = 0; channel < kChannelsPerRack; ++channel)
                unit->channels.add(channel, new RUX::TxPortObject { channel % kPorts, String("PC-DVS"), false });
            list.add(unit);
        }
    }

    hostsim::Host host;
    NamingCore core;
    std::unique_ptr<KIV_DeviceManager> registry = std::make_unique<KIV_DeviceManager>(
        static_cast<IHostServiceDirectory*>(&host.context()), nullptr, benchRackFactories());
    OPtr<DirectMonitoringViewController> page;
};

void matrixRebuildOfEightRacks(benchmark::State& state)
{
    PageScene scene;
    for (auto _ : state) {
        scene.page->rebuildList();
        scene.page->onIdle();
    }
    state.counters["rows"] = double(scene.page->matrix()->rows().size());
}

void idlePassBesideThePage(benchmark::State& state)
{
    PageScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.host.pump());
}

} // namespace

BENCHMARK(matrixRebuildOfEightRacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(idlePassBesideThePage)->Unit(benchmark::kMicrosecond);
