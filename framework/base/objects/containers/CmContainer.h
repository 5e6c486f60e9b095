#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmIterator.h"
#include "base/objects/object/CmObject.h"

#include <memory>

namespace Quillmark {

class CmLinkedList;
class CmObjectFilter;

// The abstract base of the framework's object containers. A container holds pointers to
// CmObject items; its ownership mode decides what happens to an item's reference count
// when the item enters or leaves:
//
//   kNotOwned  nothing on insertion or removal; copies hold the same pointers.
//   kOwned     insertion takes over the caller's reference, removal releases it; copies
//              hold clones.
//   kShared    insertion adds a reference, removal releases it; copies hold the same
//              items, each with a reference more.
//
// The mode is read when an item enters or leaves; changing it leaves held items alone.
// Operations that hand an item back instead of dropping it (removeFirst, pop, dequeue)
// do not release it: the caller then holds the container's reference.
//
// Equality is the items' isEqual and order their compare. Containers have no locks: their
// owners guard them.
class CmContainer : public CmObject {
    QM_CMOBJECT_CLASS(CmContainer, CmObject)
public:
    static constexpr int16 kNotOwned = 0;
    static constexpr int16 kOwned = 1;
    static constexpr int16 kShared = 2;

    int16 getOwnership() const { return m_ownership; }
    void setOwnership(int16 mode) { m_ownership = mode; }

    virtual int32 capacity() const { return m_size; }
    virtual int32 count() const { return m_size; }
    virtual bool isEmpty() const { return count() == 0; }
    // False for a null item or when the container cannot take it.
    virtual bool add(CmObject* item) = 0;
    // Removes the item at the iterator's current position.
    virtual bool removeCurrent(CmIterator& iterator) = 0;
    // Removes the stored item that is this very pointer.
    virtual bool remove(CmObject* item) = 0;
    virtual bool removeAt(int32 index) = 0;
    virtual void removeAll() = 0;
    // Null for an index outside the container.
    virtual CmObject* at(int32 index) const;
    // The first item that probe's isEqual accepts, or null (also for a null probe).
    virtual CmObject* find(const CmObject* probe) const;
    virtual bool contains(const CmObject* probe) const;
    virtual bool containsIdentical(const CmObject* item) const;
    virtual int32 countEqual(const CmObject* probe) const;
    // The position of the first item that probe's isEqual accepts, or -1.
    virtual int32 indexOf(const CmObject* probe) const;
    // A new iterator on the first item.
    virtual std::unique_ptr<CmIterator> newIterator() const = 0;
    // Takes over other's ownership mode, then adds each of its items (clones in kOwned).
    // Items already held stay.
    virtual void copyFrom(const CmContainer& other);

    // Writes the mode, the count and each item as a shared object record.
    bool writeToStream(CmStreamContext& context) override;
    // Adds the items of a record written by writeToStream, each holding the reference its
    // reading made, and takes over the record's mode; a record in kNotOwned is read as
    // kShared, so that the container releases the items it made.
    bool readFromStream(CmStreamContext& context) override;
    // The mode as the integer "ownership" (left out for kNotOwned) and the items in the
    // object list "obj". Restoring adds the objects of the list as reading a stream does,
    // and takes the mode as reading a stream does.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

    // Adds each item of other as copyFrom does, keeping this container's mode.
    bool addAll(const CmContainer& other);
    // Adds each item of other, then evens out the references so that each item has one
    // more than before when addReference is true, and as many as before otherwise.
    bool addAll(const CmContainer& other, bool addReference);
    bool removeAllOf(const CmContainer& other);
    // Visits the items in order until the filter refuses one.
    void forEach(CmObjectFilter& filter) const;
    CmObject* findFirst(CmObjectFilter& filter) const;
    CmObject* findLast(CmObjectFilter& filter) const;
    // Adds every matching item to target; true when at least one matched.
    bool collect(CmObjectFilter& filter, CmContainer& target) const;
    // A new list, not owning, of the items whose isEqual accepts probe, in order.
    OPtr<CmLinkedList> selectEqual(const CmObject* probe) const;
    // Visits the items on up to threadCount threads (all the process may use when below 1),
    // each taking at least minPerThread items, until the filter refuses one. The filter is
    // called from several threads at once; nobody may change the container meanwhile.
    // True when every item was visited.
    bool iterateConcurrently(CmObjectFilter& filter, int32 threadCount, int32 minPerThread) const;

protected:
    CmContainer() = default;
    CmContainer(const CmContainer& other)
        : CmObject(other)
    {
    }
    CmContainer& operator=(const CmContainer&) = delete;

    // The mode a container takes after reading a record written in mode.
    static int16 ownershipAfterReading(int16 mode);
    // Adds a reference in kShared.
    void retainItem(CmObject* item) const;
    // Releases in kOwned and kShared.
    void releaseItem(CmObject* item) const;
    // What copyFrom and addAll add for item: its clone in kOwned, else the item.
    [[nodiscard]] CmObject* copyItem(CmObject* item) const;
    // A list, not owning, of the items as they are now: a container adding its own items
    // walks this instead of itself.
    OPtr<CmLinkedList> snapshot() const;
    // Removes all items, then copyFrom; nothing when other is this container.
    void assignFrom(const CmContainer& other);

    int32 m_size = 0;
    int16 m_ownership = kNotOwned;
};

} // namespace Quillmark
