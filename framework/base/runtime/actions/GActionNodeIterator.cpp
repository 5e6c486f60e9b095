/*
 * Hands out the nodes of a history tree one at a time, looking one node ahead. step returns the
 * node stored in m_next and asks following for the one after it; m_pending holds the side branches
 * still to be walked in whole-tree mode. next is step reduced to the action, so it returns null
 * for the root as well as at the end.
 */
#include "base/runtime/actions/GActionNodeIterator.h"

#include "base/runtime/actions/GActionNode.h"

#include <new>

namespace Quillmark {

GActionNodeIterator::GActionNodeIterator(GActionNode* start, int32 mode)
    : m_next(start)
    , m_start(start)
    , m_mode(mode)
{
}

GActionNodeIterator::GActionNodeIterator(const GActionNodeIterator& other)
    : CmObject()
    , IActionIterator()
    , m_pending(other.m_pending)
    , m_next(other.m_next)
    , m_start(other.m_start)
    , m_mode(other.m_mode)
{
}

tresult GActionNodeIterator::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface(iid, static_cast<IActionIterator*>(this), obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

CmObject* GActionNodeIterator::clone() const
{
    return new (std::nothrow) GActionNodeIterator(*this);
}

GActionNode* GActionNodeIterator::step()
{
    GActionNode* node = m_next;
    if (!node)
        return nullptr;
    m_next = following(node);
    // The path has ended, so the oldest waiting side branch is walked next.
    if (!m_next && !m_pending.empty()) {
        m_next = m_pending.front();
        m_pending.pop_front();
    }
    return node;
}

// The node after node in this walk's mode, before the pending branches are consulted.
GActionNode* GActionNodeIterator::following(GActionNode* node)
{
    if (m_mode == kCurrentPath)
        return node->getCurrentChild();
    if (m_mode == kWholeTree) {
        for (int32 i = 0; i < node->countChildren(); ++i) {
            GActionNode* child = node->getChild(i);
            if (child != node->getCurrentChild())
                m_pending.push_back(child);
        }
        return node->getCurrentChild();
    }
    GActionNode* below = nullptr;
    for (int32 i = 0; i < node->countChildren(); ++i) {
        GActionNode* child = node->getChild(i);
        if (child->getBranchNumber() == m_mode)
            return child;
        // Numbers grow along the child list, so the last one below the mode leads there. For
        // branch 1 with children numbered 0 and 2, the path goes through 0.
        if (child->getBranchNumber() < m_mode)
            below = child;
    }
    return below;
}

GAction* GActionNodeIterator::next()
{
    GActionNode* node = step();
    return node ? node->getAction() : nullptr;
}

void GActionNodeIterator::reset()
{
    m_pending.clear();
    m_next = m_start;
}

} // namespace Quillmark
