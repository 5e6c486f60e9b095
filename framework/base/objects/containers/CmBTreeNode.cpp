/*
 * Creates tree nodes and keeps each child's parent pointer in step with the slot that owns it.
 */
#include "base/objects/containers/CmBTreeNode.h"

#include <new>

namespace Quillmark {

std::unique_ptr<CmBTreeNode> CmBTreeNode::create(int32 order)
{
    std::unique_ptr<CmBTreeNode> node(new (std::nothrow) CmBTreeNode);
    if (!node)
        return nullptr;
    // Both arrays have one slot more than a finished node needs, for the item that overflows it
    // until the split.
    node->keys.reset(new (std::nothrow) CmObject*[order]());
    node->children.reset(new (std::nothrow) std::unique_ptr<CmBTreeNode>[order + 1]);
    if (!node->keys || !node->children)
        return nullptr;
    return node;
}

int32 CmBTreeNode::indexOf(const CmBTreeNode* child) const
{
    int32 index = 0;
    // There is no end check: child must be one of this node's children.
    while (children[index].get() != child)
        ++index;
    return index;
}

void CmBTreeNode::adopt(int32 index, std::unique_ptr<CmBTreeNode> child)
{
    if (child)
        child->parent = this;
    children[index] = std::move(child);
}

} // namespace Quillmark
