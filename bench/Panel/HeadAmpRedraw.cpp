// A serial head amp's answer on the pseudo-terminal (sim_headamp told to send its gains, as
// after a change at its front panel) to the redrawn gain cell of the label pane on the
// Channel page, with the real head-amp module in the simulated host and the page on the
// panel frame; beside the module's 50 ms serial poll plus one idle pass of the panel that
// redraws the cell, and beside the same with the 500 ms turn of the module's port thread,
// which reads the port before the poll sees the bytes. The answers come at phases spread
// over the turn. The counter "passes after the poll" is the number of idle passes from the
// one whose poll took the answer to the one that redrew the cell (goal: at most one).
#include "extension/panel/tests/host/HeadAmpHostRig.h"

#include "extension/rfb/ISourceViewHandler.h"

#include "headamp/COMPortThread.h"
#include "headamp/PRAM_Manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

using namespace Quillmark;

namespace {

using Clock = HeadAmpHostRig::Clock;

// The answers' phases against the port thread's turn move on by this much each time.
constexpr int kPhaseStepMs = 97;

// The framebuffer server's part: told of every rectangle the frame redrew.
class CellWatch final : public RFB::ISourceViewHandler {
public:
    explicit CellWatch(const Rect& cell)
        : m_cell(cell)
    {
    }
    void invalidate(const Rect& rect) override
    {
        if (rect.left < m_cell.right && m_cell.left < rect.right && rect.top < m_cell.bottom && m_cell.top < rect.bottom) {
            redrawn = true;
            at = Clock::now();
        }
    }
    void update() override { }

    bool redrawn = false;
    Clock::time_point at;

private:
    Rect m_cell;
};

// The gain knob's cell in the panel frame.
Rect gainCell(ChannelMainView& page)
{
    LabelPane& pane = *page.labelPane();
    const Rect cell = LabelPane::cellRect(ChannelMainView::kHeadAmpGainSlot);
    UPoint origin(cell.left, cell.top);
    pane.clientToWindow(origin);
    return Rect(origin.x, origin.y, origin.x + cell.right - cell.left, origin.y + cell.bottom - cell.top);
}

bool startRig(HeadAmpHostRig& rig, benchmark::State& state)
{
    if (!rig.startUnits({ 1 }, 20, 20) || !rig.showPage()) {
        state.SkipWithError("the module, its unit or the page did not start");
        return false;
    }
    return true;
}

std::size_t okLines(HeadAmpProcess& sim, Clock::time_point* last = nullptr)
{
    std::size_t count = 0;
    for (const HeadAmpProcess::Line& line : sim.lines()) {
        if (line.text == "ok") {
            ++count;
            if (last)
                *last = line.time;
        }
    }
    return count;
}

void headAmpReplyToRedrawnCell(benchmark::State& state)
{
    HeadAmpHostRig rig;
    if (!startRig(rig, state))
        return;
    CellWatch watch(gainCell(*rig.main));
    rig.frame().setHandler(&watch);
    int32 gain = 20;
    int64_t passesAfterPoll = 0;
    int64_t mostPasses = 0;
    int told = 0;
    for (auto _ : state) {
        gain = gain == 20 ? 40 : 20;
        rig.pumpFor(told * kPhaseStepMs % PRAM::COMPortThread::kTurnMilliseconds);
        ++told;
        const std::size_t before = okLines(*rig.sim);
        rig.setGainAtTheUnit(1, 0, gain);
        rig.setGainAtTheUnit(1, 1, gain);
        rig.sim->send("tell 1 0\n");
        int applied = -1;
        int pass = 0;
        const auto end = Clock::now() + std::chrono::seconds(5);
        for (;; ++pass) {
            watch.redrawn = false;
            rig.idle();
            if (applied < 0 && rig.gain(1, 0)->getValue() == gain)
                applied = pass;
            if (applied >= 0 && watch.redrawn)
                break;
            if (Clock::now() > end) {
                state.SkipWithError("the cell was not redrawn");
                rig.frame().setHandler(nullptr);
                return;
            }
        }
        Clock::time_point sent;
        rig.pumpUntil([&] { return okLines(*rig.sim) >= before + 3; }, 2000);
        okLines(*rig.sim, &sent);
        state.SetIterationTime(std::chrono::duration<double>(watch.at - sent).count());
        passesAfterPoll += pass - applied;
        mostPasses = std::max<int64_t>(mostPasses, pass - applied);
    }
    rig.frame().setHandler(nullptr);
    state.counters["passes after the poll"]
        = benchmark::Counter(double(passesAfterPoll) / double(std::max<int64_t>(state.iterations(), 1)));
    state.counters["most passes after the poll"] = benchmark::Counter(double(mostPasses));
}
BENCHMARK(headAmpReplyToRedrawnCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The references: the poll's interval plus one idle pass that redraws the gain cell, with
// the port thread's turn added (argument 1) or not (0).
void serialPollPlusOneIdlePass(benchmark::State& state)
{
    HeadAmpHostRig rig;
    if (!startRig(rig, state))
        return;
    CellWatch watch(gainCell(*rig.main));
    rig.frame().setHandler(&watch);
    LabelPane& pane = *rig.main->labelPane();
    for (auto _ : state) {
        watch.redrawn = false;
        pane.markDirty(ChannelMainView::kHeadAmpGainSlot);
        const auto start = Clock::now();
        rig.idle();
        const double pass = std::chrono::duration<double>(Clock::now() - start).count();
        if (!watch.redrawn) {
            state.SkipWithError("the pass did not redraw the cell");
            break;
        }
        const int32 waits = PRAM::PRAM_Manager::kPollMilliseconds
            + (state.range(0) != 0 ? PRAM::COMPortThread::kTurnMilliseconds : 0);
        state.SetIterationTime(waits / 1000.0 + pass);
    }
    rig.frame().setHandler(nullptr);
}
BENCHMARK(serialPollPlusOneIdlePass)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
