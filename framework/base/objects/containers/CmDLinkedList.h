#pragma once

#include "base/core/templates/TDListNode.h"
#include "base/objects/containers/CmNodeList.h"

namespace Quillmark {

// A doubly linked list of items in insertion order: like CmLinkedList, but removal at the
// tail and going back are constant time. Its reference-item insertions find the reference
// item by equality.
class CmDLinkedList : public CmNodeList<TDListNode<CmObject*>> {
    QM_CMOBJECT_CLASS(CmDLinkedList, CmContainer)
public:
    CmDLinkedList() = default;
    CmDLinkedList(const CmDLinkedList& other);
    explicit CmDLinkedList(const CmContainer& other);
    CmDLinkedList& operator=(const CmDLinkedList& other);

    [[nodiscard]] CmObject* clone() const override;

    // After or before the first node whose item is equal to reference.
    bool insertAfter(const CmObject* reference, CmObject* item);
    bool insertBefore(const CmObject* reference, CmObject* item);
};

} // namespace Quillmark
