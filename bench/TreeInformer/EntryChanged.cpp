// A structure change of a parent of 10 000 titled entries: the informer rebuilds the
// entries from the data model, the sorted tree puts them in natural title order and the
// two viewers of the tree are told, beside std::sort of the same titles with the same
// comparison.

#include "base/core/string/ConstString.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/viewer/GViewer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

// Sorts the same scrambled titles in two ways and times both. In the first, an informer backed by
// a vector of titled objects feeds a sorted tree: it is given the root object, one fetch runs
// untimed, and each iteration then reports a change of the root entry while two viewers count what
// they are told. The second sorts bare title pointers. The informer refers to the vector without
// owning it, so the vector must outlive it.
constexpr int32 kEntries = 10000;

// The titles in a scrambled order, with numbers that sort naturally.
std::vector<std::u16string> makeTitles()
{
    std::vector<std::u16string> titles;
    for (int32 i = 0; i < kEntries; ++i) {
        // 7919 and 10000 share no factor, so n takes each value from 0 to 9999 once: i = 1 gives
        // 7919 and "Item7919", i = 2 gives 15838 % 10000 = 5838 and "item5838". Odd and even
        // numbers differ in case, so the comparison meets both spellings.
        int32 n = (i * 7919) % kEntries;
        std::string text = (n % 2 ? "Item" : "item") + std::to_string(n);
        titles.emplace_back(text.begin(), text.end());
    }
    return titles;
}

class Titled : public CmObject {
public:
    explicit Titled(std::u16string text)
        : title(std::move(text))
    {
    }
    std::u16string title;
};

// The root's children are the titled objects.
class TitleInformer : public GTreeInformer {
public:
    TitleInformer(GTree* tree, std::vector<OPtr<Titled>>& items)
        : GTreeInformer(tree, 0)
        , m_items(items)
    {
    }
    const char16* getTitle(CmObject* object) override
    {
        // Whatever is neither null nor the root is cast to Titled unchecked, so no other kind of
        // object may be put under the root. The pointer returned points into the object's own
        // string.
        return object && object != m_root ? static_cast<Titled*>(object)->title.c_str() : u"";
    }
    bool canHaveChildren(CmObject* object, GTreeEntry*) override { return object == m_root; }
    bool collectChildren(CmObject* object, CmContainer& objects, int32&) override
    {
        if (object != m_root)
            return false;
        for (OPtr<Titled>& item : m_items)
            objects.add(item.get());
        return true;
    }
    CmObject* m_root = nullptr;

private:
    std::vector<OPtr<Titled>>& m_items;
};

class CountingViewer : public GViewer {
public:
    CountingViewer()
        : GViewer(URect(), nullptr, 0)
    {
    }
    void notify(CmObject*, int32) override { ++told; }
    int32 told = 0;
};

void BM_EntryChangedResort(benchmark::State& state)
{
    std::vector<OPtr<Titled>> items;
    for (std::u16string& title : makeTitles())
        items.push_back(adoptRef(new Titled(title)));
    OPtr<CmObject> rootData = adoptRef(new CmObject);
    OPtr<GTree> tree = adoptRef(new GTree(u"root", rootData.get(), GTree::kTreeSorted));
    OPtr<TitleInformer> informer = adoptRef(new TitleInformer(tree.get(), items));
    // Must precede fetchChildren: while m_root is null, collectChildren turns the root object down
    // and adds nothing.
    informer->m_root = rootData.get();
    CountingViewer first;
    CountingViewer second;
    informer->addViewer(&first);
    informer->addViewer(&second);
    tree->fetchChildren(tree->getRoot());
    for (auto _ : state) {
        informer->entryChanged(tree->getRoot(), true, true);
        benchmark::DoNotOptimize(tree->getRoot()->getFirstChild());
    }
    // The viewers are locals declared after the informer and so die before it; they are taken off
    // it first.
    informer->removeViewer(&first);
    informer->removeViewer(&second);
    state.counters["entries"] = tree->getRoot()->countChildren(false);
}
BENCHMARK(BM_EntryChangedResort)->Unit(benchmark::kMillisecond);

void BM_StdSortTitles(benchmark::State& state)
{
    const std::vector<std::u16string> titles = makeTitles();
    for (auto _ : state) {
        // Built anew in each iteration so that std::sort meets the scrambled order every time, not
        // its own last result.
        std::vector<const char16*> order;
        for (const std::u16string& title : titles)
            order.push_back(title.c_str());
        std::sort(order.begin(), order.end(),
            [](const char16* a, const char16* b) { return compareNatural16(a, b, false) < 0; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_StdSortTitles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Quillmark
