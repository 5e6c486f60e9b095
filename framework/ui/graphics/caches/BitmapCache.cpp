/*
 * Keeps bitmaps under names, holding a reference to each, and lends them out from findBitmap
 * without adding one. Destruction and skin reloads both end in removeAll, which may also make
 * DerivedBitmapCache drop an entry.
 */
#include "ui/graphics/caches/BitmapCache.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"

namespace Quillmark {

OPtr<IBitmapCache> BitmapCache::create()
{
    return adoptRef<IBitmapCache>(new BitmapCache);
}

BitmapCache::BitmapCache()
    : m_entries(0, 10)
{
}

BitmapCache::~BitmapCache()
{
    removeAll();
}

tresult BitmapCache::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IBitmapCache>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool BitmapCache::addBitmap(const char8* name, UBitmap* bitmap)
{
    return m_entries.add(Entry { String(name), bitmap });
}

UBitmap* BitmapCache::findBitmap(const char8* name)
{
    String wanted(name);
    for (const Entry& entry : m_entries) {
        if (entry.name.compare(wanted, ConstString::kCaseSensitive) == 0)
            return entry.bitmap.get();
    }
    return nullptr;
}

void BitmapCache::removeAll()
{
    for (Entry& entry : m_entries) {
        UBitmap* bitmap = entry.bitmap.get();
        if (!bitmap)
            continue;
        // Two holders: this entry and, perhaps, a derived bitmap's entry of which it is
        // the source; then that entry would keep it alive for nothing.
        bitmap->addRef();
        // release returns the count that remains, so the pair reads the count without changing it.
        bool lastButOne = bitmap->release() == 2;
        // This may destroy the bitmap. The raw pointer is used below only if the count of 2 showed
        // another holder.
        entry.bitmap = nullptr;
        if (!lastButOne)
            continue;
        if (DerivedBitmapCache* derived = DerivedBitmapCache::getInstance())
            derived->removeFirstOfSource(bitmap);
    }
    m_entries.removeAll();
}

} // namespace Quillmark
