#pragma once

#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

class CmBTree;
struct CmBTreeNode;

// Walks a CmBTree in order: the position is a node and an index in it, and next and
// previous move to the in-order successor and predecessor.
class CmBTreeIterator : public CmIterator {
public:
    explicit CmBTreeIterator(const CmBTree& tree);

    bool done() const override { return !m_node; }
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override;
    void first() override;
    void last() override;

private:
    const CmBTree& m_tree;
    const CmBTreeNode* m_node = nullptr;
    int32 m_index = 0;
};

} // namespace Quillmark
