/*
 * Cuts rectangles out of bitmaps and shares each cut between callers by counting its uses. acquire
 * and release look an entry up by source and rectangle; acquire adds one on a miss, and release
 * removes it when its count reaches zero. Only acquire creates the table, so before the first
 * acquire the other calls find nothing. The pointer handed out is borrowed, so each successful
 * acquire needs one release with the same source and rectangle.
 */
#include "ui/graphics/caches/BitmapSectionCache.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/Singletons.h"
#include "ui/graphics/UBitmap.h"

#include <cstdint>

namespace Quillmark {

// Leaves out bitmap and uses, so that a probe without them matches the stored entry.
bool BitmapSectionCache::Entry::operator==(const Entry& other) const
{
    return source.get() == other.source.get() && section == other.section;
}

BitmapSectionCache::Table::Table()
    : entries(kBucketCount, &BitmapSectionCache::bucketOf)
{
}

BitmapSectionCache::Table* BitmapSectionCache::getTable(bool create)
{
    static Table* table = nullptr;
    if (table || !create || Singletons::isTerminated())
        return table;
    table = new Table;
    Singletons::registerInstance(table);
    return table;
}

// The source's address by 16 plus the four edges, in unsigned arithmetic so that any
// rectangle gives a bucket.
int32 BitmapSectionCache::bucketOf(const Entry& entry, int32 bucketCount)
{
    // A source at address 4096 with edges 0, 0, 20 and 10 sums to 256 + 30 = 286, which is bucket
    // 6 of 10. An edge of -1 counts as 4294967295, so the remainder is never negative.
    uint64 sum = uint64(reinterpret_cast<uintptr_t>(entry.source.get())) / 16;
    for (int32 edge : { entry.section.left, entry.section.top, entry.section.right, entry.section.bottom })
        sum += uint64(uint32(edge));
    return static_cast<int32>(sum % uint64(bucketCount));
}

BitmapSectionCache::Entry* BitmapSectionCache::Table::find(UBitmap* source, const Rect& section)
{
    Entry probe { source, section, nullptr, 0 };
    Entry& found = entries.find(probe);
    // On a miss the table answers an entry without a bitmap; acquire stores none like that, so the
    // bitmap tells the two apart.
    return found.bitmap ? &found : nullptr;
}

UBitmap* BitmapSectionCache::acquire(UBitmap* source, const Rect& section)
{
    Table* cache = getTable(true);
    if (!cache || !source || section.isEmpty())
        return nullptr;
    if (Entry* entry = cache->find(source, section)) {
        ++entry->uses;
        return entry->bitmap.get();
    }
    OPtr<UBitmap> copy = adoptRef(source->copyRegion(section));
    if (!copy)
        copy = adoptRef(new UBitmap(Point(section.right - section.left, section.bottom - section.top), 0));
    // The entry takes its own reference, which keeps the section alive after copy goes out of
    // scope.
    Entry entry { source, section, copy.get(), 1 };
    if (!cache->entries.add(entry))
        return nullptr;
    return copy.get();
}

void BitmapSectionCache::release(UBitmap* source, const Rect& section)
{
    Table* cache = getTable(false);
    Entry* entry = cache ? cache->find(source, section) : nullptr;
    if (!entry || --entry->uses > 0)
        return;
    cache->entries.remove(Entry { source, section, nullptr, 0 });
}

int32 BitmapSectionCache::getUseCount(UBitmap* source, const Rect& section)
{
    Table* cache = getTable(false);
    Entry* entry = cache ? cache->find(source, section) : nullptr;
    return entry ? entry->uses : 0;
}

int32 BitmapSectionCache::countEntries()
{
    Table* cache = getTable(false);
    return cache ? cache->entries.count() : 0;
}

} // namespace Quillmark
