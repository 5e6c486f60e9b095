// The framebuffer server's comparison of what the Channel page's EQ tab redraws at its idle
// call (ComparingTracker over the graph's area, under the frame's lock), beside the idle call
// that drew it, the two timed in turn. eqGraphComparison/<block side>: the comparison after
// each redraw, in which the host's analyser ripple has moved; its counters "bytes" (what the
// changed blocks take raw at 32 bits per redraw, pixels and rectangle headers) and
// "rectangles" (their count) are what the block side is chosen by. eqGraphComparisonUnchanged:
// the redrawn area compared once more, its pixels as compared: the cost of a redraw that
// changed nothing. The counter "idle call" is the reference, the idle call's time.
#include "Panel/EqTabBenchRig.h"

#include "IterationSeconds.h"

#include "extension/rfb/ComparingTracker.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

// A raw rectangle's header and its pixels' bytes.
constexpr int64 kRectangleHeaderBytes = 12;
constexpr int64 kBytesPerPixel = 4;

RFB::URegion compareGraph(EqTabBenchRig& rig, RFB::ComparingTracker& tracker)
{
    rig.panel.frame->lockBitmap(true);
    RFB::URegion changed = tracker.compare(rig.panel.frame->getBitmap(), ChannelEQView::kGraphArea);
    rig.panel.frame->lockBitmap(false);
    return changed;
}

int64 rawBytes(const RFB::URegion& region)
{
    int64 bytes = 0;
    for (const Rect& rect : region)
        bytes += kRectangleHeaderBytes + kBytesPerPixel * width(rect) * height(rect);
    return bytes;
}

// Times the comparison after each idle call beside it; unchanged compares the redrawn area
// once untimed first, so that the timed one finds its pixels as compared.
void compareAfterIdleCalls(benchmark::State& state, int32 blockSize, bool unchanged)
{
    EqTabBenchRig rig;
    if (!rig.shown()) {
        state.SkipWithError("the EQ tab is not shown");
        return;
    }
    RFB::ComparingTracker tracker(blockSize);
    // The first comparison copies the frame.
    compareGraph(rig, tracker);
    double idleSeconds = 0;
    int64 bytes = 0;
    int64 rectangles = 0;
    for (auto _ : state) {
        idleSeconds += secondsOf([&] { rig.idleCall(); });
        if (unchanged)
            compareGraph(rig, tracker);
        RFB::URegion changed;
        state.SetIterationTime(secondsOf([&] { changed = compareGraph(rig, tracker); }));
        bytes += rawBytes(changed);
        rectangles += changed.count();
    }
    if (unchanged && bytes != 0)
        state.SkipWithError("the redrawn area compared once more had changed");
    const auto iterations = double(state.iterations());
    state.counters["idle call"] = idleSeconds / iterations;
    state.counters["bytes"] = double(bytes) / iterations;
    state.counters["rectangles"] = double(rectangles) / iterations;
}

void eqGraphComparison(benchmark::State& state)
{
    compareAfterIdleCalls(state, int32(state.range(0)), false);
}
BENCHMARK(eqGraphComparison)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);

void eqGraphComparisonUnchanged(benchmark::State& state)
{
    compareAfterIdleCalls(state, RFB::ComparingTracker::kBlockSize, true);
}
BENCHMARK(eqGraphComparisonUnchanged)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
