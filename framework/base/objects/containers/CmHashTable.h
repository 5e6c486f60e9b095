#pragma once

#include "base/core/templates/TListNode.h"
#include "base/core/templates/TNodeChain.h"
#include "base/objects/containers/CmContainer.h"

namespace Quillmark {

class CmHashTableIterator;

// A hashed container of items: an array of buckets, each a chain of items in insertion
// order. An item's bucket comes from the owner's hash function, or without one from the
// item's own hash, both given the number of buckets. Lookups by item touch one bucket;
// positions and iteration walk the buckets in index order. The table keeps no keys and
// takes duplicates: a pointer added twice is held, found and removed twice.
//
// Lookups by item ask the stored items' isEqual with the given item. capacity() is the
// number of buckets, which changes only through rehash.
class CmHashTable : public CmContainer {
    QM_CMOBJECT_CLASS(CmHashTable, CmContainer)
public:
    // Answers a bucket index below bucketCount.
    using HashFunction = int32 (*)(const CmObject* item, int32 bucketCount);

    // An empty table of bucketCount buckets (at least one), not owning, with no hash
    // function.
    explicit CmHashTable(int32 bucketCount = 10);
    // The same hash function and number of buckets, then copyFrom.
    CmHashTable(const CmHashTable& other);
    // As many buckets as other has items (at least one), then copyFrom.
    explicit CmHashTable(const CmContainer& other);
    CmHashTable& operator=(const CmHashTable& other);
    ~CmHashTable() override;

    [[nodiscard]] CmObject* clone() const override;

    // Items already held stay where they are; rehash places them by the new function.
    void setHashFunction(HashFunction function) { m_hashFunction = function; }
    // Moves every item into a new array of bucketCount buckets (at least one). False, the
    // table unchanged, when memory runs out or the hash gives an index outside the array.
    bool rehash(int32 bucketCount);

    int32 count() const override { return m_itemCount; }
    bool isEmpty() const override { return m_itemCount == 0; }
    // False for null, when memory runs out, or when the hash gives an index outside the
    // array.
    bool add(CmObject* item) override;
    // Removes the node the iterator stands on when it walks this table, moving it on to
    // the next item; for another iterator, the first node that holds its current item.
    bool removeCurrent(CmIterator& iterator) override;
    // Removes the first item in item's bucket that is equal to it.
    bool remove(CmObject* item) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    CmObject* at(int32 index) const override;
    CmObject* find(const CmObject* probe) const override;
    bool contains(const CmObject* probe) const override { return find(probe) != nullptr; }
    // Whether item itself is held in its bucket.
    bool containsIdentical(const CmObject* item) const override;
    // Over the whole table.
    int32 countEqual(const CmObject* probe) const override;
    std::unique_ptr<CmIterator> newIterator() const override;

    // Reads the container form, then rebuilds the table to at least as many buckets as
    // items.
    bool readFromStream(CmStreamContext& context) override;

private:
    using Node = TListNode<CmObject*>;
    using Bucket = TNodeChain<Node>;

    friend class CmHashTableIterator;

    // The bucket index of item for bucketCount buckets, or -1 when it lies outside.
    int32 bucketIndex(const CmObject* item, int32 bucketCount) const;
    Bucket* bucketOf(const CmObject* item) const;
    // The first node holding this very pointer, searched from the first bucket on.
    Node* identicalNode(const CmObject* item, int32& bucketIndex) const;
    // Unlinks the node, then releases its item per mode.
    void removeNode(int32 bucketIndex, Node* node);
    // A new array of bucketCount empty buckets, or null.
    static std::unique_ptr<Bucket[]> makeBuckets(int32 bucketCount);

    int32 m_itemCount = 0;
    std::unique_ptr<Bucket[]> m_buckets;
    HashFunction m_hashFunction = nullptr;
};

} // namespace Quillmark
