// Lookups in the derived-bitmap cache (25 fixed buckets) holding 10 000 entries, beside the
// same lookups when it holds 100.
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "ui/graphics/UBitmap.h"
#include "base/core/object/OPtr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Four derivations of each of entryCount / 4 sources, every result held so that the
// cache keeps it.
struct FilledCache {
    // Entry i belongs to source i / 4, so entryCount must be a multiple of 4: 100 entries use 25
    // sources, while 102 would index a 26th that does not exist.
    explicit FilledCache(int32 entryCount)
    {
        DerivedBitmapCache* cache = DerivedBitmapCache::getInstance();
        for (int32 i = 0; i < entryCount / 4; ++i)
            sources.push_back(adoptRef(new UBitmap));
        for (int32 i = 0; i < entryCount; ++i) {
            char key[64];
            // The four keys of one source differ in their first number, 16 to 19. Key texts repeat
            // across sources: entries 3 and 391 both give "scale-19-16-1", and only their sources,
            // 0 and 97, tell them apart.
            std::snprintf(key, sizeof key, "scale-%d-%d-1", 16 + i % 4, 16 + i / 4 % 97);
            keys.emplace_back(key);
            results.push_back(adoptRef(new UBitmap));
            cache->store(sources[i / 4].get(), key, results.back().get());
        }
    }
    // The body runs before the members are released, so the bitmaps are still alive during the
    // notice.
    ~FilledCache() { USkinReloadListener::notifySkinReloaded(); }

    std::vector<OPtr<UBitmap>> sources;
    std::vector<std::string> keys;
    std::vector<OPtr<UBitmap>> results;
};

void lookupAmong(benchmark::State& state, int32 entryCount)
{
    FilledCache filled(entryCount);
    DerivedBitmapCache* cache = DerivedBitmapCache::getInstance();
    size_t i = 0;
    for (auto _ : state) {
        // Walks the entries in turn and wraps at the end. Dividing by 4 pairs each key with the
        // source it was stored under, so entry 4321 asks source 1080.
        size_t at = i++ % filled.keys.size();
        UBitmap* found = cache->lookup(filled.sources[at / 4].get(), filled.keys[at].c_str());
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
}

void cacheLookupAmong100(benchmark::State& state)
{
    lookupAmong(state, 100);
}

void cacheLookupAmong10000(benchmark::State& state)
{
    lookupAmong(state, 10000);
}

} // namespace

BENCHMARK(cacheLookupAmong100);
BENCHMARK(cacheLookupAmong10000);
