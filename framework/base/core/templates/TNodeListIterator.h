#pragma once

#include "base/core/templates/TIterator.h"

namespace Quillmark {

template<typename T, typename Node>
class TNodeList;

// Walks a list by node; done at null. Going back follows the prev link where the nodes
// have one, and walks from the head otherwise.
template<typename T, typename Node>
class TNodeListIterator : public TIterator<T> {
public:
    explicit TNodeListIterator(TNodeList<T, Node>& list)
        : m_list(list)
        , m_node(list.m_chain.head())
    {
    }

    bool done() const override { return m_node == nullptr; }

    T& next() override
    {
        if (!m_node)
            return m_list.emptyValue();
        T& value = m_node->value;
        m_node = m_node->next.get();
        return value;
    }

    T& previous() override
    {
        if (!m_node)
            return m_list.emptyValue();
        T& value = m_node->value;
        m_node = m_list.m_chain.nodeBefore(m_node);
        return value;
    }

    T& current() override { return m_node ? m_node->value : m_list.emptyValue(); }
    void first() override { m_node = m_list.m_chain.head(); }
    void last() override { m_node = m_list.m_chain.tail(); }

private:
    TNodeList<T, Node>& m_list;
    Node* m_node;

    friend class TNodeList<T, Node>;
};

} // namespace Quillmark
