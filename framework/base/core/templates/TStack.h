#pragma once

#include "base/core/templates/TLinkedList.h"

namespace Quillmark {

// A last-in, first-out stack on a linked list; the top is the head.
template<typename T>
class TStack : public TLinkedList<T> {
public:
    std::unique_ptr<TContainer<T>> newInstance() const override
    {
        return std::make_unique<TStack>();
    }

    bool push(const T& value)
    {
        auto node = this->makeNode(value);
        if (!node)
            return false;
        this->m_chain.prepend(std::move(node));
        return true;
    }

    // The top value, taken off the stack; a default T when the stack is empty.
    T pop()
    {
        if (!this->m_chain.head())
            return T();
        return std::move(this->m_chain.unlink(this->m_chain.head())->value);
    }
};

} // namespace Quillmark
