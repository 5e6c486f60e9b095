// A window layout of 40 headless windows applied (each window restored from its state,
// scaled to a smaller screen, then stacked after the z-order), beside the same position,
// size and activation calls made on the windows directly, in the same run.

#include "base/objects/attributes/FAttributes.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/layouts/UWindowLayout.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/window/PlatformScreen.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Quillmark {
namespace {

// Shared by the pool, the layout and the direct run, so each side handles the same number of
// windows.
constexpr int32 kWindows = 40;
constexpr uint32 kStyle = UWindow::kSizable | UWindow::kMinimize | UWindow::kMaximize | UWindow::kTitle;

// Hands out its windows in turn, so that every apply arranges the same 40 windows.
class PoolFactory : public UWindowFactory {
public:
    // Windows are created and shown once here, before the timed loop, so creating them is not part
    // of the measured time.
    PoolFactory()
    {
        for (int32 i = 0; i < kWindows; ++i) {
            URect frame(0, 0, 200, 150);
            OPtr<UWindow> window = adoptRef(new UDocWindow(&frame, kStyle, u"bench"));
            window->show();
            windows.push_back(window);
        }
    }
    String getFactoryId() override { return String("bench"); }
    bool ownsWindow(UWindow* window) override
    {
        for (const OPtr<UWindow>& own : windows)
            if (own.get() == window)
                return true;
        return false;
    }
    bool mayCloseWindow(UWindow*, int64) override { return true; }
    // The index wraps at 40: calls 0 to 39 return windows 0 to 39 and call 40 returns window 0
    // again. The pointer is borrowed, as the vector keeps the reference.
    UWindow* createWindow(int64) override { return windows[size_t(next++ % kWindows)].get(); }

    std::vector<OPtr<UWindow>> windows;
    int32 next = 0;
};

// A grid of ten columns, 40 apart across and 60 apart down. Window 23 gets column 3 and row 2, so
// (120, 120).
UPoint positionOf(int32 i) { return UPoint(40 * (i % 10), 60 * (i / 10)); }

OPtr<UWindowLayout> benchLayout()
{
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout(String(u"Bench")));
    std::vector<int32> order;
    for (int32 i = 0; i < kWindows; ++i) {
        FAttributes tree;
        tree.setObject("Position", new UPoint(positionOf(i)), true);
        tree.setObject("Size", new UPoint(300 + i, 200 + i), true);
        FAttributes entry;
        entry.setCString("Factory ID", "bench");
        // The entry gets a clone because tree is a local that ends with this pass of the loop.
        entry.setObject("State", tree.clone(), true);
        OPtr<UWindowState> state = adoptRef(new UWindowState);
        state->restoreAttributes(entry);
        layout->addState(state.take());
        // Builds the order 39, 38, down to 0, the reverse of the order in which the states are
        // added.
        order.push_back(kWindows - 1 - i);
    }
    layout->setZOrder(order);
    // Against the 1920 x 1080 monitor set by Screen this gives 3/4 on both axes, the factor the
    // direct run applies by hand.
    layout->setScreenSize(2560, 1440);
    layout->setFlags(UWindowLayout::kHasContent, true);
    return layout;
}

// Declared first in both benchmarks, so it is destroyed last and the monitor list is emptied only
// after the controller and windows are gone.
struct Screen {
    Screen() { PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1920, 1080) }); }
    ~Screen() { PlatformScreen::setHeadlessMonitors({}); }
};

void BM_ApplyLayoutOf40Windows(benchmark::State& state)
{
    Screen screen;
    UController controller(3);
    UDesktop::instance()->updateScreenRect();
    OPtr<PoolFactory> factory = adoptRef(new PoolFactory);
    OPtr<UWindowLayout> layout = benchLayout();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout->apply(0));
    state.counters["windows"] = UDesktop::instance()->countWindows();
    // The factory leaves the manager while its reference is still held here, before its windows
    // are closed.
    UWindowManager::instance()->removeFactory(factory.get());
    for (const OPtr<UWindow>& window : factory->windows)
        window->closeNow();
    UWindowManager::destroyInstance();
}
BENCHMARK(BM_ApplyLayoutOf40Windows)->Unit(benchmark::kMillisecond);

void BM_SameCallsMadeDirectly(benchmark::State& state)
{
    Screen screen;
    UController controller(3);
    std::vector<OPtr<UWindow>> windows;
    for (int32 i = 0; i < kWindows; ++i) {
        URect frame(0, 0, 200, 150);
        OPtr<UWindow> window = adoptRef(new UDocWindow(&frame, kStyle, u"bench"));
        window->show();
        windows.push_back(window);
    }
    for (auto _ : state) {
        for (int32 i = 0; i < kWindows; ++i) {
            UPoint position = positionOf(i);
            // Multiplying before dividing truncates only once. Window 13 at (120, 60) with size
            // 313 x 213 goes to (90, 45) with size 234 x 159.
            windows[size_t(i)]->setPosition(UPoint(position.x * 3 / 4, position.y * 3 / 4));
            windows[size_t(i)]->setClientSize(UPoint((300 + i) * 3 / 4, (200 + i) * 3 / 4));
        }
        // A second loop, so activation starts only once every window is placed; window 39 is
        // activated last.
        for (int32 i = 0; i < kWindows; ++i)
            windows[size_t(i)]->activate();
    }
    for (const OPtr<UWindow>& window : windows)
        window->closeNow();
}
BENCHMARK(BM_SameCallsMadeDirectly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
