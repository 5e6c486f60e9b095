#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"

#include <string>
#include <unordered_set>

namespace Quillmark {
class UBitmap;
}

// The claim of one page or widget on the panel's shared skin bitmaps: the names it asked
// for, each once, in the order first asked. A page or widget carries one from its
// construction to its destruction, asks for its bitmaps through getPanelBitmap and gives
// them up when it goes. Main thread of the panel only, like the cache it feeds.
class BitmapLoader {
public:
    BitmapLoader() = default;
    // Gives up the claim on every name held (releasePanelBitmaps).
    ~BitmapLoader();
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;

    const Quillmark::TArray<Quillmark::String>& names() const { return m_names; }

private:
    friend Quillmark::UBitmap* getPanelBitmap(BitmapLoader& loader, const Quillmark::char8* name);
    friend void releasePanelBitmaps(BitmapLoader& loader);

    Quillmark::TArray<Quillmark::String> m_names;
    // The same names, looked up when one is asked for: a page asks for dozens.
    std::unordered_set<std::string> m_asked;
};

// The skin bitmap of that name (exact, case-sensitive) through the panel's one cache, or
// null when the current skin has none. The cache keeps the reference: the pointer is
// borrowed, and a caller that stores it adds its own. The first loader that gets a name
// loads it from the skin holder's description; every further loader shares it and counts
// once, however often it asks; the bitmap leaves the cache with the last of them.
Quillmark::UBitmap* getPanelBitmap(BitmapLoader& loader, const Quillmark::char8* name);
// Gives up loader's claim on each of its names; a name whose count reaches zero leaves the
// cache, and the loader holds none afterwards. Run by the loader's destructor.
void releasePanelBitmaps(BitmapLoader& loader);
// The number of live loaders that hold name and got its bitmap; 0 when it is not cached.
Quillmark::int64 panelBitmapUseCount(const Quillmark::char8* name);
