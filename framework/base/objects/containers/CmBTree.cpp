/*
 * Keeps items sorted in a B-tree whose nodes split when they overflow and borrow or merge when
 * they run short, so that all leaves stay at one depth. An insertion walks down to a leaf, puts
 * the item there and passes middle items up through the parent pointers. A removal finds a
 * position, by comparison or by pointer, takes an item out of a leaf and repairs upwards from
 * there. The helpers at the top only move items and children between nodes; the members around
 * them keep m_size and call retainEntry and releaseEntry, which a subclass can replace.
 */
#include "base/objects/containers/CmBTree.h"

#include "base/objects/containers/CmBTreeIterator.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(CmBTree, &CmContainer::metaClassRecord);

namespace {

// More than the height of any tree whose item count fits in an int32, plus a new root.
constexpr int32 kMaxSplits = 40;

// Puts item at index, with right as the child after it; later items and children move
// one place on.
void insertInto(CmBTreeNode& node, int32 index, CmObject* item,
    std::unique_ptr<CmBTreeNode> right)
{
    // The last item moves first, so that no pointer is overwritten before it has been copied; the
    // children move in the same descending order.
    CmObject** keys = node.keys.get();
    std::copy_backward(keys + index, keys + node.keyCount, keys + node.keyCount + 1);
    keys[index] = item;
    // The child at index stays where it is, since it holds what comes before the new item. In a
    // leaf this only moves nulls.
    for (int32 j = node.keyCount + 1; j > index + 1; --j)
        node.children[j] = std::move(node.children[j - 1]);
    node.adopt(index + 1, std::move(right));
    ++node.keyCount;
}

// Takes item index and the child after it out of node; the child is handed back.
std::unique_ptr<CmBTreeNode> eraseFrom(CmBTreeNode& node, int32 index)
{
    CmObject** keys = node.keys.get();
    std::copy(keys + index + 1, keys + node.keyCount, keys + index);
    keys[node.keyCount - 1] = nullptr;
    // Detached before the shift, which would otherwise overwrite this slot and free the child with
    // everything below it.
    std::unique_ptr<CmBTreeNode> child = std::move(node.children[index + 1]);
    for (int32 j = index + 1; j < node.keyCount; ++j)
        node.children[j] = std::move(node.children[j + 1]);
    --node.keyCount;
    return child;
}

// Moves the items after the middle one, and the children after it, into right, which is
// empty. Answers the middle item, which node no longer holds.
CmObject* splitOff(CmBTreeNode& node, int32 middle, CmBTreeNode& right)
{
    // With order 4 and middle 2, items a b c d leave a b in node, send c up and put d into right.
    CmObject* up = node.keys[middle];
    right.keyCount = node.keyCount - middle - 1;
    for (int32 j = 0; j < right.keyCount; ++j)
        right.keys[j] = std::exchange(node.keys[middle + 1 + j], nullptr);
    // Goes through adopt because each moved child must name right as its parent; later climbs
    // follow that pointer.
    for (int32 j = 0; j <= right.keyCount; ++j)
        right.adopt(j, std::move(node.children[middle + 1 + j]));
    node.keys[middle] = nullptr;
    node.keyCount = middle;
    return up;
}

// Appends the parent's item index and all of child index + 1 to child index, and frees
// child index + 1.
void mergeChildren(CmBTreeNode& parent, int32 index)
{
    CmBTreeNode& left = *parent.children[index];
    // Read before eraseFrom, which closes the gap in the parent and so overwrites this slot.
    CmObject* separator = parent.keys[index];
    std::unique_ptr<CmBTreeNode> right = eraseFrom(parent, index);
    left.keys[left.keyCount] = separator;
    for (int32 j = 0; j < right->keyCount; ++j)
        left.keys[left.keyCount + 1 + j] = right->keys[j];
    for (int32 j = 0; j <= right->keyCount; ++j)
        left.adopt(left.keyCount + 1 + j, std::move(right->children[j]));
    left.keyCount += 1 + right->keyCount;
}

// Child index takes the parent's item index and the right sibling's first child; the
// sibling's first item goes up.
void borrowFromRight(CmBTreeNode& parent, int32 index)
{
    CmBTreeNode& node = *parent.children[index];
    CmBTreeNode& right = *parent.children[index + 1];
    node.keys[node.keyCount] = parent.keys[index];
    // In sorted order this child lies between the separator that came down and the item that goes
    // up, so it becomes the last child here.
    node.adopt(node.keyCount + 1, std::move(right.children[0]));
    ++node.keyCount;
    parent.keys[index] = right.keys[0];
    std::copy(right.keys.get() + 1, right.keys.get() + right.keyCount, right.keys.get());
    right.keys[right.keyCount - 1] = nullptr;
    for (int32 j = 0; j < right.keyCount; ++j)
        right.children[j] = std::move(right.children[j + 1]);
    --right.keyCount;
}

// Child index takes the parent's item index - 1 in front and the left sibling's last
// child; the sibling's last item goes up.
void borrowFromLeft(CmBTreeNode& parent, int32 index)
{
    CmBTreeNode& node = *parent.children[index];
    CmBTreeNode& left = *parent.children[index - 1];
    CmObject** keys = node.keys.get();
    std::copy_backward(keys, keys + node.keyCount, keys + node.keyCount + 1);
    for (int32 j = node.keyCount + 1; j > 0; --j)
        node.children[j] = std::move(node.children[j - 1]);
    keys[0] = parent.keys[index - 1];
    node.adopt(0, std::move(left.children[left.keyCount]));
    ++node.keyCount;
    parent.keys[index - 1] = std::exchange(left.keys[left.keyCount - 1], nullptr);
    --left.keyCount;
}

} // namespace

