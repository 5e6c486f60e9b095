#pragma once

#include "base/objects/containers/CmContainer.h"
#include "base/objects/containers/CmILink.h"

namespace Quillmark {

// An intrusive singly linked list: its items are CmILink objects chained through their
// own successor pointers, so it allocates nothing. It answers no equality queries through
// the container interface (find, contains and countEqual find nothing, and remove removes
// nothing); findEqual, containsEqual, countEqualLinks and indexOfEqual ask the links'
// isEqual, and removeLink removes a link.
//
// A link can be in one intrusive list at a time, so a copy holds clones of the links and
// owns them (kOwned), whatever the mode of the list copied.
class CmILinkedList : public CmContainer {
    QM_CMOBJECT_CLASS(CmILinkedList, CmContainer)
public:
    CmILinkedList() = default;
    CmILinkedList(const CmILinkedList& other);
    explicit CmILinkedList(const CmContainer& other);
    CmILinkedList& operator=(const CmILinkedList& other);
    ~CmILinkedList() override;

    [[nodiscard]] CmObject* clone() const override;

    // Appends item when it is a CmILink.
    bool add(CmObject* item) override;
    bool removeCurrent(CmIterator& iterator) override;
    bool remove(CmObject* item) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    CmObject* at(int32 index) const override;
    CmObject* find(const CmObject* probe) const override;
    bool contains(const CmObject* probe) const override;
    int32 countEqual(const CmObject* probe) const override;
    std::unique_ptr<CmIterator> newIterator() const override;
    // Adds owned clones of other's links; this list's mode becomes kOwned.
    void copyFrom(const CmContainer& other) override;

    CmILink* head() const { return m_head; }
    CmILink* tail() const { return m_tail; }
    // The held link before link; null for the head or a link not held.
    CmILink* linkBefore(const CmILink* link) const;

    bool append(CmILink* link);
    bool prepend(CmILink* link);
    // Right after or before the held link reference; false when it is not held.
    bool insertAfter(CmILink* reference, CmILink* link);
    bool insertBefore(CmILink* reference, CmILink* link);
    bool insertAfterCurrent(CmIterator& iterator, CmILink* link);
    bool insertBeforeCurrent(CmIterator& iterator, CmILink* link);
    // Before the link at index 0 .. count - 1.
    bool insertAt(int32 index, CmILink* link);
    // Puts link in place of the link at index, releasing the old one per mode; link's
    // reference is taken over, not added to.
    bool setAt(int32 index, CmILink* link);
    // Unlink the head or tail link and hand it to the caller unreleased; null when empty.
    CmILink* removeFirst();
    CmILink* removeLast();
    // Unlinks this very link and releases it per mode; false when it is not held.
    bool removeLink(CmILink* link);
    // Removes link itself when some held link is equal to it.
    bool removeEqual(CmILink* link);

    CmILink* findEqual(const CmObject* probe) const;
    bool containsEqual(const CmObject* probe) const;
    int32 countEqualLinks(const CmObject* probe) const;
    int32 indexOfEqual(const CmObject* probe) const;
    int32 indexOfCurrent(CmIterator& iterator) const;

private:
    bool holds(const CmILink* link) const;
    CmILink* linkAt(int32 index) const;
    static CmILink* asLink(CmObject* item);
    // Links link in after before (null: at the head).
    void linkAfter(CmILink* before, CmILink* link);
    // Unlinks link, which is held, and clears its successor.
    CmILink* unlink(CmILink* link);

    CmILink* m_head = nullptr;
    CmILink* m_tail = nullptr;
};

} // namespace Quillmark
