#pragma once

#include "base/core/templates/TDLinkedListIterator.h"
#include "base/core/templates/TDListNode.h"
#include "base/core/templates/TNodeList.h"

namespace Quillmark {

// A doubly linked list in insertion order.
template<typename T>
class TDLinkedList : public TNodeList<T, TDListNode<T>> {
public:
    std::unique_ptr<TContainer<T>> newInstance() const override
    {
        return std::make_unique<TDLinkedList>();
    }

    std::unique_ptr<TIterator<T>> newIterator() override
    {
        return std::make_unique<TDLinkedListIterator<T>>(*this);
    }
};

} // namespace Quillmark
