#pragma once

#include "base/objects/containers/CmContainer.h"
#include "base/objects/containers/CmIDLink.h"

namespace Quillmark {

// An intrusive doubly linked list of CmIDLink elements: linking and unlinking at a known
// element take constant time and allocate nothing. Through the container interface it
// answers no equality queries (find, contains and countEqual find nothing, remove removes
// nothing); findEqual, containsEqual, countEqualItems, indexOfEqual and removeEqual ask the
// elements' isEqual.
//
// Callers keep the rules of intrusive lists: a position element belongs to this list, an
// element inserted is in no list. An element can be in one list at a time, so a copy holds
// owned clones (kOwned) whatever the mode of the list copied. Moving elements between lists
// (takeOver, swap, appendList, prependList) hands over the references the lists hold.
class CmIDLinkedList : public CmContainer {
    QM_CMOBJECT_CLASS(CmIDLinkedList, CmContainer)
public:
    CmIDLinkedList() = default;
    CmIDLinkedList(const CmIDLinkedList& other);
    CmIDLinkedList& operator=(const CmIDLinkedList& other);
    ~CmIDLinkedList() override;

    [[nodiscard]] CmObject* clone() const override;
    // removeAll, then copyFrom; nothing for this list itself.
    CmIDLinkedList& assign(const CmIDLinkedList& other);

    // Appends item when it is a CmIDLink.
    bool add(CmObject* item) override;
    bool removeCurrent(CmIterator& iterator) override;
    // Removes nothing: the list answers no equality through contains.
    bool remove(CmObject* item) override;
    bool removeAt(int32 index) override;
    // Releases the elements per mode, head first.
    void removeAll() override;
    CmObject* at(int32 index) const override;
    CmObject* find(const CmObject* probe) const override;
    bool contains(const CmObject* probe) const override;
    int32 countEqual(const CmObject* probe) const override;
    std::unique_ptr<CmIterator> newIterator() const override;
    // Adds owned clones of other's items; this list's mode becomes kOwned.
    void copyFrom(const CmContainer& other) override;

    CmIDLink* head() const { return m_head; }
    CmIDLink* tail() const { return m_tail; }

    bool append(CmIDLink* element);
    bool prepend(CmIDLink* element);
    // Directly after or before position; false on an empty list or for null arguments.
    bool insertAfter(CmIDLink* position, CmIDLink* element);
    bool insertBefore(CmIDLink* position, CmIDLink* element);
    bool insertAfter(CmIterator& iterator, CmIDLink* element);
    bool insertBefore(CmIterator& iterator, CmIDLink* element);
    // Index 0 prepends, the count appends; false outside 0 to count.
    bool insertAt(int32 index, CmIDLink* element);
    // After the elements that compare below or equal to it.
    bool insertOrdered(CmIDLink* element);
    // Puts element in the place of the element at index, which goes through the release
    // step; element's reference is taken over. False outside 0 to count - 1.
    bool replaceAt(int32 index, CmIDLink* element);
    // Takes a linked element out, clears its links and releases it per mode.
    bool unlink(CmIDLink* element);
    // Unlinks element itself when an element of the list is equal to it.
    bool removeEqual(CmIDLink* element);
    // Take the head or tail out and hand it to the caller unreleased, its links cleared;
    // null when empty.
    CmIDLink* removeFirst();
    CmIDLink* removeLast();

    int32 indexOfEqual(const CmObject* probe) const;
    int32 indexOfCurrent(CmIterator& iterator) const;
    CmIDLink* findEqual(const CmObject* probe) const;
    bool containsEqual(const CmObject* probe) const { return findEqual(probe) != nullptr; }
    int32 countEqualItems(const CmObject* probe) const;

    // Empties this list, then takes other's elements and mode, leaving other empty.
    bool takeOver(CmIDLinkedList& other);
    // Exchanges elements and modes.
    bool swap(CmIDLinkedList& other);
    // Moves other's elements after the tail or before the head, leaving other empty; an
    // empty list takes over. False for this list itself, and when one list holds
    // references to its elements and the other does not.
    bool appendList(CmIDLinkedList& other);
    bool prependList(CmIDLinkedList& other);

private:
    static CmIDLink* asLink(CmObject* item);
    CmIDLink* linkAt(int32 index) const;
    void linkAfter(CmIDLink* position, CmIDLink* element);
    void linkBefore(CmIDLink* position, CmIDLink* element);
    void linkFirst(CmIDLink* element);
    bool isLinked(const CmIDLink* element) const;
    // Joins element's neighbours and clears its links; the count drops.
    void detach(CmIDLink* element);
    bool holdsReferences() const { return m_ownership != kNotOwned; }
    // Moves other's chain to the end (or start) of this list.
    bool joinList(CmIDLinkedList& other, bool atEnd);

    CmIDLink* m_head = nullptr;
    CmIDLink* m_tail = nullptr;
};

} // namespace Quillmark
