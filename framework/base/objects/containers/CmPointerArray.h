#pragma once

#include "base/objects/containers/CmContainer.h"

namespace Quillmark {

// The storage that CmArray and CmOrderedArray share: a contiguous block of item pointers
// whose allocated capacity is the container's size, with the items in its first slots.
// When an insertion finds the block full it grows by the growth delta: 0 refuses the
// insertion, -1 doubles the capacity (10 from none), a positive delta adds that many slots.
class CmPointerArray : public CmContainer {
public:
    static constexpr int32 kFixedSize = 0;
    static constexpr int32 kDoubling = -1;

    ~CmPointerArray() override;

    int32 capacity() const override { return m_size; }
    int32 count() const override { return m_itemCount; }
    bool isEmpty() const override { return m_itemCount == 0; }
    // Removes the first slot that holds the iterator's current item.
    bool removeCurrent(CmIterator& iterator) override;
    bool removeAt(int32 index) override;
    // Releases the items per mode; the storage stays.
    void removeAll() override;
    CmObject* at(int32 index) const override;
    // The number of items whose isEqual accepts probe.
    int32 countEqual(const CmObject* probe) const override;
    std::unique_ptr<CmIterator> newIterator() const override;

    // Range-for over the items in index order; adding or removing invalidates the walk.
    CmObject* const* begin() const { return slots(); }
    CmObject* const* end() const { return slots() + m_itemCount; }

    int32 delta() const { return m_delta; }
    // Reallocates to n slots, releasing the items from n on per mode; 0 frees the storage.
    // False only when the allocation fails, leaving the array as it was.
    bool setCapacity(int32 n);
    // Orders the items by compare; items that compare equal may end in any order.
    void sort();

protected:
    CmPointerArray(int32 capacity, int32 delta);
    // An empty array with other's delta and capacity; the class's own constructor then
    // copies the items.
    CmPointerArray(const CmPointerArray& other);

    // Drops the items and storage, takes other's delta and capacity, then copyFrom.
    void assignArray(const CmPointerArray& other);
    // Stores item at position 0 .. count, growing when full, and retains it per mode.
    bool insertSlot(int32 position, CmObject* item);
    // Raises the capacity to n when it is smaller.
    bool ensureCapacity(int32 n) { return m_size >= n || setCapacity(n); }
    // The first index from start on that holds this very pointer, or -1.
    int32 slotOf(const CmObject* item, int32 start = 0) const;
    // Where item goes to stay after every item that it does not compare below; with
    // frontOnEqualFirst an item equal to the first item goes in front of it.
    int32 sortedPosition(const CmObject* item, bool frontOnEqualFirst) const;
    // Sets the delta read from a stream; a negative one doubles.
    void setDelta(int32 delta) { m_delta = delta < 0 ? kDoubling : delta; }

    CmObject** slots() const { return m_storage.get(); }
    // For a subclass that filled the slots up to n itself.
    void setItemCount(int32 n) { m_itemCount = n; }

private:
    bool grow();

    int32 m_delta;
    int32 m_itemCount = 0;
    std::unique_ptr<CmObject*[]> m_storage;
};

} // namespace Quillmark
