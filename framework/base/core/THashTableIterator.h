#pragma once

#include "base/core/TIterator.h"
#include "base/core/TListNode.h"

namespace Quillmark {

template <typename T>
class THashTable;

// Walks a hash table from bucket 0 upwards, each chain in insertion order.
template <typename T>
class THashTableIterator : public TIterator<T> {
public:
    explicit THashTableIterator(THashTable<T>& table)
        : table(table)
    {
        first();
    }

    bool done() const override { return node == nullptr; }

    T& next() override
    {
        if (!node)
            return table.emptyValue();
        T& value = node->value;
        node = node->next.get();
        if (!node)
            enterBucketFrom(bucket + 1);
        return value;
    }

    T& previous() override
    {
        if (!node)
            return table.emptyValue();
        T& value = node->value;
        node = table.buckets[bucket].nodeBefore(node);
        if (!node)
            enterBucketBackFrom(bucket - 1);
        return value;
    }

    T& current() override { return node ? node->value : table.emptyValue(); }
    void first() override { enterBucketFrom(0); }
    void last() override { enterBucketBackFrom(table.size - 1); }

private:
    // Moves to the head of the first non-empty bucket from index on.
    void enterBucketFrom(int32 index)
    {
        node = nullptr;
        for (bucket = index; bucket < table.size; ++bucket) {
            node = table.buckets[bucket].head();
            if (node)
                return;
        }
    }

    // Moves to the tail of the last non-empty bucket from index down.
    void enterBucketBackFrom(int32 index)
    {
        node = nullptr;
        for (bucket = index; bucket >= 0; --bucket) {
            node = table.buckets[bucket].tail();
            if (node)
                return;
        }
    }

    THashTable<T>& table;
    int32 bucket = 0;
    TListNode<T>* node = nullptr;
};

} // namespace Quillmark
