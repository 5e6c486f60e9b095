// What a project's activation costs the I/O racks: eight racks each build the project's
// direct-monitoring list (the default list's records, the control-room candidates, the 16
// output buses stored in the project's "R700", resolved to the host's channels by name,
// class, speaker text and ports, and the project's other output channels), on the
// simulated host with 128 output channels fed to the racks over Dante; beside the host's
// idle pass over the same eight racks, which a 10 ms tick runs. Beside it too, what the audio
// driver's direct monitoring costs the same racks: a resend of 4 096 cached routes and one
// request of 300 routes.
#include "IoRack/BenchRacks.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/iounit/BusListHelpers.h"
#include "extension/iounit/DanteDeviceInfo.h"
#include "extension/iounit/DirectMonitorInfo.h"
#include "extension/iounit/DirectMonitorRouting.h"
#include "extension/iounit/DirectMonitorStore.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/TQ16D.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/modules/host/DirectMonitorRequest.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostServiceDirectory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quillmark;
using namespace IoRackBench;
using Quillmark::DirectMonitorRequest;
using Quillmark::DirectMonitorRoute;
using RUX::DanteDeviceInfo;
using RUX::TQ16D;

constexpr int32 kRacks = 8;
constexpr int32 kBusesPerRack = 16;

// The host with its control room, 128 output channels each on its own port, the eight
// racks and the project with the first rack's 16 buses stored.
struct RackScene {
    RackScene()
    {
        hostsim::HostMixerObject& controlRoom = *host.mixer().controlRoom().part("Channels");
        hostsim::HostMixerObject& speakers = controlRoom.addObject("SpeakerOutChannel");
        host.ports().addPorts(kRacks * kBusesPerRack + 2, IHostPort::kOutput, "audio");
        hostsim::HostMixer::busOf(speakers).addOutputRoute(host.ports().port(kRacks * kBusesPerRack), 0x1);
        hostsim::HostMixer::busOf(speakers).addOutputRoute(host.ports().port(kRacks * kBusesPerRack + 1), 0x2);
        hostsim::HostMixerObject& channels = host.mixer().mixerObject().addObject("Channels");
        for (int32 index = 0; index < kRacks * kBusesPerRack; ++index) {
            hostsim::HostMixerObject& channel = channels.addObject("OutputChannel", "Out " + std::to_string(index));
            hostsim::HostMixer::busOf(channel).addOutputRoute(host.ports().port(index), 0x1);
        }
        host.setAudioDevice(u"Dante Virtual Soundcard");
        for (int32 rack = 0; rack < kRacks; ++rack) {
            int32 id = 0;
            registry->createDevice(KIV_Device::kIoRack, id, &core, RUX::IoUnits::kFirstDeviceKey + rack,
                kFirstUnitKey + (uint64(rack) << 16));
            registry->startDevice(id);
        }
        feedRacks();
        host.projects().activate(project());
        storeFirstRacksBuses();
    }
    ~RackScene() { host.projects().deactivate(); }

    FUnknown* project() { return static_cast<IHostProject*>(&host.project()); }
    TQ16D& rack(int32 index) { return TQ16D::of(RUX::IoUnits::rackAt(RUX::IoUnits::kFirstDeviceKey + index)); }

