#include "ui/editing/history/GActionBranchNode.h"

#include "base/runtime/actions/GAction.h"

namespace Quillmark {

GActionBranchNode::GActionBranchNode(GAction* action, int32 row, int32 depth, bool skipped)
    : m_action(action)
    , m_row(row)
    , m_depth(depth)
    , m_skipped(skipped)
{
}

} // namespace Quillmark
