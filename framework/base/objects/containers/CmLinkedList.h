#pragma once

#include "base/core/templates/TListNode.h"
#include "base/objects/containers/CmNodeList.h"

namespace Quillmark {

// A singly linked list of items in insertion order: constant-time append, prepend and
// removal at the head; removal at the tail and going back walk from the head. Its
// reference-item insertions find the reference item by pointer.
class CmLinkedList : public CmNodeList<TListNode<CmObject*>> {
    QM_CMOBJECT_CLASS(CmLinkedList, CmContainer)
public:
    CmLinkedList() = default;
    CmLinkedList(const CmLinkedList& other);
    // A copy of any container's items, as copyFrom makes it.
    explicit CmLinkedList(const CmContainer& other);
    CmLinkedList& operator=(const CmLinkedList& other);

    [[nodiscard]] CmObject* clone() const override;

    bool append(CmObject* item) { return add(item); }
    // After or before the first node holding this very reference item.
    bool insertAfter(const CmObject* reference, CmObject* item);
    bool insertBefore(const CmObject* reference, CmObject* item);
    // Inserts item after every held item it does not compare below, and before the head
    // item when it does not compare above it.
    bool addSorted(CmObject* item);
    int32 indexOfIdentical(const CmObject* item) const;
    // Adds every item of other through add, without clones whatever the mode. True.
    bool appendAll(const CmContainer& other);
};

} // namespace Quillmark