CmBTree::CmBTree(int32 order)
    : m_order(std::max(order, 3))
{
}

CmBTree::CmBTree(const CmBTree& other)
    : CmContainer(other)
    , m_order(other.m_order)
{
    copyFrom(other);
}

CmBTree::CmBTree(const CmContainer& other)
    : m_order(3)
{
    copyFrom(other);
}

CmBTree& CmBTree::operator=(const CmBTree& other)
{
    if (&other == this)
        return *this;
    removeAll();
    // Changed only once the tree is empty, because the arrays of a node are sized for the order it
    // was created with.
    m_order = other.m_order;
    copyFrom(other);
    return *this;
}

CmBTree::~CmBTree()
{
    removeAll();
}

CmObject* CmBTree::clone() const
{
    return new CmBTree(*this);
}

int32 CmBTree::minimumKeys() const
{
    // Half the order rounded up, less one: 1 for orders 3 and 4, 2 for orders 5 and 6.
    return m_order % 2 == 0 ? m_order / 2 - 1 : (m_order - 1) / 2;
}

int32 CmBTree::positionIn(const CmBTreeNode& node, const CmObject* item)
{
    // Once item is known not to lie below the first key, the backward scan stops at index 1 at the
    // latest and needs no bounds check.
    if (node.keyCount == 0 || item->compare(node.keys[0]) < 0)
        return 0;
    // Scanning from the end places an item after its equals: among 2, 5, 5, 9 a new 5 gets index
    // 3.
    int32 index = node.keyCount;
    while (item->compare(node.keys[index - 1]) < 0)
        --index;
    return index;
}

bool CmBTree::add(CmObject* item)
{
    if (!item)
        return false;
    CmBTreeNode* leaf = m_root.get();
    while (leaf && !leaf->isLeaf())
        leaf = leaf->children[positionIn(*leaf, item)].get();

    // Every node that the insertion splits is made first, so that it cannot fail half way.
    int32 needed = leaf ? 0 : 1;
    // Counts one spare for the right half of each full node on the way up, stopping at the first
    // node with room. A full root needs a second one for the new root above it.
    for (CmBTreeNode* node = leaf; node && node->keyCount == m_order - 1; node = node->parent)
        needed += node->parent ? 1 : 2;
    std::unique_ptr<CmBTreeNode> spares[kMaxSplits];
    for (int32 i = 0; i < needed; ++i) {
        // Nothing in the tree has been touched yet, so a failure here leaves it as it was and item
        // is not retained.
        spares[i] = CmBTreeNode::create(m_order);
        if (!spares[i])
            return false;
    }

    int32 spare = 0;
    if (!leaf) {
        m_root = std::move(spares[spare++]);
        insertInto(*m_root, 0, item, nullptr);
    } else {
        insertInto(*leaf, positionIn(*leaf, item), item, nullptr);
    }
    // Climbs while a node holds one item too many, meeting the same nodes that were counted above.
    // For a tree that was empty leaf is null and nothing is split.
    for (CmBTreeNode* node = leaf; node && node->keyCount == m_order; node = node->parent) {
        std::unique_ptr<CmBTreeNode> right = std::move(spares[spare++]);
        CmObject* up = splitOff(*node, m_order / 2, *right);
        if (!node->parent) {
            std::unique_ptr<CmBTreeNode> root = std::move(spares[spare++]);
            root->keys[0] = up;
            root->keyCount = 1;
            // The old root moves under the new one before m_root is reassigned. This is the one
            // place where the tree gains a level above existing nodes.
            root->adopt(0, std::move(m_root));
            root->adopt(1, std::move(right));
            m_root = std::move(root);
            break;
        }
        // The item goes up in front of the child that split, which is where it belongs
        // among parent items that compare equal to it.
        insertInto(*node->parent, node->parent->indexOf(node), up, std::move(right));
    }
    ++m_size;
    retainEntry(item);
    return true;
}

CmBTree::Position CmBTree::lookup(const CmObject* probe) const
{
    if (!probe)
        return {};
    for (CmBTreeNode* node = m_root.get(); node;) {
        // All items of the node are tested before descending, so none of them equals probe and
        // just one child can hold a match. Among several equal items the result is the first in
        // the highest matching node on the path, not necessarily the first in order.
        for (int32 i = 0; i < node->keyCount; ++i) {
            if (probe->compare(node->keys[i]) == 0)
                return { node, i };
        }
        node = node->children[positionIn(*node, probe)].get();
    }
    return {};
}

