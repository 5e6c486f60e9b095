#pragma once

#include "base/core/templates/TIterator.h"
#include "base/core/templates/TListNode.h"

namespace Quillmark {

template<typename T>
class THashTable;

// Walks a hash table from bucket 0 upwards, each chain in insertion order.
template<typename T>
class THashTableIterator : public TIterator<T> {
public:
    explicit THashTableIterator(THashTable<T>& table)
        : m_table(table)
    {
        first();
    }

    bool done() const override { return m_node == nullptr; }

    T& next() override
    {
        if (!m_node)
            return m_table.emptyValue();
        T& value = m_node->value;
        m_node = m_node->next.get();
        if (!m_node)
            enterBucketFrom(m_bucket + 1);
        return value;
    }

    T& previous() override
    {
        if (!m_node)
            return m_table.emptyValue();
        T& value = m_node->value;
        m_node = m_table.m_buckets[m_bucket].nodeBefore(m_node);
        if (!m_node)
            enterBucketBackFrom(m_bucket - 1);
        return value;
    }

    T& current() override { return m_node ? m_node->value : m_table.emptyValue(); }
    void first() override { enterBucketFrom(0); }
    void last() override { enterBucketBackFrom(m_table.m_size - 1); }

private:
    // Moves to the head of the first non-empty bucket from index on.
    void enterBucketFrom(int32 index)
    {
        m_node = nullptr;
        for (m_bucket = index; m_bucket < m_table.m_size; ++m_bucket) {
            m_node = m_table.m_buckets[m_bucket].head();
            if (m_node)
                return;
        }
    }

    // Moves to the tail of the last non-empty bucket from index down.
    void enterBucketBackFrom(int32 index)
    {
        m_node = nullptr;
        for (m_bucket = index; m_bucket >= 0; --m_bucket) {
            m_node = m_table.m_buckets[m_bucket].tail();
            if (m_node)
                return;
        }
    }

    THashTable<T>& m_table;
    int32 m_bucket = 0;
    TListNode<T>* m_node = nullptr;

    friend class THashTable<T>;
};

} // namespace Quillmark
