#pragma once

#include "base/core/TContainer.h"
#include "base/core/TNodeChain.h"

#include <new>

namespace Quillmark {

template <typename T, typename Node>
class TNodeListIterator;

// The list containers over a chain of nodes: add appends, lookups walk from the head.
template <typename T, typename Node>
class TNodeList : public TContainer<T> {
public:
    int32 count() const override { return chain.count(); }
    int32 capacity() const override { return chain.count(); }

    bool add(const T& value) override
    {
        std::unique_ptr<Node> node = makeNode(value);
        if (!node)
            return false;
        chain.append(std::move(node));
        return true;
    }

    bool remove(const T& value) override
    {
        Node* node = chain.findEqual(value);
        if (!node)
            return false;
        chain.unlink(node);
        return true;
    }

    bool removeAt(int32 index) override
    {
        Node* node = chain.nodeAt(index);
        if (!node)
            return false;
        chain.unlink(node);
        return true;
    }

    void removeAll() override { chain.clear(); }

    T& at(int32 index) override
    {
        Node* node = chain.nodeAt(index);
        return node ? node->value : this->emptyValue();
    }

    T& find(const T& value) override
    {
        Node* node = chain.findEqual(value);
        return node ? node->value : this->emptyValue();
    }

    bool contains(const T& value) const override { return chain.findEqual(value) != nullptr; }
    int32 countEqual(const T& value) const override { return chain.countEqual(value); }

protected:
    static std::unique_ptr<Node> makeNode(const T& value)
    {
        return std::unique_ptr<Node>(new (std::nothrow) Node { nullptr, value });
    }

    TNodeChain<Node> chain;

    friend class TNodeListIterator<T, Node>;
};

} // namespace Quillmark