    // The driver's channel n feeds receive channel n mod 16 of rack n / 16; the last two
    // feed the first rack's speaker inputs. The routing's scene gives every rack the list,
    // the driver's card receive channel n from transmit channel n mod 16 of rack n / 16, and
    // rack r's output l the port 16 r + l.
    void feedRacks(int32 listedRacks = 1)
    {
        for (int32 index = 0; index < listedRacks; ++index)
            listDevices(rack(index).deviceEntries(), listedRacks > 1);
    }
    void listDevices(RUX::DanteDeviceList& list, bool routing)
    {
        auto* driver = new DanteDeviceInfo;
        driver->name.assign("PC-DVS");
        driver->type = DanteDeviceInfo::kVirtualSoundcard;
        driver->active = true;
        for (int32 channel = 0; routing && channel < kRacks * kBusesPerRack; ++channel)
            driver->channels.add(channel, new RUX::TxPortObject { channel % kBusesPerRack, rackName(channel / kBusesPerRack), false });
        driver->channelCount = routing ? kRacks * kBusesPerRack : 0;
        list.add(driver);
        for (int32 index = 0; index < kRacks; ++index) {
            auto* unit = new DanteDeviceInfo;
            unit->name.assign(rackName(index));
            unit->type = DanteDeviceInfo::kOtherDevice;
            unit->active = true;
            unit->channelCount = kBusesPerRack + 2;
            for (int32 channel = 0; channel < kBusesPerRack; ++channel)
                unit->channels.add(channel,
                    new RUX::TxPortObject { index * kBusesPerRack + channel, String("PC-DVS"), false });
            for (int32 channel = 0; index == 0 && channel < 2; ++channel)
                unit->channels.add(kBusesPerRack + channel,
                    new RUX::TxPortObject { kRacks * kBusesPerRack + channel, String("PC-DVS"), false });
            list.add(unit);
        }
    }
    static String rackName(int32 index) { return String(("Rack-" + std::to_string(index + 1)).c_str()); }
    void patchRacks()
    {
        for (int32 index = 0; index < kRacks; ++index) {
            RUX::OutputPatch patch;
            for (int32 output = 0; output < kBusesPerRack; ++output)
                patch.add(output, index * kBusesPerRack + output);
            rack(index).assignOutputPatch(patch, RUX::SpeakerPorts());
        }
    }
    void storeFirstRacksBuses()
    {
        rack(0).loadProjectBuses(project());
        RUX::DirectMonitorStore(rack(0)).storeProjectBuses(project(), false);
    }
    hostsim::Host host;
    NamingCore core;
    std::unique_ptr<KIV_DeviceManager> registry = std::make_unique<KIV_DeviceManager>(
        static_cast<IHostServiceDirectory*>(&host.context()), nullptr, benchRackFactories());
};

void projectActivationOfEightRacks(benchmark::State& state)
{
    RackScene scene;
    int32 buses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int32 index = 0; index < kRacks; ++index)
            RUX::BusListHelpers::deleteBusList(scene.rack(index).takeProjectList(scene.project()));
        state.ResumeTiming();
        for (int32 index = 0; index < kRacks; ++index)
            scene.rack(index).loadProjectBuses(scene.project());
        buses = scene.rack(0).projectBusList(scene.project())->count();
    }
    state.counters["first rack's buses"] = buses;
}

// Each rack's routes from its own card channels to its own outputs: input n mod 128 to the
// output of the same rack at n mod 16.
std::vector<DirectMonitorRoute> rackRoutes(int32 count)
{
    std::vector<DirectMonitorRoute> routes;
    for (int32 n = 0; n < count; ++n) {
        const uint32 input = uint32(n % (kRacks * kBusesPerRack));
        routes.push_back({ input, input / kBusesPerRack * kBusesPerRack + uint32(n % kBusesPerRack), 0.5f });
    }
    return routes;
}

struct RoutingScene : RackScene {
    RoutingScene()
    {
        for (int32 index = 0; index < kRacks; ++index)
            rack(index).clearDanteDevices();
        feedRacks(kRacks);
        patchRacks();
    }
    void apply(std::vector<DirectMonitorRoute> routes)
    {
        DirectMonitorRequest request { 0, 0, int32(routes.size()), routes.data() };
        routing.applyRoutes(request);
    }
    RUX::DirectMonitorRouting routing;
};

// 128 card inputs with 32 cached outputs each, resent to the eight racks.
void resendRoutesOverEightRacks(benchmark::State& state)
{
    RoutingScene scene;
    std::vector<DirectMonitorRoute> routes;
    for (uint32 input = 0; input < uint32(kRacks * kBusesPerRack); ++input) {
        for (uint32 output = 0; output < 32; ++output)
            routes.push_back({ input, output * 4, 0.5f });
    }
    scene.apply(routes);
    for (auto _ : state)
        scene.routing.resendRoutes();
    state.counters["cached routes"] = double(routes.size());
}

void applyRoutesOverEightRacks(benchmark::State& state)
{
    RoutingScene scene;
    const std::vector<DirectMonitorRoute> routes = rackRoutes(300);
    for (auto _ : state)
        scene.apply(routes);
}

void idlePassOfEightRacks(benchmark::State& state)
{
    RackScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.host.pump());
}

} // namespace

BENCHMARK(projectActivationOfEightRacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(idlePassOfEightRacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(resendRoutesOverEightRacks)->Unit(benchmark::kMicrosecond);
BENCHMARK(applyRoutesOverEightRacks)->Unit(benchmark::kMicrosecond);
