// A cross-hair cursor over a view of 1920 x 1080 drawn into an offscreen device: 1 000
// moves along a diagonal path, each repainting the bands the move changed (the old and the
// new band of each line that moved), beside a full repaint of the same view. The moves
// report the pixels repainted per move.

#include "IterationSeconds.h"
#include "ui/controls/crosshair/UCrossHairCursor.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/controls/crosshair/UCrossHairView.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

namespace Quillmark {
namespace {

constexpr int32 kViewWidth = 1920;
constexpr int32 kViewHeight = 1080;
constexpr int32 kMoves = 1000;

int64 area(const URect& r)
{
    return r.isEmpty() ? 0 : int64(r.right - r.left) * (r.bottom - r.top);
}

// The view on an offscreen root, its cursor showing both lines.
struct HairPage {
    HairPage()
        : bitmap(adoptRef(new UBitmap(Point(kViewWidth, kViewHeight), 0)))
        , root(adoptRef(new UView(URect(0, 0, kViewWidth, kViewHeight), nullptr)))
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
        root->setDrawDevice(device.get());
        UCrossHairSettings::setHorizontalShown(true);
        OPtr<UCrossHairView> made = adoptRef(new UCrossHairView(URect(0, 0, kViewWidth, kViewHeight)));
        view = made.get();
        root->addSubview(made.take());
        view->getCursor()->applySettings();
        view->getCursor()->show();
    }
    ~HairPage() { root->setDrawDevice(nullptr); }

    // One move and the repaint of the bands it changed; the pixels repainted.
    int64 move(int32 step)
    {
        UCrossHairCursor& cursor = *view->getCursor();
        UCrossHairCursor::Bands before;
        cursor.getBands(before);
        UPoint from = cursor.getPosition();
        UPoint to(step * 7 % kViewWidth, step * 3 % kViewHeight);
        cursor.moveTo(to);
        UCrossHairCursor::Bands after;
        cursor.getBands(after);
        int64 pixels = 0;
        auto repaint = [&](const URect& band) {
            if (band.isEmpty())
                return;
            view->draw(band);
            pixels += area(band);
        };
        if (to.x != from.x) {
            repaint(before.vertical);
            repaint(after.vertical);
        }
        if (to.y != from.y) {
            repaint(before.horizontal);
            repaint(after.horizontal);
        }
        return pixels;
    }

    OPtr<UBitmap> bitmap;
    OPtr<UView> root;
    UCrossHairView* view = nullptr;
};

void crossHairMoves(benchmark::State& state)
{
    HairPage page;
    int64 pixels = 0;
    int64 moves = 0;
    std::vector<double> seconds = sortedIterationSeconds(state, [&] {
        for (int32 step = 1; step <= kMoves; ++step)
            pixels += page.move(step);
        moves += kMoves;
    });
    state.counters["pixels_per_move"] = double(pixels) / double(moves);
    state.counters["us_per_move_median"] = seconds[seconds.size() / 2] * 1e6 / kMoves;
    UCrossHairSettings::restoreFactorySettings();
}
BENCHMARK(crossHairMoves)->Unit(benchmark::kMillisecond);

void crossHairFullRepaint(benchmark::State& state)
{
    HairPage page;
    URect all(0, 0, kViewWidth, kViewHeight);
    std::vector<double> seconds = sortedIterationSeconds(state, [&] { page.view->draw(all); });
    state.counters["pixels_per_repaint"] = double(area(all));
    state.counters["us_per_repaint_median"] = seconds[seconds.size() / 2] * 1e6;
    UCrossHairSettings::restoreFactorySettings();
}
BENCHMARK(crossHairFullRepaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
