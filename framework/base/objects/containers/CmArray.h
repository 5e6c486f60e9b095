#pragma once

#include "base/objects/containers/CmPointerArray.h"

namespace Quillmark {

// An array of items in insertion order, with positional insertion and replacement,
// swapping, sorted insertion and an explicit sort. Lookups are linear: find and contains
// ask the stored items' isEqual, remove looks for the very pointer.
class CmArray : public CmPointerArray {
    QM_CMOBJECT_CLASS(CmArray, CmContainer)
public:
    explicit CmArray(int32 capacity = 0, int32 delta = 10);
    CmArray(const CmArray& other);
    // Delta 10, room for other's items, then copyFrom.
    explicit CmArray(const CmContainer& other);
    CmArray& operator=(const CmArray& other);

    [[nodiscard]] CmObject* clone() const override;

    // Appends.
    bool add(CmObject* item) override;
    bool remove(CmObject* item) override;
    CmObject* find(const CmObject* probe) const override;
    bool contains(const CmObject* probe) const override;
    bool containsIdentical(const CmObject* item) const override;

    // The largest growth delta reading keeps unless more items than that were read.
    static constexpr int32 kMaxStreamedDelta = 1024;

    // The growth delta, then the container form; the doubling delta is written as 10.
    bool writeToStream(CmStreamContext& context) override;
    // Grows by doubling while the items arrive, then takes the delta read, bounded by
    // kMaxStreamedDelta or the item count, whichever is larger.
    bool readFromStream(CmStreamContext& context) override;

    // At index 0 .. count.
    bool insertAt(int32 index, CmObject* item);
    // Releases the old item per mode, then stores and retains item per mode.
    bool setAt(int32 index, CmObject* item);
    // True (and nothing moves) when both indexes are equal.
    bool swap(int32 index1, int32 index2);
    int32 indexOfEqual(const CmObject* probe) const;
    int32 indexOfIdentical(const CmObject* item) const;
    int32 indexOfCurrent(CmIterator& iterator) const;
    // Inserts item after every held item it does not compare below; an item equal to the
    // first item goes in front of it.
    bool addSorted(CmObject* item);
    // Merges the items of other, which is sorted, into this sorted array, each at the
    // place addSorted would give it.
    bool addAllSorted(const CmContainer& other);
};

} // namespace Quillmark
