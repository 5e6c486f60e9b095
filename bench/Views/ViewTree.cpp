// The layout of a 5 000-view tree after its root grows (in a window without a platform
// window, the same with an update handler in place, and in a document window on the
// offscreen platform window, which collects what the pass invalidates), and the search for
// the view under a point, each beside a plain loop over the same rectangles. The views are
// the program's parameter --views (5 000), in panels of 100 (a panel and its 99 leaves), ten
// panels a row: views_bench --views=20000 --benchmark_filter='BM_ViewLayout'.

#include "BenchParameter.h"
#include "IterationSeconds.h"
#include "base/core/runtime/UpdateHandler.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/URenderWindow.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kPanelColumns = 10;
constexpr int32 kLeafColumns = 11;
constexpr int32 kLeafRows = 9;
constexpr int32 kPanelWidth = 100;
constexpr int32 kPanelHeight = 200;
constexpr int32 kViewsPerPanel = 1 + kLeafColumns * kLeafRows;

const BenchParameter treeViews("views", 5000, kViewsPerPanel, 10000000,
    "views of the layout tree, in whole panels of 100 (ten panels a row)");

int32 panelCount()
{
    return int32(treeViews.value() / kViewsPerPanel);
}

int32 panelRows()
{
    return (panelCount() + kPanelColumns - 1) / kPanelColumns;
}

void countViews(benchmark::State& state)
{
    state.counters["views"] = double(panelCount() * kViewsPerPanel);
}

const uint32 kLeafAttach[] = {
    UView::kAttachLeft | UView::kAttachTop,
    UView::kAttachRight,
    UView::kAttachLeft | UView::kAttachRight,
    UView::kAttachBottom,
    UView::kAttachMask,
};

Rect panelFrame(int32 column, int32 row)
{
    return Rect(column * kPanelWidth, row * kPanelHeight, (column + 1) * kPanelWidth,
        (row + 1) * kPanelHeight);
}

Rect leafFrame(int32 column, int32 row)
{
    return Rect(column * 9, row * 22, column * 9 + 8, row * 22 + 20);
}

// The tree: a shown window with the panels of 99 leaves each (by default 50, 5 000 views in all).
template<typename Window>
OPtr<Window> makeTree(OPtr<Window> root)
{
    root->setFlags(UView::kVisible, true);
    root->setSize(URect(0, 0, kPanelColumns * kPanelWidth, panelRows() * kPanelHeight), false);
    int32 n = 0;
    for (int32 p = 0; p < panelCount(); ++p) {
        auto* panel = new UView(URect(panelFrame(p % kPanelColumns, p / kPanelColumns)), nullptr);
        panel->setAttach(UView::kAttachMask);
        for (int32 l = 0; l < kLeafColumns * kLeafRows; ++l, ++n) {
            auto* leaf = new UView(URect(leafFrame(l % kLeafColumns, l / kLeafColumns)), nullptr);
            leaf->setAttach(uint16(kLeafAttach[n % 5]));
            panel->addSubview(leaf);
        }
        root->addSubview(panel);
    }
    return root;
}

OPtr<URenderWindow> makeTree()
{
    return makeTree(adoptRef(new URenderWindow));
}

// A document window whose platform window is the offscreen one.
class DocumentWindow : public UWindow {
public:
    DocumentWindow()
        : UWindow(nullptr, 0, u"layout")
    {
    }
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
    int32 getWindowType() override { return kDocument; }
};

// The same rectangles and attach bits as plain arrays.
struct PlainTree {
    struct Node {
        Rect frame;
        uint32 attach;
        std::vector<Node> children;
    };
    std::vector<Node> panels;

    PlainTree()
    {
        int32 n = 0;
        for (int32 p = 0; p < panelCount(); ++p) {
            Node panel { panelFrame(p % kPanelColumns, p / kPanelColumns), UView::kAttachMask, {} };
            for (int32 l = 0; l < kLeafColumns * kLeafRows; ++l, ++n)
                panel.children.push_back({ leafFrame(l % kLeafColumns, l / kLeafColumns), kLeafAttach[n % 5], {} });
            panels.push_back(std::move(panel));
        }
    }
};

void follow(Rect& frame, uint32 attach, int32 dw, int32 dh)
{
    if (attach & UView::kAttachRight) {
        if (!(attach & UView::kAttachLeft))
            frame.left += dw;
        frame.right += dw;
    }
    if (attach & UView::kAttachBottom) {
        if (!(attach & UView::kAttachTop))
            frame.top += dh;
        frame.bottom += dh;
    }
}

// One pass of the plain loop: the panels follow the root's growth by d, the leaves their
// panel's.
void plainPass(PlainTree& tree, int32 d)
{
    for (PlainTree::Node& panel : tree.panels) {
        Rect before = panel.frame;
        follow(panel.frame, panel.attach, d, d);
        int32 dw = (panel.frame.right - panel.frame.left) - (before.right - before.left);
        int32 dh = (panel.frame.bottom - panel.frame.top) - (before.bottom - before.top);
        for (PlainTree::Node& leaf : panel.children)
            follow(leaf.frame, leaf.attach, dw, dh);
    }
    benchmark::ClobberMemory();
}

