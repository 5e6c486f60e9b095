#pragma once

#include "ui/graphics/skin/USkinReloadListener.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "base/core/runtime/Timer.h"
#include "base/core/string/String.h"
#include "base/core/templates/THashTable.h"

namespace Quillmark {

class UBitmap;

// The module's cache of bitmaps derived from a source bitmap (scaled, woven, desaturated,
// recoloured, tinted, adjusted), each under its source and a key text that names the
// derivation, so that a derivation runs once while somebody uses its result. Holders give
// their reference back through releaseEntry, which removes the entry when only the cache
// is left holding it; storing a new entry first drops every entry that only the cache
// holds, so results released the ordinary way do not pile up. A skin reload empties it.
// UI thread only.
class DerivedBitmapCache final : public FObject, private USkinReloadListener, private ITimerCallback {
    QM_CLASS(DerivedBitmapCache, FObject)
public:
    static constexpr int32 kBucketCount = 25;
    // The period of the purge timer in milliseconds.
    static constexpr int32 kPurgePeriod = 5000;

    // The module's cache, borrowed: made on first use when create is set, and registered
    // with the module's singletons. Null once the singletons are released.
    static DerivedBitmapCache* getInstance(bool create = true);

    // The bitmap derived from source under exactly the key, borrowed (a holder takes a
    // reference before the next store, which may drop it); null on a miss.
    UBitmap* lookup(UBitmap* source, const char8* key);
    // Keeps references to source and derived under a copy of the key; false, and nothing
    // stored, when the pair is present already or the entry cannot be made.
    bool store(UBitmap* source, const char8* key, UBitmap* derived);
    // Removes the first entry (in table order) whose derived bitmap is this one.
    bool removeBitmap(UBitmap* bitmap);
    // Removes the first entry (in table order) whose source is this bitmap.
    bool removeFirstOfSource(UBitmap* source);
    // Removes every entry whose derived bitmap only the cache holds.
    void purgeUnused();
    // On: purgeUnused every kPurgePeriod milliseconds; off: no more purging.
    void setPurgeTimer(bool on);
    bool isPurgeTimerOn() const { return m_purgeEnabled; }

    // Releases the slot's bitmap and empties the slot. When the caller and the cache were
    // its last two holders, the cache's entry goes too, and the bitmap with it.
    static void releaseEntry(IPtr<UBitmap>& slot);

    void onTimer(Timer* timer) override;

private:
    struct Entry {
        IPtr<UBitmap> source;
        String key;
        IPtr<UBitmap> value;

        bool operator==(const Entry& other) const;
    };

    DerivedBitmapCache();
    ~DerivedBitmapCache() override;

    static int32 bucketOf(const Entry& entry, int32 bucketCount);
    void onSkinReloaded() override;
    // Removes the first entry that matches.
    template<class Match>
    bool removeFirst(Match match);

    THashTable<Entry> m_entries;
    bool m_purgeEnabled = false;
    // Declared last, so that it stops before the entries go.
    OPtr<Timer> m_purgeTimer;
};

} // namespace Quillmark
