/*
 * Keeps bitmaps and their names in two arrays matched by index, plus a plain pointer to the
 * selected bitmap. The filling constructors run the default one first, so the ownership modes are
 * set before anything is added, then select index 0. A lookup by name finds a position among the
 * names and reads the bitmap at that position.
 */
#include "ui/graphics/bitmaps/UBitmapCollection.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapResource.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"

#include <cstring>

namespace Quillmark {

UBitmapCollection::UBitmapCollection()
    : m_bitmaps(5, 5)
    , m_names(0, 10)
{
    m_bitmaps.setOwnership(CmContainer::kShared);
    m_names.setOwnership(CmContainer::kOwned);
}

UBitmapCollection::UBitmapCollection(UBitmap* bitmap, const char8* name)
    : UBitmapCollection()
{
    addBitmap(bitmap, name);
    // After a null bitmap the collection is empty, and this selects none.
    selectBitmap(0);
}

UBitmapCollection::UBitmapCollection(int32 firstResourceId, int32 count, ModuleHandle module)
    : UBitmapCollection()
{
    for (int32 i = 0; i < count; ++i)
        addResourceBitmap(firstResourceId + i, module);
    selectBitmap(0);
}

UBitmapCollection::UBitmapCollection(const int32* resourceIds, ModuleHandle module)
    : UBitmapCollection()
{
    // A null list is treated like an empty one.
    for (const int32* id = resourceIds; id && *id != 0; ++id)
        addResourceBitmap(*id, module);
    selectBitmap(0);
}

// The copied selection pointer stays valid because both collections share the same bitmaps.
UBitmapCollection::UBitmapCollection(const UBitmapCollection& other)
    : CmObject(other)
    , m_bitmaps(other.m_bitmaps)
    , m_names(other.m_names)
    , m_current(other.m_current)
{
}

bool UBitmapCollection::addResourceBitmap(int32 resourceId, ModuleHandle module)
{
    // The local pointer gives up its reference on return; the array's own keeps the bitmap alive.
    OPtr<UBitmap> bitmap = adoptRef<UBitmap>(new UBitmapResource(resourceId, module));
    return m_bitmaps.add(bitmap.get());
}

bool UBitmapCollection::addBitmap(UBitmap* bitmap, const char8* name)
{
    // Null still answers true, and skipping both arrays keeps their positions in step.
    if (!bitmap)
        return true;
    m_bitmaps.add(bitmap);
    m_names.add(new CmString(name ? name : ""));
    return true;
}

int32 UBitmapCollection::getBitmapCount() const
{
    return m_bitmaps.count();
}

bool UBitmapCollection::selectBitmap(int32 index)
{
    // An index out of range clears the earlier selection and still answers true.
    m_current = getBitmapAt(index);
    return true;
}

UBitmap* UBitmapCollection::getCurrentBitmap() const
{
    return m_current;
}

UBitmap* UBitmapCollection::getBitmapAt(int32 index) const
{
    return static_cast<UBitmap*>(m_bitmaps.at(index));
}

UBitmap* UBitmapCollection::getBitmapByName(const char8* name) const
{
    if (!name)
        return nullptr;
    for (int32 i = 0; i < m_names.count(); ++i) {
        auto* entry = static_cast<CmString*>(m_names.at(i));
        if (std::strcmp(entry->narrowText(), name) == 0)
            return getBitmapAt(i);
    }
    return nullptr;
}

} // namespace Quillmark
