// The tool-tip handler's work for one mouse move over a window of 2 000 views (finding the
// view with a tip under the mouse, its item or text, and changing the tip), beside a bare
// findViewAt over the same tree and the same points.

#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/application/tooltips/UTipExItem.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/URenderWindow.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kTipPanelColumns = 8;
constexpr int32 kTipPanelRows = 5;
constexpr int32 kTipLeafColumns = 10;
constexpr int32 kTipLeafRows = 5;
constexpr int32 kTipPanelWidth = 120;
constexpr int32 kTipPanelHeight = 150;

// A shown render window with 40 panels of 50 leaves: 2 000 views. Every other leaf has a
// tooltip, every fifth a tip key, half of whose keys the handler's table holds.
OPtr<URenderWindow> makeTipTree(UToolTipHandler& handler)
{
    OPtr<URenderWindow> root = adoptRef(new URenderWindow);
    root->setFlags(UView::kVisible, true);
    root->setSize(URect(0, 0, kTipPanelColumns * kTipPanelWidth, kTipPanelRows * kTipPanelHeight), false);
    int32 n = 0;
    for (int32 p = 0; p < kTipPanelColumns * kTipPanelRows; ++p) {
        int32 left = (p % kTipPanelColumns) * kTipPanelWidth;
        int32 top = (p / kTipPanelColumns) * kTipPanelHeight;
        auto* panel = new UView(URect(left, top, left + kTipPanelWidth, top + kTipPanelHeight), nullptr);
        for (int32 l = 0; l < kTipLeafColumns * kTipLeafRows; ++l, ++n) {
            int32 x = (l % kTipLeafColumns) * 12;
            int32 y = (l / kTipLeafColumns) * 30;
            auto* leaf = new UView(URect(x, y, x + 11, y + 28), nullptr);
            if (n % 2 == 0)
                leaf->setTooltip(u"Channel volume [CTRL CLICK]");
            if (n % 5 == 0) {
                String key;
                key.printf("Mixer/Key%d", n);
                leaf->setTipexId(key.narrowText());
                if (n % 10 == 0)
                    handler.getTable().add(new UTipExItem(key.narrowText()));
            }
            panel->addSubview(leaf);
        }
        root->addSubview(panel);
    }
    return root;
}

// Points that walk over every leaf of the window, one per mouse move.
std::vector<UPoint> tipPoints()
{
    std::vector<UPoint> points;
    for (int32 y = 5; y < kTipPanelRows * kTipPanelHeight; y += 15) {
        for (int32 x = 5; x < kTipPanelColumns * kTipPanelWidth; x += 6)
            points.emplace_back(x, y);
    }
    return points;
}

void BM_ToolTipHandlingPerMouseMove(benchmark::State& state)
{
    OPtr<UToolTipHandler> handler = adoptRef(new UToolTipHandler);
    OPtr<URenderWindow> root = makeTipTree(*handler);
    const std::vector<UPoint> points = tipPoints();
    size_t next = 0;
    for (auto _ : state) {
        handler->onWindowMouseMove(root, points[next]);
        next = next + 1 == points.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(handler->getOwnerView());
    handler->hideTip(true);
}
BENCHMARK(BM_ToolTipHandlingPerMouseMove);

void BM_FindViewAtOnTheTipTree(benchmark::State& state)
{
    OPtr<UToolTipHandler> handler = adoptRef(new UToolTipHandler);
    OPtr<URenderWindow> root = makeTipTree(*handler);
    const std::vector<UPoint> points = tipPoints();
    size_t next = 0;
    UView* found = nullptr;
    for (auto _ : state) {
        found = root->findViewAt(points[next], true, nullptr);
        next = next + 1 == points.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_FindViewAtOnTheTipTree);

} // namespace
} // namespace Quillmark
