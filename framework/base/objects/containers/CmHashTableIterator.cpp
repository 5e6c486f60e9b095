#include "base/objects/containers/CmHashTableIterator.h"

#include "base/objects/containers/CmHashTable.h"

namespace Quillmark {

CmHashTableIterator::CmHashTableIterator(const CmHashTable& table)
    : CmIterator(table)
    , m_table(table)
{
    first();
}

CmObject* CmHashTableIterator::next()
{
    if (!m_node)
        return nullptr;
    CmObject* item = m_node->value;
    m_node = m_node->next.get();
    if (!m_node)
        firstFrom(m_bucketIndex + 1);
    return item;
}

CmObject* CmHashTableIterator::previous()
{
    if (!m_node)
        return nullptr;
    CmObject* item = m_node->value;
    m_node = m_table.m_buckets[m_bucketIndex].nodeBefore(m_node);
    if (!m_node)
        lastFrom(m_bucketIndex - 1);
    return item;
}

void CmHashTableIterator::first()
{
    firstFrom(0);
}

void CmHashTableIterator::last()
{
    lastFrom(m_table.capacity() - 1);
}

void CmHashTableIterator::firstFrom(int32 index)
{
    for (m_bucketIndex = index; m_bucketIndex < m_table.capacity(); ++m_bucketIndex) {
        m_node = m_table.m_buckets[m_bucketIndex].head();
        if (m_node)
            return;
    }
    m_node = nullptr;
}

void CmHashTableIterator::lastFrom(int32 index)
{
    for (m_bucketIndex = index; m_bucketIndex >= 0; --m_bucketIndex) {
        m_node = m_table.m_buckets[m_bucketIndex].tail();
        if (m_node)
            return;
    }
    m_node = nullptr;
}

} // namespace Quillmark
