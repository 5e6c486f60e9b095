#pragma once

#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

// A first-in-first-out view of a linked list: items enter at the tail and leave at the
// head.
class CmQueue : public CmLinkedList {
    QM_CMOBJECT_CLASS(CmQueue, CmLinkedList)
public:
    CmQueue() = default;
    CmQueue(const CmQueue& other);
    explicit CmQueue(const CmContainer& other);
    CmQueue& operator=(const CmQueue& other);

    [[nodiscard]] CmObject* clone() const override;

    bool enqueue(CmObject* item) { return append(item); }
    // The oldest item, handed to the caller unreleased; null when empty.
    CmObject* dequeue() { return removeFirst(); }
    CmObject* peek() const { return at(0); }
};

} // namespace Quillmark
