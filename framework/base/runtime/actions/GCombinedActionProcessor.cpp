/*
 * Routes undo and redo to the member that acted last, using two stacks that hold one entry per
 * noticed action rather than the actions themselves. Requests go down to a member, and the
 * member's notice comes back through notify, which is where entries are pushed and moved.
 * Searches, purges and locks bypass the stacks and go through the member list.
 */
#include "base/runtime/actions/GCombinedActionProcessor.h"

#include "base/core/runtime/Assert.h"
#include "base/runtime/actions/GActionProcessor.h"

namespace Quillmark {

QM_REGISTER_CLASS(GCombinedActionProcessor, &GActionProcessorBase::metaClassRecord);

GCombinedActionProcessor::GCombinedActionProcessor()
{
    m_members.setOwnership(CmContainer::kShared);
}

GCombinedActionProcessor::GCombinedActionProcessor(const GCombinedActionProcessor& other)
    : GActionProcessorBase(other)
    , m_recorder(other.m_recorder)
{
    m_members.setOwnership(CmContainer::kShared);
    // Going through addProcessor also registers the copy as a dependent of each member; without
    // that its stacks would never change again.
    for (int32 index = 0; index < other.m_members.count(); ++index)
        addProcessor(other.memberAt(index));
    // The entries stay valid in the copy because both objects share the same members.
    m_undoStack.addAll(other.m_undoStack);
    m_redoStack.addAll(other.m_redoStack);
}

GCombinedActionProcessor::~GCombinedActionProcessor()
{
    // Members can outlive this object, so it must deregister first, or a later notice would reach
    // a destroyed dependent.
    for (int32 index = 0; index < m_members.count(); ++index)
        memberAt(index)->removeDependent(this);
    m_undoStack.removeAll();
    m_redoStack.removeAll();
    m_members.removeAll();
}

GActionProcessorBase* GCombinedActionProcessor::memberAt(int32 index) const
{
    return static_cast<GActionProcessorBase*>(m_members.at(index));
}

GActionProcessorBase* GCombinedActionProcessor::topOf(const CmStack& stack)
{
    return static_cast<GActionProcessorBase*>(stack.top());
}

// A member is on a stack once for each of its actions, so removal repeats until none is found.
void GCombinedActionProcessor::removeEvery(CmStack& stack, CmObject* member)
{
    while (stack.remove(member)) {
    }
}

void GCombinedActionProcessor::addProcessor(GActionProcessorBase* processor)
{
    QM_ASSERT(processor);
    processor->addDependent(this);
    m_members.append(processor);
}

void GCombinedActionProcessor::notify(CmObject* changed, int32 message)
{
    // The stacks later cast their entries to GActionProcessorBase without a check, so other
    // senders are turned away here.
    if (!changed || !changed->isTypeOf("GActionProcessorBase", true))
        return;
    switch (message) {
    // With members A and B, adding in A and then B gives the undo stack A, B. Undoing moves B to
    // the redo stack. A new action in A then gives A, A and an empty redo stack; B's own history
    // is not touched here.
    case GActionProcessor::kActionAdded:
        m_redoStack.removeAll();
        m_undoStack.push(changed);
        break;
    case GActionProcessor::kActionUndone:
        m_redoStack.push(changed);
        m_undoStack.remove(changed);
        break;
    case GActionProcessor::kActionRedone:
        m_undoStack.push(changed);
        m_redoStack.remove(changed);
        break;
    case GActionProcessor::kHistoryCleared:
        removeEvery(m_undoStack, changed);
        removeEvery(m_redoStack, changed);
        break;
    default:
        break;
    }
}

bool GCombinedActionProcessor::addAction(GAction* action)
{
    // Nothing is pushed here: a recorder that is a member reports the action through notify. The
    // recorder, set or default, must not be this object, or the call would recurse without end.
    GActionProcessorBase* recorder = m_recorder ? m_recorder : getDefault();
    return recorder && recorder->addAction(action);
}

bool GCombinedActionProcessor::undo()
{
    // The stack is only read. The member's kActionUndone notice moves the entry, so an undo that
    // sends no notice leaves the order as it was.
    GActionProcessorBase* member = topOf(m_undoStack);
    return member && member->undo();
}

bool GCombinedActionProcessor::redo()
{
    GActionProcessorBase* member = topOf(m_redoStack);
    return member && member->redo();
}

GAction* GCombinedActionProcessor::getUndoAction()
{
    GActionProcessorBase* member = topOf(m_undoStack);
    return member ? member->getUndoAction() : nullptr;
}

GAction* GCombinedActionProcessor::getRedoAction()
{
    GActionProcessorBase* member = topOf(m_redoStack);
    return member ? member->getRedoAction() : nullptr;
}

GAction* GCombinedActionProcessor::findAction(IActionFilter* filter)
{
    // Members are asked in the order they were added, so with several matches the result need not
    // be the newest action.
    for (int32 index = 0; index < m_members.count(); ++index) {
        if (GAction* action = memberAt(index)->findAction(filter))
            return action;
    }
    return nullptr;
}

bool GCombinedActionProcessor::collectActions(IActionFilter* filter, ActionList& list)
{
    bool added = false;
    // The |= does not short-circuit, so later members are still asked after one has added
    // something.
    for (int32 index = 0; index < m_members.count(); ++index)
        added |= memberAt(index)->collectActions(filter, list);
    return added;
}

bool GCombinedActionProcessor::clearHistory()
{
    for (int32 index = 0; index < m_members.count(); ++index)
        memberAt(index)->clearHistory();
    // Notices from the members strip only their own entries; emptying both stacks here does not
    // depend on them.
    m_undoStack.removeAll();
    m_redoStack.removeAll();
    changed(GActionProcessor::kHistoryCleared);
    return true;
}

bool GCombinedActionProcessor::removeAction(GAction* action)
{
    for (int32 index = 0; index < m_members.count(); ++index) {
        if (memberAt(index)->removeAction(action))
            return true;
    }
    return false;
}

bool GCombinedActionProcessor::purgeTargets(IActionFilter* filter)
{
    bool purged = false;
    for (int32 index = 0; index < m_members.count(); ++index)
        purged |= memberAt(index)->purgeTargets(filter);
    return purged;
}

void GCombinedActionProcessor::setLocked(bool lock)
{
    // The lock is kept by the members; the base class's own count is not used, which is why
    // isLocked asks them too.
    for (int32 index = 0; index < m_members.count(); ++index)
        memberAt(index)->setLocked(lock);
}

bool GCombinedActionProcessor::isLocked() const
{
    // One locked member is enough to report the whole as locked, even if it was locked directly
    // and not through this object.
    for (int32 index = 0; index < m_members.count(); ++index) {
        if (memberAt(index)->isLocked())
            return true;
    }
    return false;
}

} // namespace Quillmark
