#pragma once

#include "base/core/object/Types.h"

#include <memory>

namespace Quillmark {

class CmObject;

// A node of a CmBTree: up to order items in compare order (order - 1 once an insertion
// has finished) and, unless it is a leaf, one child more than items. Each node owns its
// children.
struct CmBTreeNode {
    // A node with cleared arrays for a tree of the given order; null when memory runs out.
    static std::unique_ptr<CmBTreeNode> create(int32 order);

    bool isLeaf() const { return !children[0]; }
    // The position of child among the children.
    int32 indexOf(const CmBTreeNode* child) const;
    // Stores child at index and makes this node its parent.
    void adopt(int32 index, std::unique_ptr<CmBTreeNode> child);

    int32 keyCount = 0;
    CmBTreeNode* parent = nullptr;
    std::unique_ptr<CmObject*[]> keys;
    std::unique_ptr<std::unique_ptr<CmBTreeNode>[]> children;
};

} // namespace Quillmark
