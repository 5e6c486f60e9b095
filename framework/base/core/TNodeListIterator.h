#pragma once

#include "base/core/TIterator.h"

namespace Quillmark {

template <typename T, typename Node>
class TNodeList;

// Walks a list by node; done at null. Going back follows the prev link where the nodes
// have one, and walks from the head otherwise.
template <typename T, typename Node>
class TNodeListIterator : public TIterator<T> {
public:
    explicit TNodeListIterator(TNodeList<T, Node>& list)
        : list(list)
        , node(list.chain.head())
    {
    }

    bool done() const override { return node == nullptr; }

    T& next() override
    {
        if (!node)
            return list.emptyValue();
        T& value = node->value;
        node = node->next.get();
        return value;
    }

    T& previous() override
    {
        if (!node)
            return list.emptyValue();
        T& value = node->value;
        node = list.chain.nodeBefore(node);
        return value;
    }

    T& current() override { return node ? node->value : list.emptyValue(); }
    void first() override { node = list.chain.head(); }
    void last() override { node = list.chain.tail(); }

private:
    TNodeList<T, Node>& list;
    Node* node;
};

} // namespace Quillmark
