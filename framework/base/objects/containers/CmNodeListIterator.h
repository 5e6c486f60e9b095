#pragma once

#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

template<typename Node>
class CmNodeList;

// Walks a node list; done at null. Going back follows the prev link where the nodes have
// one, and walks from the head otherwise.
template<typename Node>
class CmNodeListIterator : public CmIterator {
public:
    explicit CmNodeListIterator(const CmNodeList<Node>& list)
        : CmIterator(list)
        , m_list(list)
        , m_node(list.m_chain.head())
    {
    }

    bool done() const override { return !m_node; }

    CmObject* next() override
    {
        if (!m_node)
            return nullptr;
        CmObject* item = m_node->value;
        m_node = m_node->next.get();
        return item;
    }

    CmObject* previous() override
    {
        if (!m_node)
            return nullptr;
        CmObject* item = m_node->value;
        m_node = m_list.m_chain.nodeBefore(m_node);
        return item;
    }

    CmObject* current() const override { return m_node ? m_node->value : nullptr; }
    void first() override { m_node = m_list.m_chain.head(); }
    void last() override { m_node = m_list.m_chain.tail(); }

    Node* node() const { return m_node; }

private:
    const CmNodeList<Node>& m_list;
    Node* m_node;
};

} // namespace Quillmark
