// What the touch pages pay on every project notification: collecting the channels of every
// kind (KIV_Model::collectChannels with kind 10) on a mixer of 500 channels of the
// simulated host, beside one walk of the host's child list alone (the count, each child
// and its identifier), the least any collection must do. Goal: well under a 10 ms tick.
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/mixer/channels/HostMixerChannels.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Quillmark;

constexpr int kChannels = 500;
constexpr const char* kKinds[] = { "AudioChannel", "InputChannel", "FxChannel", "GroupChannel", "OutputChannel" };

void buildMixer(hostsim::Host& host)
{
    for (int index = 0; index < kChannels; ++index)
        host.mixer().addEmptyChannel("Channel " + std::to_string(index), kKinds[index % 5]);
}

void collectEveryChannel(benchmark::State& state)
{
    hostsim::Host host;
    buildMixer(host);
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(static_cast<IHostServiceDirectory*>(&host.context())));
    for (auto _ : state) {
        TArray<IPtr<KIV_Channel>> channels;
        model->collectChannels(KIV_Model::kAllChannels, channels);
        benchmark::DoNotOptimize(channels.count());
    }
}

void walkTheHostsChildList(benchmark::State& state)
{
    hostsim::Host host;
    buildMixer(host);
    TrackMixer::IMixerObject& mixer = host.mixer().channels();
    for (auto _ : state) {
        int found = 0;
        for (int32 index = 0; index < mixer.countChildren(); ++index)
            found += *mixer.getChild(index)->getIdentifier() != 0 ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

} // namespace

BENCHMARK(collectEveryChannel);
BENCHMARK(walkTheHostsChildList);
