// trackMove of a drag package over a window of 2 000 views (a grid of 50 x 40 drop targets
// under one container), moving along a row and back, beside a bare findViewAt of the same
// points on the same tree.

#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/PlatformWindows.h"
#include "ui/views/window/UWindow.h"

#include <benchmark/benchmark.h>

namespace Quillmark {
namespace {

constexpr int32 kColumns = 50;
constexpr int32 kRows = 40;
constexpr int32 kCellWidth = 16;
constexpr int32 kCellHeight = 12;
constexpr int32 kMoves = 200;

class TrackWindow : public UWindow {
public:
    TrackWindow()
        : UWindow(nullptr, 0, u"track")
    {
    }
    int32 getWindowType() override { return kDocument; }
};

// A cell that takes every drag.
class DropCell : public UView {
public:
    explicit DropCell(const URect& frame)
        : UView(frame, nullptr)
    {
    }
    bool onDragEnter(CmObject*) override { return true; }
};

struct TrackTree {
    TrackTree()
        : window(adoptRef(new TrackWindow))
    {
        window->setSize(URect(0, 0, kColumns * kCellWidth, kRows * kCellHeight), false);
        OPtr<IPlatformWindow> made = createPlatformWindow(window, nullptr);
        window->setPlatformWindow(made.take());
        auto* grid = new UView(URect(0, 0, kColumns * kCellWidth, kRows * kCellHeight), nullptr);
        window->addSubview(grid);
        for (int32 row = 0; row < kRows; ++row) {
            for (int32 column = 0; column < kColumns; ++column) {
                int32 x = column * kCellWidth;
                int32 y = row * kCellHeight;
                grid->addSubview(new DropCell(URect(x, y, x + kCellWidth, y + kCellHeight)));
            }
        }
        window->show();
    }

    // Along the middle row and back, 4 pixels a move: a new cell every fourth move.
    static UPoint movePoint(int32 move)
    {
        int32 x = 2 + 4 * (move < kMoves / 2 ? move : kMoves - move);
        return UPoint(x, kRows * kCellHeight / 2);
    }

    OPtr<TrackWindow> window;
};

void BM_TrackMoveOverTwoThousandViews(benchmark::State& state)
{
    TrackTree tree;
    OPtr<UDragPack> pack = adoptRef(new UDragPack(tree.window, tree.window, 0));
    UDragPack::beginSession(IPtr<IDataPackage>(pack->getData()), tree.window, UPoint());
    for (auto _ : state) {
        for (int32 move = 0; move < kMoves; ++move) {
            UPoint screen = TrackTree::movePoint(move);
            tree.window->clientToScreen(screen);
            pack->trackMove(screen, 0, false);
        }
    }
    pack->endSession(UPoint());
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_TrackMoveOverTwoThousandViews)->Unit(benchmark::kMicrosecond);

void BM_FindViewAtOverTwoThousandViews(benchmark::State& state)
{
    TrackTree tree;
    for (auto _ : state) {
        for (int32 move = 0; move < kMoves; ++move)
            benchmark::DoNotOptimize(tree.window->findViewAt(TrackTree::movePoint(move), true, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_FindViewAtOverTwoThousandViews)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Quillmark
