// A tree viewer over 20 000 expanded entries (200 folders of 99 leaves under the root):
// drawing its last screenful (and, for the painting alone, its first), the End key, and a
// Shift click from the first folder's first leaf to the last row; beside them one plain
// walk over the same rows. The viewer answers its row lookups from a row table that it
// builds again only when the tree's rows change.

#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "ui/application/controller/UController.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Quillmark {
namespace {

constexpr int32 kFolders = 200;
constexpr int32 kLeaves = 99;
constexpr int32 kWidth = 300;
constexpr int32 kScreen = 400;

struct BigTree {
    BigTree()
    {
        GTreeEntry* root = tree->getRoot();
        for (int32 f = 0; f < kFolders; ++f) {
            GTreeEntry* folder = tree->addChild(root, (u"Folder " + std::u16string(1, char16(u'A' + f % 26))).c_str(), -1);
            for (int32 l = 0; l < kLeaves; ++l) {
                GTreeEntry* leaf = tree->addChild(folder, u"Leaf entry", -1);
                leaf->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
            }
        }
        tree->expandAll(true);
        screen->setDrawDevice(device);
        viewer = new GTreeViewer(URect(0, 0, kWidth, kScreen), informer,
            GTreeViewerBase::kHideRoot | GTreeViewerBase::kMultiSelect);
        screen->addSubview(viewer);
        rows = viewer->getRowCount();
        height = viewer->getRowTop(rows);
        // Scrolled to the bottom: the last screenful is what the screen shows.
        viewer->setSize(URect(0, kScreen - height, kWidth, kScreen), false);
    }
    ~BigTree()
    {
        screen->removeAll();
        screen->setDrawDevice(nullptr);
    }
    GTreeEntry* rowEntry(int32 row)
    {
        GTreeRowLocation location;
        location.row = row;
        viewer->locateRow(location);
        return location.entry;
    }

    OPtr<GTree> tree = adoptRef(new GTree(u"Root"));
    OPtr<GTreeInformer> informer = adoptRef(new GTreeInformer(tree, 0));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kWidth, kScreen), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    OPtr<UView> screen = adoptRef(new UView(URect(0, 0, kWidth, kScreen), nullptr));
    GTreeViewer* viewer = nullptr;
    int32 rows = 0;
    int32 height = 0;
};

void plainWalkOfTheRows(benchmark::State& state)
{
    BigTree big;
    for (auto _ : state) {
        int32 count = 0;
        for (GTreeIterator walk(*big.tree, GTreeViewerBase::kRowsWithLeaves); !walk.done(); walk.next())
            ++count;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(plainWalkOfTheRows);

void treeViewerDrawsItsLastScreenful(benchmark::State& state)
{
    BigTree big;
    for (auto _ : state)
        big.viewer->draw(URect(0, big.height - kScreen, kWidth, big.height));
}
BENCHMARK(treeViewerDrawsItsLastScreenful);

// The same painting at the top, where the walk stops after a screenful of rows.
void treeViewerDrawsItsFirstScreenful(benchmark::State& state)
{
    BigTree big;
    big.viewer->setSize(URect(0, 0, kWidth, big.height), false);
    for (auto _ : state)
        big.viewer->draw(URect(0, 0, kWidth, kScreen));
}
BENCHMARK(treeViewerDrawsItsFirstScreenful);

void treeViewerEndKey(benchmark::State& state)
{
    BigTree big;
    GTreeEntry* first = big.rowEntry(0);
    for (auto _ : state) {
        state.PauseTiming();
        big.viewer->setCurrentEntry(first, false, false, true);
        state.ResumeTiming();
        big.viewer->onKeyDown(UKeyCode(0, UKeyCode::kEndKey, 0));
    }
}
BENCHMARK(treeViewerEndKey);

// Argument 1: the informer lets entries of different parents be selected together, so the
// range takes every row; 0: the last folder's leaves replace one another's parents.
void treeViewerShiftClickToTheLastRow(benchmark::State& state)
{
    BigTree big;
    if (state.range(0))
        big.informer->setFlags(GTreeInformer::kMixedParents);
    UController controller(3);
    GTreeEntry* firstLeaf = big.rowEntry(1);
    int32 lastRowY = big.viewer->getRowTop(big.rows - 1) + 4;
    for (auto _ : state) {
        state.PauseTiming();
        controller.setModifierState(0);
        big.viewer->setCurrentEntry(firstLeaf, false, false, true);
        controller.setModifierState(UKeyCode::kShift);
        state.ResumeTiming();
        big.viewer->trackSelection(UPoint(60, lastRowY), false);
    }
    state.counters["selected"] = double(big.viewer->getSelection()->count());
}
BENCHMARK(treeViewerShiftClickToTheLastRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
