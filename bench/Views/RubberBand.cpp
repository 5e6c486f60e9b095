// 100 steps of a marquee rubber band dragged over a window of 800 x 600 (each step erases
// the old band from the overlay, draws the new one and composites it over the window's clean
// pixels), beside a plain copy of the same rectangles from a clean buffer.

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/URubberBand.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformWindows.h"
#include "ui/views/window/UWindow.h"

#include <benchmark/benchmark.h>

namespace Quillmark {
namespace {

constexpr int32 kBandWidth = 800;
constexpr int32 kBandHeight = 600;
constexpr int32 kBandSteps = 100;

class BandWindow : public UWindow {
public:
    BandWindow()
        : UWindow(nullptr, 0, u"band")
    {
    }
    int32 getWindowType() override { return kDocument; }
};

UPoint stepPoint(int32 step)
{
    return UPoint(20 + step * 7, 15 + step * 5);
}

void BM_RubberBandSteps(benchmark::State& state)
{
    OPtr<BandWindow> window = adoptRef(new BandWindow);
    window->setSize(URect(0, 0, kBandWidth, kBandHeight), false);
    window->setBackground(UBrush(UColor(0xFF336699)));
    OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
    window->setPlatformWindow(made.take());
    auto* view = new UView(URect(0, 0, kBandWidth, kBandHeight), nullptr);
    window->addSubview(view);
    window->show();
    static_cast<OffscreenWindow*>(CmObject::fromInterface(window->getPlatformWindow()))->update();
    URubberBand band(view, URect(10, 10, 10, 10), UPoint(10, 10), URubberBand::kMarquee);
    for (auto _ : state) {
        for (int32 step = 0; step < kBandSteps; ++step)
            band.track(stepPoint(step));
        band.hide();
    }
    state.SetItemsProcessed(state.iterations() * kBandSteps);
}
BENCHMARK(BM_RubberBandSteps)->Unit(benchmark::kMillisecond);

void BM_BandRectanglesCopiedFromACleanBuffer(benchmark::State& state)
{
    OPtr<UBitmap> clean = adoptRef(new UBitmap(Point(kBandWidth, kBandHeight), 0));
    OPtr<UBitmap> target = adoptRef(new UBitmap(Point(kBandWidth, kBandHeight), 0));
    for (auto _ : state) {
        for (int32 step = 0; step < kBandSteps; ++step) {
            UPoint to = stepPoint(step);
            Rect area(9, 9, to.x + 1, to.y + 1);
            target->copyFrom(*clean, area, area, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBandSteps);
}
BENCHMARK(BM_BandRectanglesCopiedFromACleanBuffer)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
