// A storm of fader moves on one unit: 16 faders each sending 1,000 positions a second,
// queued by the receive thread between two idle calls of the host (10 ms apart) and run at
// the idle call. The host sets a position per fader and tick at most: the counter "host
// sets per tick" shows how many inputs one idle call ran.
#include "extension/device/controls/KIV_Command.h"
#include "extension/device/KIV_Device.h"

#include "base/core/object/OPtr.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Quillmark;

namespace {

constexpr int kFaders = 16;
constexpr int kMovesPerTick = 10;

// A control that folds its events as a motor fader does and counts what it is set to.
class StormFader : public KIV_Command {
public:
    explicit StormFader(int& sets)
        : m_sets(sets)
    {
    }

    Coalescing coalescing() const override { return Coalescing::kNewestPosition; }
    void input(int32 value, uint8) override
    {
        ++m_sets;
        benchmark::DoNotOptimize(value);
    }

private:
    int& m_sets;
};

class StormDevice : public KIV_Device {
public:
    StormDevice()
        : KIV_Device(nullptr, nullptr, 1, 64, 0x30)
    {
    }

    int32 deviceKind() override { return kFaderUnit; }
};

void BM_FaderStormTick(benchmark::State& state)
{
    int sets = 0;
    std::vector<OPtr<StormFader>> faders;
    for (int index = 0; index < kFaders; ++index)
        faders.push_back(adoptRef(new StormFader(sets)));
    OPtr<StormDevice> device = adoptRef(new StormDevice);
    int32 position = 0;
    int ticks = 0;
    for (auto _ : state) {
        for (int move = 0; move < kMovesPerTick; ++move) {
            position = (position + 7) & 0x3FF;
            for (const OPtr<StormFader>& fader : faders)
                device->queueControlEvent(fader.get(), position, 0);
        }
        device->onIdle();
        ++ticks;
    }
    state.counters["host sets per tick"] = ticks ? double(sets) / ticks : 0.0;
}
BENCHMARK(BM_FaderStormTick);

} // namespace
