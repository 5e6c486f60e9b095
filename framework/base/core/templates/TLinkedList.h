/*
 * Adds to the shared node list only its two factories: an empty list of the same kind, and an
 * iterator that refers to this list and must not outlive it.
 */
#pragma once

#include "base/core/templates/TLinkedListIterator.h"
#include "base/core/templates/TListNode.h"
#include "base/core/templates/TNodeList.h"

namespace Quillmark {

// A singly linked list in insertion order.
template<typename T>
class TLinkedList : public TNodeList<T, TListNode<T>> {
public:
    std::unique_ptr<TContainer<T>> newInstance() const override
    {
        return std::make_unique<TLinkedList>();
    }

    std::unique_ptr<TIterator<T>> newIterator() override
    {
        return std::make_unique<TLinkedListIterator<T>>(*this);
    }
};

} // namespace Quillmark
