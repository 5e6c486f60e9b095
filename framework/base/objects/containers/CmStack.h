#pragma once

#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

// A last-in-first-out view of a linked list: the head is the top.
class CmStack : public CmLinkedList {
    QM_CMOBJECT_CLASS(CmStack, CmLinkedList)
public:
    CmStack() = default;
    CmStack(const CmStack& other);
    explicit CmStack(const CmContainer& other);
    CmStack& operator=(const CmStack& other);

    [[nodiscard]] CmObject* clone() const override;

    bool push(CmObject* item) { return prepend(item); }
    // The most recently pushed item, handed to the caller unreleased; null when empty.
    CmObject* pop() { return removeFirst(); }
    CmObject* top() const { return at(0); }
    CmObject* removeBottom() { return removeLast(); }
};

} // namespace Quillmark
