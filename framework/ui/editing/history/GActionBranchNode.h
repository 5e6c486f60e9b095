#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"

#include <vector>

namespace Quillmark {

class GAction;

// One place of the branch view's layout: an action shown in a row (its branch) and a column
// (its depth, the actions shown before it on its path), with the nodes that continue after
// it. Skipped: actions the filter hides lie between it and its parent.
class GActionBranchNode : public FObject {
public:
    GActionBranchNode(GAction* action, int32 row, int32 depth, bool skipped);

    GAction* getAction() const { return m_action; }
    int32 getRow() const { return m_row; }
    int32 getDepth() const { return m_depth; }
    bool isSkipped() const { return m_skipped; }
    int32 countChildren() const { return int32(m_children.size()); }
    GActionBranchNode* getChild(int32 index) const { return m_children.at(size_t(index)); }
    void addChild(GActionBranchNode* child) { m_children.emplace_back(child); }

private:
    IPtr<GAction> m_action;
    int32 m_row;
    int32 m_depth;
    std::vector<IPtr<GActionBranchNode>> m_children;
    bool m_skipped;
};

} // namespace Quillmark
