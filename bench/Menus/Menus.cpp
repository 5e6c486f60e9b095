// The tidy pass and the lookup by tag over a menu tree of 5 000 entries (50 sub-menus of
// 100 entries, every tenth a separator), beside a linear search of the same tags in a
// plain array.

#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kSubMenus = 50;
constexpr int32 kEntriesPerMenu = 100;

OPtr<UMenu> menuTree()
{
    OPtr<UMenu> top = adoptRef(new UMenu(u"Top"));
    int32 tag = 1;
    for (int32 m = 0; m < kSubMenus; ++m) {
        auto* sub = new UMenu(u"Sub");
        for (int32 i = 0; i < kEntriesPerMenu; ++i) {
            if (i % 10 == 0)
                sub->addSeparator();
            else
                sub->addCommandItem(u"Entry", tag++, nullptr);
        }
        top->addItem(sub);
    }
    return top;
}

int32 lastTag()
{
    return kSubMenus * (kEntriesPerMenu - kEntriesPerMenu / 10);
}

void menuTidyPass(benchmark::State& state)
{
    OPtr<UMenu> top = menuTree();
    for (auto _ : state) {
        top->tidy();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * top->countAllEntries());
}
BENCHMARK(menuTidyPass);

void menuFindItemByTag(benchmark::State& state)
{
    OPtr<UMenu> top = menuTree();
    int32 tag = lastTag();
    for (auto _ : state)
        benchmark::DoNotOptimize(top->findItemByTag(tag));
}
BENCHMARK(menuFindItemByTag);

void linearTagSearch(benchmark::State& state)
{
    std::vector<int32> tags;
    for (int32 i = 0; i < kSubMenus * kEntriesPerMenu; ++i)
        tags.push_back(i % 10 == 0 ? 0 : i);
    int32 tag = tags.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::find(tags.begin(), tags.end(), tag));
}
BENCHMARK(linearTagSearch);

} // namespace
} // namespace Quillmark
