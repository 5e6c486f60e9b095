#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/templates/THashTable.h"

namespace Quillmark {

class UBitmap;

// The module's sections of bitmaps: copies of a rectangle of a source bitmap, shared by
// everybody who asks for the same source (by identity) and rectangle, each counted by its
// uses. The copy is made on the first acquire and dropped by the release of its last use,
// so a section is cut once however many holders draw it. UI thread only.
class BitmapSectionCache final {
public:
    static constexpr int32 kBucketCount = 10;

    BitmapSectionCache() = delete;

    // The section of source, borrowed, with one more use: the source's copy of the
    // rectangle, else an empty bitmap of its size; null (nothing stored) when neither can be
    // made, for a null source or an empty rectangle, and once the module's singletons are gone.
    static UBitmap* acquire(UBitmap* source, const Rect& section);
    // One use less; the entry and its section go with the last one.
    static void release(UBitmap* source, const Rect& section);
    // The uses of an entry, 0 when there is none.
    static int32 getUseCount(UBitmap* source, const Rect& section);
    // The entries held now.
    static int32 countEntries();

private:
    struct Entry {
        IPtr<UBitmap> source;
        Rect section;
        IPtr<UBitmap> bitmap;
        int32 uses = 0;

        bool operator==(const Entry& other) const;
    };

    // The table, one per module, released with the module's singletons.
    class Table final : public FObject {
        QM_CLASS(Table, FObject)
    public:
        Table();

        Entry* find(UBitmap* source, const Rect& section);

        THashTable<Entry> entries;

    private:
        ~Table() override = default;
    };

    // Made on first use when create is set; null once the module's singletons are gone.
    static Table* getTable(bool create);
    static int32 bucketOf(const Entry& entry, int32 bucketCount);
};

} // namespace Quillmark
