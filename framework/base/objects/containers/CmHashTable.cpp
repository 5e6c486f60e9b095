#include "base/objects/containers/CmHashTable.h"

#include "base/objects/containers/CmHashTableIterator.h"

#include <algorithm>
#include <new>
#include <vector>

namespace Quillmark {

QM_REGISTER_CLASS(CmHashTable, &CmContainer::metaClassRecord);

CmHashTable::CmHashTable(int32 bucketCount)
{
    m_size = std::max(bucketCount, 1);
    m_buckets = makeBuckets(m_size);
    if (!m_buckets)
        m_size = 0;
}

CmHashTable::CmHashTable(const CmHashTable& other)
    : CmContainer(other)
    , m_hashFunction(other.m_hashFunction)
{
    m_size = other.m_size;
    m_buckets = makeBuckets(m_size);
    if (!m_buckets)
        m_size = 0;
    copyFrom(other);
}

CmHashTable::CmHashTable(const CmContainer& other)
    : CmHashTable(other.count())
{
    copyFrom(other);
}

CmHashTable& CmHashTable::operator=(const CmHashTable& other)
{
    if (&other == this)
        return *this;
    removeAll();
    m_hashFunction = other.m_hashFunction;
    m_buckets = makeBuckets(other.m_size);
    m_size = m_buckets ? other.m_size : 0;
    copyFrom(other);
    return *this;
}

CmHashTable::~CmHashTable()
{
    removeAll();
}

CmObject* CmHashTable::clone() const
{
    return new CmHashTable(*this);
}

std::unique_ptr<CmHashTable::Bucket[]> CmHashTable::makeBuckets(int32 bucketCount)
{
    if (bucketCount <= 0)
        return nullptr;
    return std::unique_ptr<Bucket[]>(new (std::nothrow) Bucket[bucketCount]);
}

int32 CmHashTable::bucketIndex(const CmObject* item, int32 bucketCount) const
{
    if (bucketCount <= 0)
        return -1;
    int64 index = m_hashFunction ? m_hashFunction(item, bucketCount)
                                 : item->hash(static_cast<uint32>(bucketCount));
    return index >= 0 && index < bucketCount ? static_cast<int32>(index) : -1;
}

CmHashTable::Bucket* CmHashTable::bucketOf(const CmObject* item) const
{
    int32 index = item ? bucketIndex(item, m_size) : -1;
    return index < 0 ? nullptr : &m_buckets[index];
}

bool CmHashTable::rehash(int32 bucketCount)
{
    bucketCount = std::max(bucketCount, 1);
    std::unique_ptr<Bucket[]> buckets = makeBuckets(bucketCount);
    if (!buckets)
        return false;
    std::vector<int32> indexes;
    for (auto it = newIterator(); !it->done();) {
        int32 index = bucketIndex(it->next(), bucketCount);
        if (index < 0)
            return false;
        indexes.push_back(index);
    }
    // The nodes move over in iteration order, so each new chain keeps their order.
    auto target = indexes.begin();
    for (int32 i = 0; i < m_size; ++i) {
        while (Node* node = m_buckets[i].head())
            buckets[*target++].append(m_buckets[i].unlink(node));
    }
    m_buckets = std::move(buckets);
    m_size = bucketCount;
    return true;
}

bool CmHashTable::add(CmObject* item)
{
    Bucket* bucket = bucketOf(item);
    if (!bucket)
        return false;
    std::unique_ptr<Node> node(new (std::nothrow) Node { nullptr, item });
    if (!node)
        return false;
    bucket->append(std::move(node));
    ++m_itemCount;
    retainItem(item);
    return true;
}

void CmHashTable::removeNode(int32 bucketIndex, Node* node)
{
    CmObject* item = m_buckets[bucketIndex].unlink(node)->value;
    --m_itemCount;
    releaseItem(item);
}

CmHashTable::Node* CmHashTable::identicalNode(const CmObject* item, int32& bucketIndex) const
{
    for (bucketIndex = 0; item && bucketIndex < m_size; ++bucketIndex) {
        if (Node* node = m_buckets[bucketIndex].findEqual(item))
            return node;
    }
    return nullptr;
}

bool CmHashTable::removeCurrent(CmIterator& iterator)
{
    if (&iterator.container() == this) {
        auto& own = static_cast<CmHashTableIterator&>(iterator);
        Node* node = own.m_node;
        if (!node)
            return false;
        int32 index = own.m_bucketIndex;
        own.next();
        removeNode(index, node);
        return true;
    }
    int32 index = 0;
    Node* node = identicalNode(iterator.current(), index);
    if (!node)
        return false;
    removeNode(index, node);
    return true;
}

bool CmHashTable::remove(CmObject* item)
{
    Bucket* bucket = bucketOf(item);
    if (!bucket)
        return false;
    for (Node* node = bucket->head(); node; node = node->next.get()) {
        if (node->value->isEqual(item)) {
            removeNode(static_cast<int32>(bucket - m_buckets.get()), node);
            return true;
        }
    }
    return false;
}

bool CmHashTable::removeAt(int32 index)
{
    int32 bucket = 0;
    Node* node = identicalNode(at(index), bucket);
    if (!node)
        return false;
    removeNode(bucket, node);
    return true;
}

void CmHashTable::removeAll()
{
    // Each item is unlinked before it is released, so the table is whole whenever a
    // release runs other code.
    for (int32 i = 0; i < m_size; ++i) {
        while (Node* node = m_buckets[i].head())
            removeNode(i, node);
    }
}

CmObject* CmHashTable::at(int32 index) const
{
    if (index < 0 || index >= m_itemCount)
        return nullptr;
    return newIterator()->forward(index);
}

CmObject* CmHashTable::find(const CmObject* probe) const
{
    Bucket* bucket = bucketOf(probe);
    for (Node* node = bucket ? bucket->head() : nullptr; node; node = node->next.get()) {
        if (node->value->isEqual(probe))
            return node->value;
    }
    return nullptr;
}

bool CmHashTable::containsIdentical(const CmObject* item) const
{
    Bucket* bucket = bucketOf(item);
    return bucket && bucket->findEqual(item);
}

int32 CmHashTable::countEqual(const CmObject* probe) const
{
    int32 equal = 0;
    for (auto it = newIterator(); probe && !it->done();)
        equal += it->next()->isEqual(probe) ? 1 : 0;
    return equal;
}

std::unique_ptr<CmIterator> CmHashTable::newIterator() const
{
    return std::make_unique<CmHashTableIterator>(*this);
}

bool CmHashTable::readFromStream(CmStreamContext& context)
{
    bool read = CmContainer::readFromStream(context);
    if (m_itemCount > m_size)
        rehash(m_itemCount);
    return read;
}

} // namespace Quillmark
