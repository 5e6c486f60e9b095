#pragma once

#include "base/core/templates/TDListNode.h"
#include "base/core/templates/TNodeListIterator.h"

namespace Quillmark {

template<typename T>
class TDLinkedList;

// Walks a TDLinkedList; previous follows the prev link.
template<typename T>
class TDLinkedListIterator : public TNodeListIterator<T, TDListNode<T>> {
public:
    explicit TDLinkedListIterator(TDLinkedList<T>& list)
        : TNodeListIterator<T, TDListNode<T>>(list)
    {
    }
};

} // namespace Quillmark
