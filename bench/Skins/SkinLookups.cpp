// Lookups by name among the 1 000 resources of a skin: the sorted search that the
// description uses when it keeps resources ordered, beside a linear scan of the same
// children. Each iteration is 1 000 lookups, every name once.

#include "ui/skins/model/UIElement.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Quillmark {
namespace {

constexpr int32 kNames = 1000;

std::vector<std::string> makeNames()
{
    std::vector<std::string> names;
    for (int32 index = 0; index < kNames; ++index) {
        char name[32];
        std::snprintf(name, sizeof(name), "resource.%04d.png", (index * 7919) % kNames);
        names.emplace_back(name);
    }
    return names;
}

UIElement& resources(bool sorted)
{
    static UIElement lists[2];
    UIElement& list = lists[sorted];
    if (list.countChildren() == 0) {
        for (const std::string& name : makeNames()) {
            auto* child = new UIElement(name.c_str());
            sorted ? list.insertSortedChild(child) : list.addChild(child);
        }
    }
    return list;
}

void sortedLookupAmong1000(benchmark::State& state)
{
    UIElement& list = resources(true);
    std::vector<std::string> names = makeNames();
    for (auto _ : state) {
        for (const std::string& name : names)
            benchmark::DoNotOptimize(list.findSortedChild(name.c_str(), 0));
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(sortedLookupAmong1000);

void linearLookupAmong1000(benchmark::State& state)
{
    UIElement& list = resources(false);
    std::vector<std::string> names = makeNames();
    for (auto _ : state) {
        for (const std::string& name : names)
            benchmark::DoNotOptimize(list.findChild(name.c_str(), 0));
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(linearLookupAmong1000);

} // namespace
} // namespace Quillmark
