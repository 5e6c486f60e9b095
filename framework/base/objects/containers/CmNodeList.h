#pragma once

#include "base/core/templates/TNodeChain.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/containers/CmNodeListIterator.h"

#include <new>

namespace Quillmark {

// The part that the node lists (CmLinkedList, CmDLinkedList) share: a chain of nodes, one
// per item, appended by add and walked from the head. An item is equal to an argument when
// the stored item's isEqual accepts the argument, and identical when it is the same
// pointer. Positions and iterators name nodes, so a pointer held twice is told apart.
template<typename Node>
class CmNodeList : public CmContainer {
public:
    ~CmNodeList() override { removeAll(); }

    int32 capacity() const override { return m_chain.count(); }
    int32 count() const override { return m_chain.count(); }

    bool add(CmObject* item) override
    {
        std::unique_ptr<Node> node = makeNode(item);
        if (!node)
            return false;
        m_chain.append(std::move(node));
        retainItem(item);
        return true;
    }

    bool removeCurrent(CmIterator& iterator) override
    {
        Node* node = nodeOf(iterator);
        return node && removeNode(node);
    }

    bool remove(CmObject* item) override
    {
        Node* node = item ? m_chain.findEqual(item) : nullptr;
        return node && removeNode(node);
    }

    bool removeAt(int32 index) override
    {
        Node* node = m_chain.nodeAt(index);
        return node && removeNode(node);
    }

    // Each item is unlinked before it is released, so the list is whole whenever an item's
    // release runs other code.
    void removeAll() override
    {
        while (Node* node = m_chain.head())
            removeNode(node);
    }

    CmObject* at(int32 index) const override
    {
        Node* node = m_chain.nodeAt(index);
        return node ? node->value : nullptr;
    }

    CmObject* find(const CmObject* probe) const override
    {
        Node* node = equalNode(probe);
        return node ? node->value : nullptr;
    }

    bool contains(const CmObject* probe) const override { return equalNode(probe) != nullptr; }

    bool containsIdentical(const CmObject* item) const override
    {
        return item && m_chain.findEqual(item);
    }

    int32 countEqual(const CmObject* probe) const override
    {
        int32 equal = 0;
        for (Node* node = m_chain.head(); probe && node; node = node->next.get())
            equal += node->value->isEqual(probe) ? 1 : 0;
        return equal;
    }

    std::unique_ptr<CmIterator> newIterator() const override
    {
        return std::make_unique<CmNodeListIterator<Node>>(*this);
    }

    bool prepend(CmObject* item)
    {
        std::unique_ptr<Node> node = makeNode(item);
        if (!node)
            return false;
        m_chain.prepend(std::move(node));
        retainItem(item);
        return true;
    }

    // index 0 prepends, index count appends, others put the item before the node at index.
    bool insertAt(int32 index, CmObject* item)
    {
        if (index == count())
            return add(item);
        return insertBeforeNode(m_chain.nodeAt(index), item);
    }

    // After or before the iterator's current node.
    bool insertAfterCurrent(CmIterator& iterator, CmObject* item)
    {
        return insertAfterNode(nodeOf(iterator), item);
    }

    bool insertBeforeCurrent(CmIterator& iterator, CmObject* item)
    {
        return insertBeforeNode(nodeOf(iterator), item);
    }

    // Releases the old item per mode and stores item in its place without adding a
    // reference: the list takes over the caller's reference in every mode but kNotOwned.
    bool setAt(int32 index, CmObject* item)
    {
        Node* node = m_chain.nodeAt(index);
        if (!node || !item)
            return false;
        CmObject* old = node->value;
        node->value = item;
        releaseItem(old);
        return true;
    }

    // Unlinks the first or last node and hands its item to the caller, unreleased. Null
    // when the list is empty.
    CmObject* removeFirst() { return takeNode(m_chain.head()); }
    CmObject* removeLast() { return takeNode(m_chain.tail()); }
    // Unlinks the first node holding this very item and hands the item's reference to the
    // caller, unreleased; false when no node holds it.
    bool detach(const CmObject* item) { return takeNode(identicalNode(item)) != nullptr; }

    int32 indexOfEqual(const CmObject* probe) const
    {
        int32 index = 0;
        for (Node* node = m_chain.head(); probe && node; node = node->next.get(), ++index) {
            if (node->value->isEqual(probe))
                return index;
        }
        return -1;
    }

    // The index of the iterator's current node, -1 when it has none.
    int32 indexOfCurrent(CmIterator& iterator) const
    {
        Node* wanted = nodeOf(iterator);
        int32 index = 0;
        for (Node* node = m_chain.head(); wanted && node; node = node->next.get(), ++index) {
            if (node == wanted)
                return index;
        }
        return -1;
    }

protected:
    CmNodeList() = default;
    CmNodeList(const CmNodeList& other)
        : CmContainer(other)
    {
    }

    static std::unique_ptr<Node> makeNode(CmObject* item)
    {
        if (!item)
            return nullptr;
        return std::unique_ptr<Node>(new (std::nothrow) Node { nullptr, item });
    }

    Node* identicalNode(const CmObject* item) const
    {
        return item ? m_chain.findEqual(item) : nullptr;
    }

    Node* equalNode(const CmObject* probe) const
    {
        for (Node* node = m_chain.head(); probe && node; node = node->next.get()) {
            if (node->value->isEqual(probe))
                return node;
        }
        return nullptr;
    }

    // The iterator's current node when the iterator walks this list, else the first node
    // holding its current item.
    Node* nodeOf(CmIterator& iterator) const
    {
        if (&iterator.container() == this)
            return static_cast<CmNodeListIterator<Node>&>(iterator).node();
        return identicalNode(iterator.current());
    }

    bool insertAfterNode(Node* before, CmObject* item)
    {
        if (!before)
            return false;
        std::unique_ptr<Node> node = makeNode(item);
        if (!node)
            return false;
        m_chain.insertAfter(before, std::move(node));
        retainItem(item);
        return true;
    }

    bool insertBeforeNode(Node* after, CmObject* item)
    {
        if (!after)
            return false;
        Node* before = m_chain.nodeBefore(after);
        return before ? insertAfterNode(before, item) : prepend(item);
    }

    bool removeNode(Node* node)
    {
        releaseItem(takeNode(node));
        return true;
    }

    CmObject* takeNode(Node* node)
    {
        if (!node)
            return nullptr;
        return m_chain.unlink(node)->value;
    }

    TNodeChain<Node> m_chain;

    friend class CmNodeListIterator<Node>;
};

} // namespace Quillmark
