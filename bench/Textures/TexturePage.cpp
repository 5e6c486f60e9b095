// An 800 x 480 page of four tiled texture views aligned to the page, with a 64 x 64 tile,
// painted whole; beside the same tiles drawn straight onto the page's device.
#include "ui/controls/textures/UTexture.h"
#include "ui/controls/textures/UTextureView.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

using namespace Quillmark;

namespace {

// Compares painting a page through a view tree with drawing its tiles directly. Both benchmarks
// use the bitmap from tileBitmap and a page bitmap of the same size, and both make their
// UOffscreen inside the timed loop, so its cost is in either figure. The views are built once
// beforehand, so the first benchmark times painting and not construction.
constexpr int32 kPageWidth = 800;
constexpr int32 kPageHeight = 480;
constexpr int32 kTile = 64;
constexpr int32 kColumns = 2;
constexpr int32 kRows = 2;

OPtr<UBitmap> tileBitmap()
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kTile, kTile), 0));
    UOffscreen device(bitmap.get());
    device.setBrushColor(kLightGreen);
    device.fillRect(Rect(0, 0, kTile, kTile));
    device.setBrushColor(kDarkGreen);
    // Drawn after the full fill, as it covers the upper left quarter of it.
    device.fillRect(Rect(0, 0, kTile / 2, kTile / 2));
    return bitmap;
}

void texturePagePainted(benchmark::State& state)
{
    OPtr<UBitmap> tile = tileBitmap();
    OPtr<UBitmap> page = adoptRef(new UBitmap(Point(kPageWidth, kPageHeight), 0));
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, kPageWidth, kPageHeight), nullptr));
    int32 width = kPageWidth / kColumns;
    int32 height = kPageHeight / kRows;
    for (int32 row = 0; row < kRows; ++row) {
        for (int32 column = 0; column < kColumns; ++column) {
            // Cells are 400 x 240, the last one (400, 240, 800, 480), so the four cover the page
            // without gaps. Neither side is a multiple of 64, so tiles aligned to the page run on
            // across the cell borders instead of starting anew at each view.
            URect frame(column * width, row * height, (column + 1) * width, (row + 1) * height);
            root->addSubview(new UTextureView(
                frame, UTexture::create(tile, UTexture::kTiled, UTexture::kParent, UTexture::kOpaque)));
        }
    }
    for (auto _ : state) {
        UOffscreen offscreen(page.get(), root.get());
        root->paint(URect(0, 0, kPageWidth, kPageHeight));
        benchmark::DoNotOptimize(page.get());
    }
    root->removeAll();
}

void texturePageTilesDrawnStraight(benchmark::State& state)
{
    OPtr<UBitmap> tile = tileBitmap();
    OPtr<UBitmap> page = adoptRef(new UBitmap(Point(kPageWidth, kPageHeight), 0));
    for (auto _ : state) {
        UOffscreen device(page.get());
        // Steps of 64 give 8 rows and 13 columns, 104 draws. The last column starts at 768 and the
        // last row at 448, so both reach past the page's edge.
        for (int32 y = 0; y < kPageHeight; y += kTile) {
            for (int32 x = 0; x < kPageWidth; x += kTile)
                device.drawBitmapAt(tile, Point(x, y), 0);
        }
        benchmark::DoNotOptimize(page.get());
    }
}

} // namespace

BENCHMARK(texturePagePainted);
BENCHMARK(texturePageTilesDrawnStraight);
