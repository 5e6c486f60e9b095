/*
 * Steps through a tree in sorted order without a stack, climbing back up by the nodes' parent
 * pointers. The position is one node and one index; a null node means an empty tree or a finished
 * walk, in either direction, and only first or last starts it again. Changes to the tree can free
 * or rearrange the node held here, so the position does not survive them.
 */
#include "base/objects/containers/CmBTreeIterator.h"

#include "base/objects/containers/CmBTree.h"

namespace Quillmark {

CmBTreeIterator::CmBTreeIterator(const CmBTree& tree)
    : CmIterator(tree)
    , m_tree(tree)
{
    first();
}

CmObject* CmBTreeIterator::current() const
{
    return m_node ? m_node->keys[m_index] : nullptr;
}

void CmBTreeIterator::first()
{
    m_node = m_tree.root();
    m_index = 0;
    while (m_node && !m_node->isLeaf())
        m_node = m_node->children[0].get();
}

void CmBTreeIterator::last()
{
    m_node = m_tree.root();
    while (m_node && !m_node->isLeaf())
        m_node = m_node->children[m_node->keyCount].get();
    m_index = m_node ? m_node->keyCount - 1 : 0;
}

CmObject* CmBTreeIterator::next()
{
    CmObject* item = current();
    if (!item)
        return nullptr;
    if (!m_node->isLeaf()) {
        m_node = m_node->children[m_index + 1].get();
        while (!m_node->isLeaf())
            m_node = m_node->children[0].get();
        m_index = 0;
        return item;
    }
    if (++m_index < m_node->keyCount)
        return item;
    // Up to the first ancestor in which this subtree lies left of a remaining item.
    for (;;) {
        const CmBTreeNode* child = m_node;
        m_node = m_node->parent;
        if (!m_node)
            return item;
        // With 4 in the root over leaves 2 and 6, stepping past 2 climbs from child 0 and lands on
        // 4; stepping past 6 climbs from child 1, finds no item there and ends.
        m_index = m_node->indexOf(child);
        if (m_index < m_node->keyCount)
            return item;
    }
}

CmObject* CmBTreeIterator::previous()
{
    CmObject* item = current();
    if (!item)
        return nullptr;
    if (!m_node->isLeaf()) {
        m_node = m_node->children[m_index].get();
        while (!m_node->isLeaf())
            m_node = m_node->children[m_node->keyCount].get();
        m_index = m_node->keyCount - 1;
        return item;
    }
    if (--m_index >= 0)
        return item;
    // Up to the first ancestor in which this subtree lies right of an item.
    for (;;) {
        const CmBTreeNode* child = m_node;
        m_node = m_node->parent;
        if (!m_node)
            return item;
        // The item before child i has index i - 1. The first child has none, so the climb goes on.
        m_index = m_node->indexOf(child) - 1;
        if (m_index >= 0)
            return item;
    }
}

} // namespace Quillmark
