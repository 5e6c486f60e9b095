// The first paint of a popup of 40 rows (text with mnemonics and key text, check marks,
// grayed rows, separators and sub-menu arrows) into its back buffer, layout included;
// beside it a plain fill of a surface of the same size through the same device.

#include "ui/application/native/MenuLayout.h"
#include "ui/application/native/MenuPainter.h"
#include "ui/application/native/NativeMenu.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/scheme/UScheme.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Quillmark {
namespace {

constexpr int32 kRows = 40;

struct FortyRows {
    FortyRows()
    {
        scheme.resetToSystem();
        for (int32 i = 0; i < kRows; ++i) {
            NativeMenuEntry entry;
            entry.id = i + 1;
            entry.separator = i % 10 == 9;
            std::u16string text = u"&Command number " + std::u16string(1, char16(u'A' + i % 26));
            if (i % 3 == 0)
                text += u"\tCtrl+Shift+" + std::u16string(1, char16(u'A' + i % 26));
            entry.text = String(text.c_str());
            entry.checked = i % 4 == 1;
            entry.grayed = i % 7 == 3;
            entry.subMenu = i % 8 == 5 ? &sub : nullptr;
            menu.insert(i, entry);
        }
    }
    UScheme scheme;
    NativeMenu sub { false };
    NativeMenu menu { false };
};

void firstPaintOfAFortyRowPopup(benchmark::State& state)
{
    FortyRows rows;
    MenuPainter painter(rows.scheme);
    for (auto _ : state) {
        MenuLayout layout(rows.menu, painter.font(), painter.boldFont());
        OPtr<UBitmap> buffer = adoptRef(new UBitmap(layout.size(), 0));
        UOffscreen device(buffer.get());
        painter.paint(device, rows.menu, layout, 0);
        benchmark::DoNotOptimize(buffer.get());
    }
}
BENCHMARK(firstPaintOfAFortyRowPopup);

void plainFillOfTheSameSurface(benchmark::State& state)
{
    FortyRows rows;
    MenuPainter painter(rows.scheme);
    MenuLayout measured(rows.menu, painter.font(), painter.boldFont());
    Point size = measured.size();
    for (auto _ : state) {
        OPtr<UBitmap> buffer = adoptRef(new UBitmap(size, 0));
        UOffscreen device(buffer.get());
        device.setBrush(UBrush(UColor(0xFFF0F0F0)));
        device.fillRect(Rect(0, 0, size.x, size.y));
        benchmark::DoNotOptimize(buffer.get());
    }
}
BENCHMARK(plainFillOfTheSameSurface);

} // namespace
} // namespace Quillmark
