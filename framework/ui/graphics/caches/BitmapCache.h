#pragma once

#include "ui/graphics/caches/IBitmapCache.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"

namespace Quillmark {

// Named bitmaps in insertion order, searched front to back. A skin reload empties it.
// UI thread only.
class BitmapCache final : public FObject, public IBitmapCache, private USkinReloadListener {
    QM_CLASS(BitmapCache, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // A new, empty cache; the caller holds its one reference.
    static OPtr<IBitmapCache> create();

    tresult queryInterface(const FUID& iid, void** obj) override;

    bool addBitmap(const char8* name, UBitmap* bitmap) override;
    UBitmap* findBitmap(const char8* name) override;
    void removeAll() override;

private:
    struct Entry {
        String name;
        IPtr<UBitmap> bitmap;

        bool operator==(const Entry& other) const { return name.compare(other.name) == 0 && bitmap == other.bitmap; }
    };

    BitmapCache();
    ~BitmapCache() override;

    void onSkinReloaded() override { removeAll(); }

    TArray<Entry> m_entries;
};

} // namespace Quillmark
