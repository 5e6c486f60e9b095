// 40 nine-part image views (UScaledMarginImage, margins 18) on an 800 x 480 page redrawn
// 200 times into an offscreen device, beside the same page of 40 plain image views that
// draw the same bitmaps unscaled; each reports the median and the 99th percentile of one
// redraw. Then one section-cache lookup while 1, 10, 40 or 160 views share the sections:
// the time and the entries stay the same however many views there are.

#include "IterationSeconds.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/BitmapSectionCache.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kWidth = 800;
constexpr int32 kHeight = 480;
constexpr int32 kRedraws = 200;
constexpr int32 kViews = 40;

OPtr<UBitmap> framedBitmap(StandardColor edge, StandardColor centre)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(60, 60), 0));
    UOffscreen device(bitmap.get());
    device.setBrushColor(edge);
    device.fillRect(Rect(0, 0, 60, 60));
    device.setBrushColor(centre);
    device.fillRect(Rect(18, 18, 42, 42));
    return bitmap;
}

// The page: 8 x 5 cells of 100 x 96, each an image view of the type inset by 4 pixels,
// on two bitmaps in turn.
struct ImagePage {
    explicit ImagePage(int32 type)
        : bitmap(adoptRef(new UBitmap(Point(kWidth, kHeight), 0)))
        , root(adoptRef(new UView(URect(0, 0, kWidth, kHeight), nullptr)))
    {
        OPtr<UBitmap> pictures[] = { framedBitmap(kDarkBlue, kGold), framedBitmap(kDarkGreen, kGray80) };
        for (int32 cell = 0; cell < kViews; ++cell) {
            URect frame((cell % 8) * 100 + 4, (cell / 8) * 96 + 4, (cell % 8) * 100 + 96, (cell / 8) * 96 + 92);
            root->addSubview(UImage::create(frame, pictures[cell % 2].get(), type, URect()).take());
        }
    }
    ~ImagePage() { root->removeAll(); }
    void redraw()
    {
        UOffscreen offscreen(bitmap.get(), root.get());
        root->paint(URect(0, 0, kWidth, kHeight));
    }

    OPtr<UBitmap> bitmap;
    OPtr<UView> root;
};

template<class Work>
void timeEachFrame(benchmark::State& state, Work work)
{
    std::vector<double> seconds = sortedIterationSeconds(state, work);
    state.counters["median per frame"] = seconds[seconds.size() / 2];
    state.counters["p99 per frame"] = seconds[(seconds.size() * 99 + 99) / 100 - 1];
}

void ninePartImagesRedrawn(benchmark::State& state)
{
    ImagePage page(UImage::kScaledMargin);
    timeEachFrame(state, [&] { page.redraw(); });
    state.counters["section entries"] = BitmapSectionCache::countEntries();
    if (BitmapSectionCache::countEntries() != 10)
        state.SkipWithError("the 40 views do not share five sections per bitmap");
}
BENCHMARK(ninePartImagesRedrawn)->Iterations(kRedraws)->Unit(benchmark::kMillisecond);

void sameBitmapsDrawnUnscaled(benchmark::State& state)
{
    ImagePage page(0);
    timeEachFrame(state, [&] { page.redraw(); });
}
BENCHMARK(sameBitmapsDrawnUnscaled)->Iterations(kRedraws)->Unit(benchmark::kMillisecond);

// One acquire and release of a section that range(0) views hold.
void sectionLookupAmongViews(benchmark::State& state)
{
    OPtr<UBitmap> picture = framedBitmap(kDarkBlue, kGold);
    std::vector<OPtr<UImage>> views;
    for (int64 view = 0; view < state.range(0); ++view)
        views.push_back(UImage::create(URect(0, 0, 100, 50), picture.get(), UImage::kScaledMargin, URect()));
    const Rect centre(18, 18, 42, 42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BitmapSectionCache::acquire(picture.get(), centre));
        BitmapSectionCache::release(picture.get(), centre);
    }
    state.counters["section entries"] = BitmapSectionCache::countEntries();
}
BENCHMARK(sectionLookupAmongViews)->Arg(1)->Arg(10)->Arg(40)->Arg(160);

} // namespace
} // namespace Quillmark
