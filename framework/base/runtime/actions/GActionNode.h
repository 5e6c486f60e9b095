#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class GAction;

// A node of an undo history tree. The root holds no action; a node's children are the
// alternative continuations after its action, one of them current. A node with one child
// keeps it only as the current child; with two or more, all are in the child list.
// Nodes are owned by their history, which deletes them; a node refers to its parent and
// children with plain pointers.
class GActionNode {
public:
    // Holds a reference on action and points the action at this node.
    explicit GActionNode(GAction* action = nullptr);
    ~GActionNode();
    GActionNode(const GActionNode&) = delete;
    GActionNode& operator=(const GActionNode&) = delete;

    GAction* getAction() const { return m_action.get(); }
    GActionNode* getParent() const { return m_parent; }
    GActionNode* getCurrentChild() const { return m_currentChild; }
    int32 getBranchNumber() const { return m_branchNumber; }

    int32 countChildren() const;
    GActionNode* getChild(int32 index) const;
    int32 indexOfChild(const GActionNode* child) const;
    // The first child in the list that is not the current child.
    GActionNode* firstOtherChild() const;
    bool setCurrentChild(GActionNode* child);
    // The child's parent is cleared; its own subtree stays with it.
    void removeChild(GActionNode* child);
    // index below 0 or beyond the count appends.
    bool insertChild(GActionNode* child, bool makeCurrent, int32 index);
    bool appendChild(GActionNode* child) { return insertChild(child, true, -1); }

    // Takes this node out of the tree; its children take its place under its parent.
    bool detach();
    // Puts this node directly after newParent on the current path.
    bool moveUnder(GActionNode* newParent);

    // Asked on the root: numbers the branches depth first; total is their count and
    // currentBranch the number of the current path's tip.
    void numberBranches(int32& total, int32& currentBranch);

private:
    void numberChildren(int32& counter, int32& currentBranch, bool onCurrentPath);

    IPtr<GAction> m_action;
    GActionNode* m_parent { nullptr };
    GActionNode* m_currentChild { nullptr };
    std::vector<GActionNode*> m_children;
    int32 m_branchNumber { 0 };
};

} // namespace Quillmark
