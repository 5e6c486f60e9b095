#pragma once

#include "base/core/templates/TListNode.h"
#include "base/core/templates/TNodeListIterator.h"

namespace Quillmark {

template<typename T>
class TLinkedList;

// Walks a TLinkedList; previous walks from the head to the node before.
template<typename T>
class TLinkedListIterator : public TNodeListIterator<T, TListNode<T>> {
public:
    explicit TLinkedListIterator(TLinkedList<T>& list)
        : TNodeListIterator<T, TListNode<T>>(list)
    {
    }
};

} // namespace Quillmark
