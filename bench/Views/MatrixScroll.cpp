// A matrix view of 490 x 325 pixels over 10 000 rows, each row a string drawn through the
// view's port into an offscreen device. Scrolling by one row repaints one row strip; beside
// it a full repaint of the same view. Shift+End selects every row from the first, which must
// cost one pass over the rows.

#include "base/core/runtime/UpdateHandler.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixDef.h"
#include "ui/views/matrix/UMatrixView.h"

#include <benchmark/benchmark.h>

namespace Quillmark {
namespace {

constexpr int32 kMatrixWidth = 490;
constexpr int32 kMatrixHeight = 325;
constexpr int32 kMatrixRows = 10000;
constexpr int32 kMatrixRowHeight = 16;

class TextRowsDef : public UMatrixDef {
public:
    bool drawCell(UDrawPort& port, const URect& rect, int32, int32) override
    {
        port.drawString(u"Bus 12 - Device port 3", rect, 0, 2);
        return true;
    }
};

struct MatrixPage {
    MatrixPage()
        : bitmap(adoptRef(new UBitmap(Point(kMatrixWidth, kMatrixHeight), 0)))
        , view(adoptRef(new UMatrixView(URect(0, 0, kMatrixWidth, kMatrixHeight),
              UScrollView::kVScroll | UMatrixView::kSelect, new TextRowsDef, nullptr, 0, 0)))
    {
        view->setRowHeight(kMatrixRowHeight);
        view->setRowCount(kMatrixRows);
    }

    void paint(const URect& update)
    {
        UOffscreen offscreen(bitmap.get(), view.get());
        view->paint(update);
    }

    OPtr<UBitmap> bitmap;
    OPtr<UMatrixView> view;
};

void BM_MatrixScrollOneRow(benchmark::State& state)
{
    MatrixPage page;
    int32 position = 0;
    for (auto _ : state) {
        position = (position + kMatrixRowHeight) % (kMatrixRows * kMatrixRowHeight / 2);
        page.view->setVScrollValue(position);
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        page.paint(URect(0, kMatrixHeight - kMatrixRowHeight, kMatrixWidth, kMatrixHeight));
    }
}
BENCHMARK(BM_MatrixScrollOneRow);

void BM_MatrixFullRepaint(benchmark::State& state)
{
    MatrixPage page;
    for (auto _ : state)
        page.paint(URect(0, 0, kMatrixWidth, kMatrixHeight));
}
BENCHMARK(BM_MatrixFullRepaint);

void BM_MatrixShiftEndSelectsAllRows(benchmark::State& state)
{
    MatrixPage page;
    for (auto _ : state) {
        page.view->select(0);
        page.view->getMatrixClient()->onKeyDown(UKeyCode(0, UKeyCode::kEndKey, UKeyCode::kShift));
        state.PauseTiming();
        if (page.view->getSelection().countSet() != kMatrixRows)
            state.SkipWithError("Shift+End did not select every row");
        page.view->deselectAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MatrixShiftEndSelectsAllRows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
