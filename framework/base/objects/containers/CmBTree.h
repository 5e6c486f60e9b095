#pragma once

#include "base/objects/containers/CmBTreeNode.h"
#include "base/objects/containers/CmContainer.h"

namespace Quillmark {

// An ordered container: a B-tree of items ordered by their compare, walked in order.
// order is the most children a node has (at least 3; 3 makes a 2-3 tree). Items that
// compare equal are all kept, each new one after those held. Lookups, insertions and
// removals visit one node per level.
class CmBTree : public CmContainer {
    QM_CMOBJECT_CLASS(CmBTree, CmContainer)
public:
    explicit CmBTree(int32 order = 3);
    CmBTree(const CmBTree& other);
    // Order 3, then copyFrom.
    explicit CmBTree(const CmContainer& other);
    CmBTree& operator=(const CmBTree& other);
    ~CmBTree() override;

    [[nodiscard]] CmObject* clone() const override;

    int32 order() const { return m_order; }
    const CmBTreeNode* root() const { return m_root.get(); }

    bool add(CmObject* item) override;
    // Removes the iterator's current item, this very pointer.
    bool removeCurrent(CmIterator& iterator) override;
    // Removes one item that compares equal to item, not necessarily item itself.
    bool remove(CmObject* item) override;
    // Removes the item at index in sorted order.
    bool removeAt(int32 index) override;
    void removeAll() override;
    // An item that compares equal to probe, or null.
    CmObject* find(const CmObject* probe) const override;
    bool contains(const CmObject* probe) const override;
    // The number of items that compare equal to probe.
    int32 countEqual(const CmObject* probe) const override;
    std::unique_ptr<CmIterator> newIterator() const override;

protected:
    struct Position {
        CmBTreeNode* node = nullptr;
        int32 index = 0;
    };

    // An item that compares equal to probe.
    Position lookup(const CmObject* probe) const;
    // Takes the item at position out of the tree and lets go of it (releaseEntry).
    void removeAtPosition(Position position);

    // What the tree does to an item that enters and to one that leaves: retainItem and
    // releaseItem unless a subclass keeps its items otherwise.
    virtual void retainEntry(CmObject* item) { retainItem(item); }
    virtual void releaseEntry(CmObject* item) { releaseItem(item); }

private:
    // Where item goes in node: after every item there that it does not compare below.
    static int32 positionIn(const CmBTreeNode& node, const CmObject* item);
    // This very pointer, searched through every subtree that can hold an equal item.
    Position findIdentical(CmBTreeNode* node, const CmObject* item) const;
    // Refills node, which lost an item, from a sibling, or merges it with one.
    void rebalance(CmBTreeNode* node);
    void releaseSubtree(CmBTreeNode* node);
    int32 minimumKeys() const;

    int32 m_order;
    std::unique_ptr<CmBTreeNode> m_root;
};

} // namespace Quillmark
