#pragma once

#include "base/core/templates/TListNode.h"
#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

class CmHashTable;

// Walks a hash table bucket by bucket from index 0 up, each chain from its start. Stepping
// back within a chain walks it from its start. The table must outlive the iterator.
class CmHashTableIterator : public CmIterator {
public:
    // Stands on the first item.
    explicit CmHashTableIterator(const CmHashTable& table);

    bool done() const override { return !m_node; }
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override { return m_node ? m_node->value : nullptr; }
    void first() override;
    void last() override;

private:
    friend class CmHashTable;
    using Node = TListNode<CmObject*>;

    // Stands on the first node of the first bucket from index on that has one, else done.
    void firstFrom(int32 index);
    // Stands on the last node of the last bucket from index down that has one, else done.
    void lastFrom(int32 index);

    const CmHashTable& m_table;
    int32 m_bucketIndex = 0;
    Node* m_node = nullptr;
};

} // namespace Quillmark
