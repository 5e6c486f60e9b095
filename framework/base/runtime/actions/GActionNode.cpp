/*
 * Keeps the links of a history tree consistent while nodes are added, removed, moved and numbered.
 * Edits go through removeChild and insertChild, which switch between two storage forms: a lone
 * child sits just in m_currentChild, two or more sit in m_children as well. detach and moveUnder
 * are built on these two, and numbering runs down from the root.
 */
#include "base/runtime/actions/GActionNode.h"

#include "base/core/runtime/Assert.h"
#include "base/runtime/actions/GAction.h"

#include <algorithm>

namespace Quillmark {

GActionNode::GActionNode(GAction* action)
    : m_action(action)
{
    if (m_action)
        m_action->setNode(this);
}

GActionNode::~GActionNode()
{
    // The action can outlive its node when something else holds a reference, so its link back must
    // go.
    if (m_action)
        m_action->setNode(nullptr);
}

int32 GActionNode::countChildren() const
{
    if (!m_children.empty())
        return static_cast<int32>(m_children.size());
    return m_currentChild ? 1 : 0;
}

GActionNode* GActionNode::getChild(int32 index) const
{
    if (!m_children.empty())
        return index >= 0 && index < countChildren() ? m_children[index] : nullptr;
    return index == 0 ? m_currentChild : nullptr;
}

int32 GActionNode::indexOfChild(const GActionNode* child) const
{
    if (m_children.empty())
        return child && child == m_currentChild ? 0 : -1;
    auto found = std::find(m_children.begin(), m_children.end(), child);
    return found == m_children.end() ? -1 : static_cast<int32>(found - m_children.begin());
}

GActionNode* GActionNode::firstOtherChild() const
{
    for (GActionNode* child : m_children) {
        if (child != m_currentChild)
            return child;
    }
    return nullptr;
}

bool GActionNode::setCurrentChild(GActionNode* child)
{
    if (child == m_currentChild)
        return true;
    if (!m_children.empty() && indexOfChild(child) < 0)
        return false;
    m_currentChild = child;
    return true;
}

void GActionNode::removeChild(GActionNode* child)
{
    if (indexOfChild(child) >= 0)
        child->m_parent = nullptr;
    if (m_children.empty()) {
        if (child == m_currentChild)
            m_currentChild = nullptr;
        return;
    }
    std::erase(m_children, child);
    if (child == m_currentChild)
        m_currentChild = m_children.empty() ? nullptr : m_children.front();
    // Back to the one-child form; the list must not be left with a single entry.
    if (m_children.size() == 1) {
        m_currentChild = m_children.front();
        m_children.clear();
    }
}

bool GActionNode::insertChild(GActionNode* child, bool makeCurrent, int32 index)
{
    QM_ASSERT(child);
    child->m_parent = this;
    if (!m_currentChild) {
        m_currentChild = child;
        return true;
    }
    if (m_children.empty())
        m_children.push_back(m_currentChild);
    if (index < 0 || index > countChildren())
        index = countChildren();
    m_children.insert(m_children.begin() + index, child);
    if (makeCurrent)
        m_currentChild = child;
    return true;
}

bool GActionNode::detach()
{
    GActionNode* parent = m_parent;
    if (!parent)
        return false;
    bool wasCurrent = parent->m_currentChild == this;
    // Read before removeChild, which would lose the place. In a parent list A, X, B, detaching X
    // with children P and Q gives A, P, Q, B.
    int32 position = std::max(parent->indexOfChild(this), 0);
    GActionNode* ownCurrent = m_currentChild;
    std::vector<GActionNode*> children;
    for (int32 i = 0; i < countChildren(); ++i)
        children.push_back(getChild(i));
    parent->removeChild(this);
    for (size_t i = 0; i < children.size(); ++i) {
        // The current path keeps running through the same child, but only if it ran through this
        // node.
        bool makeCurrent = wasCurrent && children[i] == ownCurrent;
        parent->insertChild(children[i], makeCurrent, position + static_cast<int32>(i));
    }
    m_children.clear();
    m_currentChild = nullptr;
    m_parent = nullptr;
    return true;
}

bool GActionNode::moveUnder(GActionNode* newParent)
{
    // With two or more children there would be no single follower to hang below this node.
    if (!m_parent || !newParent || newParent == m_parent || newParent->countChildren() >= 2)
        return false;
    if (!detach())
        return false;
    // Moving A after C in the path A, B, C, D gives B, C, A, D: D is the follower and goes under
    // A.
    GActionNode* follower = newParent->m_currentChild;
    if (follower)
        newParent->removeChild(follower);
    newParent->insertChild(this, true, -1);
    if (follower)
        insertChild(follower, true, -1);
    return true;
}

void GActionNode::numberBranches(int32& total, int32& currentBranch)
{
    int32 counter = 0;
    m_branchNumber = 0;
    currentBranch = 0;
    numberChildren(counter, currentBranch, true);
    total = counter + 1;
}

void GActionNode::numberChildren(int32& counter, int32& currentBranch, bool onCurrentPath)
{
    // The first child carries on its parent's number and each further child opens a new one. If A
    // has children B and C, and B has D and E, then A, B and D get 0, E gets 1 and C gets 2, so
    // total is 3.
    for (int32 i = 0; i < countChildren(); ++i) {
        if (i > 0)
            ++counter;
        GActionNode* child = getChild(i);
        child->m_branchNumber = counter;
        bool childOnPath = onCurrentPath && child == m_currentChild;
        if (childOnPath)
            currentBranch = counter;
        child->numberChildren(counter, currentBranch, childOnPath);
    }
}

} // namespace Quillmark
