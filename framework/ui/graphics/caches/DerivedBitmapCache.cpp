/*
 * Keeps derived bitmaps in a hash table under source and key, and uses reference counts to tell
 * which results are still in use. An entry goes when its last outside holder calls releaseEntry,
 * or in a purge run by store or by the optional timer. Entries hold counted references to both
 * bitmaps, so a source stays alive as long as something derived from it is cached.
 */
#include "ui/graphics/caches/DerivedBitmapCache.h"

#include "ui/graphics/UBitmap.h"
#include "base/core/object/Singletons.h"
#include "base/core/string/TextHash.h"

#include <cstdint>

namespace Quillmark {

namespace {

DerivedBitmapCache* s_instance = nullptr;

// The count of an object's references, read without changing it.
uint32 referenceCount(FUnknown* object)
{
    object->addRef();
    return object->release();
}

} // namespace

// The value is left out, so lookup can probe with a null one. Sources compare by identity, not by
// pixels.
bool DerivedBitmapCache::Entry::operator==(const Entry& other) const
{
    return source.get() == other.source.get() && key.compare(other.key, ConstString::kCaseSensitive) == 0;
}

DerivedBitmapCache::DerivedBitmapCache()
    : m_entries(kBucketCount, &DerivedBitmapCache::bucketOf)
{
}

DerivedBitmapCache::~DerivedBitmapCache()
{
    // The timer calls back into this object, so it has to stop before the object goes.
    setPurgeTimer(false);
}

DerivedBitmapCache* DerivedBitmapCache::getInstance(bool create)
{
    if (s_instance || !create || Singletons::isTerminated())
        return s_instance;
    s_instance = new DerivedBitmapCache;
    Singletons::registerInstance(s_instance);
    return s_instance;
}

int32 DerivedBitmapCache::bucketOf(const Entry& entry, int32 bucketCount)
{
    uint64 address = reinterpret_cast<uintptr_t>(entry.source.get());
    uint64 sum = (address >> 4) + hashString8(entry.key.narrowText(), static_cast<uint32>(bucketCount));
    return static_cast<int32>(sum % static_cast<uint64>(bucketCount));
}

UBitmap* DerivedBitmapCache::lookup(UBitmap* source, const char8* key)
{
    Entry probe { source, key, nullptr };
    return m_entries.find(probe).value.get();
}

bool DerivedBitmapCache::store(UBitmap* source, const char8* key, UBitmap* derived)
{
    Entry entry { source, key, derived };
    if (m_entries.contains(entry))
        return false;
    // The local entry already holds source and derived, so this purge can't drop them, even when
    // source is itself a result that only the cache held.
    purgeUnused();
    return m_entries.add(entry);
}

template<class Match>
bool DerivedBitmapCache::removeFirst(Match match)
{
    for (auto walk = m_entries.newIterator(); !walk->done();) {
        if (match(walk->current()))
            return m_entries.removeCurrent(*walk);
        walk->next();
    }
    return false;
}

bool DerivedBitmapCache::removeBitmap(UBitmap* bitmap)
{
    return removeFirst([bitmap](const Entry& entry) { return entry.value.get() == bitmap; });
}

// Takes out one entry per call; a source with several derivations needs repeated calls until the
// answer is false.
bool DerivedBitmapCache::removeFirstOfSource(UBitmap* source)
{
    return removeFirst([source](const Entry& entry) { return entry.source.get() == source; });
}

void DerivedBitmapCache::purgeUnused()
{
    for (auto walk = m_entries.newIterator(); !walk->done();) {
        const Entry& entry = walk->current();
        // A count of 1 is the table's own reference. removeCurrent leaves the walk on the
        // following entry, so next is called only when nothing was removed.
        if (entry.value && referenceCount(entry.value) <= 1)
            m_entries.removeCurrent(*walk);
        else
            walk->next();
    }
}

void DerivedBitmapCache::setPurgeTimer(bool on)
{
    m_purgeEnabled = on;
    // Stopping the old timer first means that switching on twice leaves one timer, with its period
    // started again.
    if (m_purgeTimer)
        m_purgeTimer->stop();
    m_purgeTimer = nullptr;
    if (on)
        m_purgeTimer = adoptRef(Timer::create(this, kPurgePeriod));
}

void DerivedBitmapCache::releaseEntry(IPtr<UBitmap>& slot)
{
    UBitmap* bitmap = slot.get();
    if (!bitmap)
        return;
    // Counted while the slot still holds its reference. With two slots and the cache the count is
    // 3, so the first release keeps the entry; the second sees 2 and removes it.
    uint32 holders = referenceCount(bitmap);
    slot = nullptr;
    // The cache, when it was the other holder, still keeps the bitmap alive here.
    if (holders == 2) {
        if (DerivedBitmapCache* cache = getInstance(false))
            cache->removeBitmap(bitmap);
    }
}

void DerivedBitmapCache::onTimer(Timer*)
{
    purgeUnused();
}

void DerivedBitmapCache::onSkinReloaded()
{
    // Bitmaps that others still hold live on through their own references; only the sharing ends.
    m_entries.removeAll();
}

} // namespace Quillmark
