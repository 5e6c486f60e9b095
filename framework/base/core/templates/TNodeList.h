#pragma once

#include "base/core/runtime/Assert.h"
#include "base/core/templates/TContainer.h"
#include "base/core/templates/TNodeChain.h"
#include "base/core/templates/TNodeListIterator.h"
#include "base/core/templates/TNodeValueIterator.h"

#include <new>

namespace Quillmark {

// The list containers over a chain of nodes: add appends, lookups walk from the head.
template<typename T, typename Node>
class TNodeList : public TContainer<T> {
public:
    int32 count() const override { return m_chain.count(); }
    int32 capacity() const override { return m_chain.count(); }

    // Range-for over the values, head to tail; adding or removing ends the walk's validity.
    TNodeValueIterator<T, Node> begin() const { return TNodeValueIterator<T, Node>(m_chain.head()); }
    TNodeValueIterator<T, Node> end() const { return TNodeValueIterator<T, Node>(); }

    bool add(const T& value) override
    {
        std::unique_ptr<Node> node = makeNode(value);
        if (!node)
            return false;
        m_chain.append(std::move(node));
        return true;
    }

    // Removes the first element equal to the iterator's. When that is the iterator's own
    // node, the iterator moves on to the next one first, as an array iterator's index
    // comes to the next element.
    bool removeCurrent(TIterator<T>& iterator) override
    {
        if (iterator.done())
            return false;
        Node* node = m_chain.findEqual(iterator.current());
        if (!node)
            return false;
        auto* own = dynamic_cast<TNodeListIterator<T, Node>*>(&iterator);
        if (own && own->m_node == node)
            own->next();
        m_chain.unlink(node);
        return true;
    }

    bool remove(const T& value) override
    {
        Node* node = m_chain.findEqual(value);
        if (!node)
            return false;
        m_chain.unlink(node);
        return true;
    }

    bool removeAt(int32 index) override
    {
        Node* node = m_chain.nodeAt(index);
        if (!node)
            return false;
        m_chain.unlink(node);
        return true;
    }

    void removeAll() override { m_chain.clear(); }

    T& at(int32 index) override
    {
        Node* node = m_chain.nodeAt(index);
        QM_ASSERT(node);
        return node ? node->value : this->emptyValue();
    }

    T& find(const T& value) override
    {
        Node* node = m_chain.findEqual(value);
        return node ? node->value : this->emptyValue();
    }

    bool contains(const T& value) const override { return m_chain.findEqual(value) != nullptr; }
    int32 countEqual(const T& value) const override { return m_chain.countEqual(value); }

protected:
    static std::unique_ptr<Node> makeNode(const T& value)
    {
        return std::unique_ptr<Node>(new (std::nothrow) Node { nullptr, value });
    }

    TNodeChain<Node> m_chain;

    friend class TNodeListIterator<T, Node>;
};

} // namespace Quillmark