CmBTree::Position CmBTree::findIdentical(CmBTreeNode* node, const CmObject* item) const
{
    if (!node || !item)
        return {};
    for (int32 i = 0; i < node->keyCount; ++i) {
        if (node->keys[i] == item)
            return { node, i };
    }
    // Equal items can lie on both sides of an equal key, so such a key means searching the child
    // before it and then going on. A key above item ends the search after its left child; a key
    // below item rules that child out.
    for (int32 i = 0; i < node->keyCount; ++i) {
        int32 order = item->compare(node->keys[i]);
        if (order > 0)
            continue;
        Position found = findIdentical(node->children[i].get(), item);
        if (found.node || order < 0)
            return found;
    }
    return findIdentical(node->children[node->keyCount].get(), item);
}

void CmBTree::removeAtPosition(Position position)
{
    CmBTreeNode* node = position.node;
    int32 index = position.index;
    CmObject* item = node->keys[index];
    // An item in an inner node separates two children and cannot simply be erased. Its successor,
    // the first item of the leftmost leaf to its right, takes its place, and the removal goes on
    // in that leaf.
    if (!node->isLeaf()) {
        CmBTreeNode* leaf = node->children[index + 1].get();
        while (!leaf->isLeaf())
            leaf = leaf->children[0].get();
        node->keys[index] = leaf->keys[0];
        node = leaf;
        index = 0;
    }
    eraseFrom(*node, index);
    rebalance(node);
    --m_size;
    // Comes last, so that the nodes and the count are already in order when item may be destroyed.
    releaseEntry(item);
}

void CmBTree::rebalance(CmBTreeNode* node)
{
    int32 minimum = minimumKeys();
    // Borrowing leaves the parent's item count as it was and ends the repair. Merging takes one
    // item from the parent, which may then run short itself.
    while (node != m_root.get() && node->keyCount < minimum) {
        CmBTreeNode* parent = node->parent;
        int32 index = parent->indexOf(node);
        if (index < parent->keyCount) {
            if (parent->children[index + 1]->keyCount > minimum) {
                borrowFromRight(*parent, index);
                return;
            }
            // The result fits: a node one short of the minimum, the separator and a sibling at the
            // minimum add up to twice the minimum, which is at most order - 1.
            mergeChildren(*parent, index);
        } else {
            if (parent->children[index - 1]->keyCount > minimum) {
                borrowFromLeft(*parent, index);
                return;
            }
            // Here node is the right one of the pair and is freed by the merge, so it must not be
            // touched again before parent replaces it.
            mergeChildren(*parent, index - 1);
        }
        node = parent;
    }
    if (m_root->keyCount > 0)
        return;
    // The root has run empty. Either a merge left it a single child, which becomes the root, or it
    // was a leaf and the tree is now empty.
    std::unique_ptr<CmBTreeNode> old = std::move(m_root);
    m_root = std::move(old->children[0]);
    if (m_root)
        m_root->parent = nullptr;
}

bool CmBTree::removeCurrent(CmIterator& iterator)
{
    Position position = findIdentical(m_root.get(), iterator.current());
    if (!position.node)
        return false;
    // This can move items and free nodes, so a CmBTreeIterator has to be placed again with first
    // or last before it is used further.
    removeAtPosition(position);
    return true;
}

bool CmBTree::remove(CmObject* item)
{
    Position position = lookup(item);
    if (!position.node)
        return false;
    removeAtPosition(position);
    return true;
}

bool CmBTree::removeAt(int32 index)
{
    Position position = findIdentical(m_root.get(), at(index));
    if (!position.node)
        return false;
    removeAtPosition(position);
    return true;
}

void CmBTree::removeAll()
{
    // Detached first, so the tree already counts as empty while releaseEntry runs. The nodes
    // themselves are freed when root goes out of scope.
    std::unique_ptr<CmBTreeNode> root = std::move(m_root);
    m_size = 0;
    releaseSubtree(root.get());
}

void CmBTree::releaseSubtree(CmBTreeNode* node)
{
    if (!node)
        return;
    for (int32 i = 0; i < node->keyCount; ++i) {
        releaseSubtree(node->children[i].get());
        releaseEntry(node->keys[i]);
    }
    releaseSubtree(node->children[node->keyCount].get());
}

CmObject* CmBTree::find(const CmObject* probe) const
{
    Position position = lookup(probe);
    return position.node ? position.node->keys[position.index] : nullptr;
}

bool CmBTree::contains(const CmObject* probe) const
{
    return lookup(probe).node != nullptr;
}

int32 CmBTree::countEqual(const CmObject* probe) const
{
    if (!probe)
        return 0;
    // Equal items can be spread over several nodes, so probe is compared with every item; unlike
    // lookup, the cost grows with the size of the tree.
    int32 equal = 0;
    for (auto it = newIterator(); !it->done();)
        equal += probe->compare(it->next()) == 0 ? 1 : 0;
    return equal;
}

std::unique_ptr<CmIterator> CmBTree::newIterator() const
{
    return std::make_unique<CmBTreeIterator>(*this);
}

} // namespace Quillmark
