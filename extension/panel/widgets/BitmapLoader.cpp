/*
 * Shares skin bitmaps between loaders through two maps with the same keys, one holding the bitmaps
 * and one the use counts. getPanelBitmap fills both on a successful load and releasePanelBitmaps
 * erases from both. The loader's own record of names decides whether a request counts and what its
 * destructor gives back.
 */
#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/graphics/UBitmap.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"

#include "base/core/object/IPtr.h"

#include <map>
#include <string>

using namespace Quillmark;

namespace {

// The process-wide cache and its use counts, made with the first request and destroyed,
// releasing every bitmap left, when the module is unloaded.
struct PanelBitmapCache {
    std::map<std::string, IPtr<UBitmap>> bitmaps;
    std::map<std::string, int64> counts;
};

PanelBitmapCache& panelBitmapCache()
{
    static PanelBitmapCache cache;
    return cache;
}

UBitmap* cachedPanelBitmap(const std::string& name)
{
    const auto found = panelBitmapCache().bitmaps.find(name);
    return found == panelBitmapCache().bitmaps.end() ? nullptr : found->second.get();
}

} // namespace

BitmapLoader::~BitmapLoader()
{
    releasePanelBitmaps(*this);
}

UBitmap* getPanelBitmap(BitmapLoader& loader, const char8* name)
{
    const std::string key = name ? name : "";
    // A repeated request by the same loader is answered from the cache alone: it adds no use, and
    // a name that had no bitmap is not looked up in the description again.
    if (!loader.m_asked.insert(key).second)
        return cachedPanelBitmap(key);
    loader.m_names.add(String(key.c_str()));
    PanelBitmapCache& cache = panelBitmapCache();
    if (UBitmap* cached = cachedPanelBitmap(key)) {
        // A second loader raises the count from 1 to 2, so the first release leaves 1 and the
        // bitmap stays.
        ++cache.counts[key];
        return cached;
    }
    UBitmap* loaded = UIWizard::instance().getDescription()->getBitmap(key.c_str());
    if (!loaded)
        return nullptr;
    cache.bitmaps[key] = IPtr<UBitmap>(loaded);
    cache.counts[key] = 1;
    return loaded;
}

void releasePanelBitmaps(BitmapLoader& loader)
{
    PanelBitmapCache& cache = panelBitmapCache();
    for (const String& name : loader.names()) {
        const std::string key = name.narrowText();
        const auto count = cache.counts.find(key);
        // A name that was asked for but never loaded has no count to lower.
        if (count == cache.counts.end())
            continue;
        if (count->second > 1) {
            --count->second;
            continue;
        }
        cache.counts.erase(count);
        cache.bitmaps.erase(key);
    }
    // Emptying both records makes a second release, such as the destructor's after an explicit
    // one, find nothing to lower.
    loader.m_names.removeAll();
    loader.m_asked.clear();
}

int64 panelBitmapUseCount(const char8* name)
{
    const auto found = panelBitmapCache().counts.find(name ? name : "");
    return found == panelBitmapCache().counts.end() ? 0 : found->second;
}
