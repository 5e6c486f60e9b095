#pragma once

#include "base/core/templates/TContainer.h"
#include "base/core/templates/THashTableIterator.h"
#include "base/core/templates/TListNode.h"
#include "base/core/templates/TNodeChain.h"

#include <new>

namespace Quillmark {

// A hash table of values in a fixed number of buckets, each a chain in insertion order.
// Equal values are all kept. It never grows or rehashes. Without a hash function it
// refuses to add and finds nothing.
template<typename T>
class THashTable : public TContainer<T> {
public:
    // The bucket of element among bucketCount buckets.
    using HashFunction = int32 (*)(const T& element, int32 bucketCount);
    using Node = TListNode<T>;
    using Chain = TNodeChain<Node>;

    explicit THashTable(int32 bucketCount = 10, HashFunction hashFunction = nullptr)
        : m_hashFunction(hashFunction)
    {
        if (bucketCount > 0)
            m_buckets.reset(new (std::nothrow) Chain[bucketCount]);
        m_size = m_buckets ? bucketCount : 0;
    }

    std::unique_ptr<TContainer<T>> newInstance() const override
    {
        return std::make_unique<THashTable>(10, m_hashFunction);
    }

    int32 count() const override { return m_itemCount; }
    int32 capacity() const override { return m_size; }

    bool add(const T& value) override
    {
        Chain* chain = bucketOf(value);
        if (!chain)
            return false;
        std::unique_ptr<Node> node(new (std::nothrow) Node { nullptr, value });
        if (!node)
            return false;
        chain->append(std::move(node));
        ++m_itemCount;
        return true;
    }

    // Removes the first element equal to the iterator's. When that is the iterator's own
    // node, the iterator moves on to the next one first.
    bool removeCurrent(TIterator<T>& iterator) override
    {
        if (iterator.done())
            return false;
        Chain* chain = bucketOf(iterator.current());
        Node* node = chain ? chain->findEqual(iterator.current()) : nullptr;
        if (!node)
            return false;
        auto* own = dynamic_cast<THashTableIterator<T>*>(&iterator);
        if (own && own->m_node == node)
            own->next();
        unlink(*chain, node);
        return true;
    }

    bool remove(const T& value) override
    {
        Chain* chain = bucketOf(value);
        Node* node = chain ? chain->findEqual(value) : nullptr;
        if (!node)
            return false;
        unlink(*chain, node);
        return true;
    }

    // index counts across the buckets in iteration order.
    bool removeAt(int32 index) override
    {
        Chain* chain = nullptr;
        Node* node = nodeAt(index, chain);
        if (!node)
            return false;
        unlink(*chain, node);
        return true;
    }

    void removeAll() override
    {
        for (int32 i = 0; i < m_size; ++i)
            m_buckets[i].clear();
        m_itemCount = 0;
    }

    T& at(int32 index) override
    {
        Chain* chain = nullptr;
        Node* node = nodeAt(index, chain);
        return node ? node->value : this->emptyValue();
    }

    T& find(const T& value) override
    {
        Chain* chain = bucketOf(value);
        Node* node = chain ? chain->findEqual(value) : nullptr;
        return node ? node->value : this->emptyValue();
    }

    bool contains(const T& value) const override
    {
        const Chain* chain = bucketOf(value);
        return chain && chain->findEqual(value);
    }

    int32 countEqual(const T& value) const override
    {
        int32 equal = 0;
        for (int32 i = 0; i < m_size; ++i)
            equal += m_buckets[i].countEqual(value);
        return equal;
    }

    std::unique_ptr<TIterator<T>> newIterator() override
    {
        return std::make_unique<THashTableIterator<T>>(*this);
    }

private:
    // Null without a hash function, or when it answers a bucket that does not exist.
    Chain* bucketOf(const T& value) const
    {
        if (!m_hashFunction || m_size == 0)
            return nullptr;
        int32 index = m_hashFunction(value, m_size);
        if (index < 0 || index >= m_size)
            return nullptr;
        return &m_buckets[index];
    }

    void unlink(Chain& chain, Node* node)
    {
        chain.unlink(node);
        --m_itemCount;
    }

    Node* nodeAt(int32 index, Chain*& chain) const
    {
        if (index < 0)
            return nullptr;
        for (int32 i = 0; i < m_size; ++i) {
            if (index < m_buckets[i].count()) {
                chain = &m_buckets[i];
                return chain->nodeAt(index);
            }
            index -= m_buckets[i].count();
        }
        return nullptr;
    }

    HashFunction m_hashFunction;
    int32 m_size = 0;
    int32 m_itemCount = 0;
    std::unique_ptr<Chain[]> m_buckets;

    friend class THashTableIterator<T>;
};

} // namespace Quillmark
