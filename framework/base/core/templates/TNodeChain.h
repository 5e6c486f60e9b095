#pragma once

#include "base/core/object/Types.h"

#include <memory>

namespace Quillmark {

// The linking of a chain of TListNode or TDListNode: head, tail and count, shared by the
// lists and the buckets of the hash table. Nodes that have a prev link keep it right.
template<typename Node>
class TNodeChain {
public:
    static constexpr bool linksBack = requires(Node node) { node.prev; };

    TNodeChain() = default;
    TNodeChain(const TNodeChain&) = delete;
    TNodeChain& operator=(const TNodeChain&) = delete;
    ~TNodeChain() { clear(); }

    int32 count() const { return m_nodeCount; }
    Node* head() const { return m_first.get(); }
    Node* tail() const { return m_lastNode; }

    void append(std::unique_ptr<Node> node)
    {
        Node* added = node.get();
        if constexpr (linksBack)
            added->prev = m_lastNode;
        (m_lastNode ? m_lastNode->next : m_first) = std::move(node);
        m_lastNode = added;
        ++m_nodeCount;
    }

    void prepend(std::unique_ptr<Node> node)
    {
        node->next = std::move(m_first);
        if constexpr (linksBack) {
            if (node->next)
                node->next->prev = node.get();
        }
        m_first = std::move(node);
        if (!m_lastNode)
            m_lastNode = m_first.get();
        ++m_nodeCount;
    }

    // Links node in right after before, which must be in this chain.
    void insertAfter(Node* before, std::unique_ptr<Node> node)
    {
        if (before == m_lastNode) {
            append(std::move(node));
            return;
        }
        if constexpr (linksBack) {
            node->prev = before;
            before->next->prev = node.get();
        }
        node->next = std::move(before->next);
        before->next = std::move(node);
        ++m_nodeCount;
    }

    // Null when index is outside 0 .. count - 1.
    Node* nodeAt(int32 index) const
    {
        if (index < 0 || index >= m_nodeCount)
            return nullptr;
        Node* node = m_first.get();
        while (index-- > 0)
            node = node->next.get();
        return node;
    }

    Node* nodeBefore(const Node* node) const
    {
        if constexpr (linksBack) {
            return node->prev;
        } else {
            Node* walk = m_first.get();
            if (walk == node)
                return nullptr;
            while (walk && walk->next.get() != node)
                walk = walk->next.get();
            return walk;
        }
    }

    template<typename T>
    Node* findEqual(const T& value) const
    {
        for (Node* node = m_first.get(); node; node = node->next.get()) {
            if (node->value == value)
                return node;
        }
        return nullptr;
    }

    template<typename T>
    int32 countEqual(const T& value) const
    {
        int32 equal = 0;
        for (Node* node = m_first.get(); node; node = node->next.get())
            equal += node->value == value ? 1 : 0;
        return equal;
    }

    // Takes node, which must be in this chain, out of it.
    std::unique_ptr<Node> unlink(Node* node)
    {
        Node* before = nodeBefore(node);
        std::unique_ptr<Node>& link = before ? before->next : m_first;
        std::unique_ptr<Node> taken = std::move(link);
        link = std::move(taken->next);
        if constexpr (linksBack) {
            if (link)
                link->prev = before;
            taken->prev = nullptr;
        }
        if (m_lastNode == node)
            m_lastNode = before;
        --m_nodeCount;
        return taken;
    }

    // Frees the nodes one by one, so a long chain does not recurse.
    void clear()
    {
        while (m_first)
            m_first = std::move(m_first->next);
        m_lastNode = nullptr;
        m_nodeCount = 0;
    }

private:
    std::unique_ptr<Node> m_first;
    Node* m_lastNode = nullptr;
    int32 m_nodeCount = 0;
};

} // namespace Quillmark
