#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UBitmap;

// An ordered set of bitmaps, some with names, and a current one. Names are paired with
// bitmaps by position only: a collection filled by addBitmap alone names its n-th bitmap
// with its n-th name; bitmaps of resources come without names.
class UBitmapCollection : public CmObject {
    QM_CLASS(UBitmapCollection, CmObject)
public:
    // A module handle of null stands for this module.
    using ModuleHandle = void*;

    UBitmapCollection();
    // Adds the bitmap under the name and selects it.
    UBitmapCollection(UBitmap* bitmap, const char8* name);
    // The resource bitmaps of the ids first to first + count - 1; selects the first.
    UBitmapCollection(int32 firstResourceId, int32 count, ModuleHandle module);
    // One resource bitmap per id up to the terminating 0; selects the first.
    UBitmapCollection(const int32* resourceIds, ModuleHandle module);
    // Shares the other's bitmaps, copies its names and selects the same bitmap.
    UBitmapCollection(const UBitmapCollection& other);
    UBitmapCollection& operator=(const UBitmapCollection&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapCollection(*this); }

    virtual bool isValid() const { return true; }
    // Appends the bitmap of a module resource, without a name.
    virtual bool addResourceBitmap(int32 resourceId, ModuleHandle module);
    // Appends the bitmap (keeping a reference) and the name (empty for null); a null
    // bitmap adds neither.
    virtual bool addBitmap(UBitmap* bitmap, const char8* name);
    virtual int32 getBitmapCount() const;
    // An index outside the collection selects none.
    virtual bool selectBitmap(int32 index);
    // Borrowed; null when none is selected.
    virtual UBitmap* getCurrentBitmap() const;
    // Borrowed; null outside the collection.
    virtual UBitmap* getBitmapAt(int32 index) const;
    // The bitmap at the position of the first equal name (case-sensitive), borrowed.
    virtual UBitmap* getBitmapByName(const char8* name) const;

protected:
    ~UBitmapCollection() override = default;

private:
    CmArray m_bitmaps;
    CmArray m_names;
    UBitmap* m_current = nullptr;
};

} // namespace Quillmark