// The plain loop's passes in a block (each side keeps its own data warm in the caches for
// most of its passes).
constexpr int32 kPassesPerBlock = 64;

// The root grows by 10 and shrinks back in turn; each layout pass is timed, and after every
// kPassesPerBlock of them as many passes of the plain loop over the same rectangles. This
// machine's speed changes within seconds (either side may run 2x slower from one second to
// the next), so the two sides of the ratio are measured in turn, a few milliseconds apart, at
// the same speed. The benchmark's time is the layout's (manual time), the counter "plain loop"
// the loop's time per pass; between runs what may not be timed (the paint of the pass's
// rectangles).
template<typename Window, typename Between>
void growBesideThePlainLoop(benchmark::State& state, Window& root, Between between)
{
    PlainTree tree;
    const Rect base = root.getFrame();
    int32 step = 10;
    int32 plainStep = 10;
    double plainSeconds = 0;
    int64_t plainPasses = 0;
    // Counted here: the benchmark library's count of iterations stays 0 inside the loop.
    int64_t passes = 0;
    auto plainBlock = [&] {
        plainSeconds += secondsOf([&] {
            for (int32 pass = 0; pass < kPassesPerBlock; ++pass) {
                plainPass(tree, plainStep == 10 ? 10 : -10);
                plainStep = plainStep == 10 ? 0 : 10;
            }
        });
        plainPasses += kPassesPerBlock;
    };
    for (auto _ : state) {
        state.SetIterationTime(secondsOf(
            [&] { root.setSize(URect(base.left, base.top, base.right + step, base.bottom + step), false); }));
        step = step == 10 ? 0 : 10;
        between();
        if (++passes % kPassesPerBlock == 0)
            plainBlock();
    }
    if (plainPasses == 0)
        plainBlock();
    benchmark::DoNotOptimize(root.getFirstSubview()->getFrame().right);
    state.counters["plain loop"] = plainSeconds / double(plainPasses);
    countViews(state);
}

void growRenderWindowInTurn(benchmark::State& state)
{
    OPtr<URenderWindow> root = makeTree();
    growBesideThePlainLoop(state, *root, [] {});
}

void BM_ViewLayoutAfterRootGrows(benchmark::State& state)
{
    growRenderWindowInTurn(state);
}
BENCHMARK(BM_ViewLayoutAfterRootGrows)->UseManualTime();

// The same with an update handler in place, as an application has one: every view's size and
// move notices (changed) go to it, though nothing watches the views. The handler installs
// itself for the run unless the program has one already.
void BM_ViewLayoutAfterRootGrowsWithUpdateHandler(benchmark::State& state)
{
    OPtr<UpdateHandler> handler = adoptRef(new UpdateHandler);
    growRenderWindowInTurn(state);
}
BENCHMARK(BM_ViewLayoutAfterRootGrowsWithUpdateHandler)->UseManualTime();

// The same layout in a document window on the offscreen platform window: the pass's
// rectangles go to the platform window's pending list, which is painted (outside the timing)
// before the next pass, as the event loop paints between two resizes.
void BM_ViewLayoutAfterRootGrowsOffscreen(benchmark::State& state)
{
    OPtr<DocumentWindow> root = adoptRef(new DocumentWindow);
    auto* platform = new OffscreenWindow(root, nullptr);
    root->setPlatformWindow(platform);
    makeTree(root);
    growBesideThePlainLoop(state, *root, [platform] { platform->update(); });
}
BENCHMARK(BM_ViewLayoutAfterRootGrowsOffscreen)->UseManualTime();

std::vector<Point> probePoints()
{
    std::vector<Point> points;
    for (int32 i = 0; i < 64; ++i)
        points.emplace_back((i * 157) % (kPanelColumns * kPanelWidth), (i * 311) % (panelRows() * kPanelHeight));
    return points;
}

void BM_ViewFindViewAt(benchmark::State& state)
{
    OPtr<URenderWindow> root = makeTree();
    std::vector<Point> points = probePoints();
    size_t i = 0;
    for (auto _ : state) {
        UPoint p(points[i++ % points.size()]);
        benchmark::DoNotOptimize(root->findViewAt(p, true, nullptr));
    }
    countViews(state);
}
BENCHMARK(BM_ViewFindViewAt);

void BM_PlainHitTestOverTheSameRects(benchmark::State& state)
{
    PlainTree tree;
    std::vector<Point> points = probePoints();
    size_t i = 0;
    for (auto _ : state) {
        Point p = points[i++ % points.size()];
        const Rect* hit = nullptr;
        for (auto panel = tree.panels.rbegin(); !hit && panel != tree.panels.rend(); ++panel) {
            if (!panel->frame.pointInside(p))
                continue;
            hit = &panel->frame;
            Point inner(p.x - panel->frame.left, p.y - panel->frame.top);
            for (auto leaf = panel->children.rbegin(); leaf != panel->children.rend(); ++leaf) {
                if (leaf->frame.pointInside(inner)) {
                    hit = &leaf->frame;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(hit);
    }
    countViews(state);
}
BENCHMARK(BM_PlainHitTestOverTheSameRects);

} // namespace
} // namespace Quillmark
