/*
 * Keeps an undo history as a tree and moves m_current through it: undo steps back from m_current
 * towards the root, and redo steps into its current child. addAction takes finished actions and
 * feeds them to an open group, merges them into the last step or records a new node. Edits to the
 * tree call structureChanged, so that branch numbers are worked out again on the next request.
 * Step limit, merge interval, branch keeping and the action group are shared by every history.
 */
#include "base/runtime/actions/GActionProcessor.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionNode.h"
#include "base/runtime/actions/GActionNodeIterator.h"
#include "base/runtime/actions/IActionFilter.h"
#include "base/runtime/actions/IActionHistoryObserver.h"
#include "platform/loop/SystemClock.h"

#include <algorithm>
#include <deque>
#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(GActionProcessor, &GActionProcessorBase::metaClassRecord);

namespace {

// Module settings and the global group; main thread only.
std::vector<GActionProcessor*> liveProcessors;
// Below 0 there is no limit, 0 records nothing, and a number above 0 is the longest undo path
// kept.
int32 maxUndoSteps = -1;
int32 mergeInterval = 800;
bool keepBranches = false;
// While open, the first history that adds an action becomes the owner; other histories go on
// recording as usual.
bool actionGroupOpen = false;
GActionProcessor* actionGroupOwner = nullptr;
GActionProcessor::Clock clock = nullptr;

bool isInSubtree(GActionNode* node, GActionNode* top)
{
    for (; node; node = node->getParent()) {
        if (node == top)
            return true;
    }
    return false;
}

// Every node of the tree below start, the current path first, then each side branch.
std::vector<GActionNode*> allNodes(GActionNode* start)
{
    // Gathering the nodes first lets a caller remove nodes while it loops, which the iterator
    // would not survive. The extra step skips start.
    std::vector<GActionNode*> nodes;
    OPtr<GActionNodeIterator> iterator = adoptRef(new GActionNodeIterator(start, GActionNodeIterator::kWholeTree));
    iterator->step();
    while (GActionNode* node = iterator->step())
        nodes.push_back(node);
    return nodes;
}

} // namespace

GActionProcessor::GActionProcessor()
    : m_root(new GActionNode)
    , m_current(m_root)
{
    liveProcessors.push_back(this);
}

GActionProcessor::~GActionProcessor()
{
    // endActionGroup would otherwise reach this history through a dangling pointer.
    if (actionGroupOwner == this)
        actionGroupOwner = nullptr;
    removeSubtree(m_root);
    std::erase(liveProcessors, this);
}

void GActionProcessor::updateDone(int32 message)
{
    m_flags &= ~(kStructureChanged | kKeepingChanged);
    GActionProcessorBase::updateDone(message);
}

int64 GActionProcessor::now()
{
    // Milliseconds either way; a clock set through setClock must count in them, as mergeInterval
    // does.
    return clock ? clock() : platform::monotonicMicroseconds() / 1000;
}

bool GActionProcessor::matches(GAction* action, IActionFilter* filter)
{
    return action && action->visit(filter, GAction::kAsk, nullptr);
}

void GActionProcessor::structureChanged()
{
    m_flags &= ~kBranchesNumbered;
    m_flags |= kStructureChanged;
}

bool GActionProcessor::isLocked() const
{
    // Targets in a pending group are done but not yet in the tree, so a step back now would undo
    // older work before them.
    return GActionProcessorBase::isLocked() || m_pendingGroup;
}

bool GActionProcessor::addAction(GAction* action)
{
    QM_ASSERT(action);
    if (action->getState() != GAction::kDone)
        return false;
    // Told before absorb or merge, since absorb empties the action.
    if (m_observer)
        m_observer->actionAdded(action);
    if (actionGroupOpen && !actionGroupOwner) {
        actionGroupOwner = this;
        beginGroup();
    }
    if (m_pendingGroup)
        return m_pendingGroup->absorb(action);
    GAction* previous = getUndoAction();
    // merge comes last because it changes targets. The time is renewed after each merge: with an
    // interval of 800, additions at 0, 600 and 1200 can all join one step, while a gap of exactly
    // 800 starts a new one.
    if (previous && now() - m_lastAddTime < mergeInterval && previous->merge(action)) {
        previous->setTitle(action->getTitle());
        m_lastAddTime = now();
        return true;
    }
    recordAction(action);
    return true;
}

bool GActionProcessor::recordAction(GAction* action)
{
    QM_ASSERT(action);
    if (maxUndoSteps == 0) {
        removeChildren(m_root);
        return false;
    }
    m_lastAddTime = now();
    action->stampNow();
    auto* node = new GActionNode(action);
    // Without kept branches a new action ends the redo path, so the steps after m_current go
    // first.
    if (!keepBranches)
        removeChildren(m_current);
    m_current->appendChild(node);
    m_current = node;
    if (maxUndoSteps > 0) {
        int32 count = 0;
        for (GActionNode* step = node; step && step->getAction(); step = step->getParent()) {
            // With a limit of 3, adding D to A, B, C counts D, C, B and stops at B, which becomes
            // the root's child while A is deleted.
            if (++count < maxUndoSteps)
                continue;
            if (step->getParent() != m_root) {
                // The kept step must be cut loose before the root is cleared, or it would be
                // deleted along with the new node and m_current. Side branches from dropped steps
                // go too.
                step->getParent()->removeChild(step);
                removeChildren(m_root);
                m_root->appendChild(step);
            }
            break;
        }
    }
    structureChanged();
    postUpdateEditMenus();
    changed(kActionAdded);
    return true;
}

GAction* GActionProcessor::getUndoAction()
{
    return m_current->getAction();
}

GAction* GActionProcessor::getRedoAction()
{
    GActionNode* next = m_current->getCurrentChild();
    return next ? next->getAction() : nullptr;
}

bool GActionProcessor::undo()
{
    return undoAction(getUndoAction());
}

bool GActionProcessor::redo()
{
    return redoAction(getRedoAction());
}

bool GActionProcessor::undoSelected(GAction* action)
{
    return undoAction(action);
}

bool GActionProcessor::redoSelected(GAction* action)
{
    return redoAction(action);
}

// An action out of order (undoSelected) first moves to just after the current node; the
// step is refused when that move cannot be made.
bool GActionProcessor::undoAction(GAction* action)
{
    if (isLocked() || !action)
        return false;
    GActionNode* node = action->getNode();
    if (!node || !isInSubtree(node, m_root) || action->getState() != GAction::kDone)
        return false;
    bool moves = node != m_current;
    // Tested before the targets are undone, because moveUnder refuses a node with two or more
    // children and the tree would then not match the work.
    if (moves && m_current->countChildren() >= 2)
        return false;
    if (!action->undo())
        return false;
    if (moves && node->moveUnder(m_current))
        structureChanged();
    // With A, B, C done, undoing A alone gives the order B, C, A: the parent of A is now C, so
    // m_current stays and A is the next redo.
    m_current = node->getParent();
    postUpdateEditMenus();
    changed(kActionUndone);
    if (m_observer)
        m_observer->actionUndone(action);
    return true;
}

bool GActionProcessor::redoAction(GAction* action)
{
    if (isLocked() || !action)
        return false;
    GActionNode* node = action->getNode();
    if (!node || !isInSubtree(node, m_root) || action->getState() != GAction::kUndone)
        return false;
    // An undone action that already follows m_current needs just a switch of the current child;
    // one further away has to be moved. With A done and B, C undone, redoing C gives A, C, B.
    bool child = node->getParent() == m_current;
    bool moves = node != m_current->getCurrentChild();
    if (moves && !child && m_current->countChildren() >= 2)
        return false;
    if (!action->redo())
        return false;
    if (moves) {
        if (child)
            m_current->setCurrentChild(node);
        else
            node->moveUnder(m_current);
        structureChanged();
    }
    m_current = node;
    postUpdateEditMenus();
    changed(kActionRedone);
    if (m_observer)
        m_observer->actionRedone(action);
    return true;
}

GAction* GActionProcessor::findAction(IActionFilter* filter)
{
    for (GActionNode* node : allNodes(m_root)) {
        if (matches(node->getAction(), filter))
            return node->getAction();
    }
    return nullptr;
}

bool GActionProcessor::collectActions(IActionFilter* filter, ActionList& list)
{
    size_t before = list.size();
    for (GActionNode* node : allNodes(m_root)) {
        if (matches(node->getAction(), filter))
            list.emplace_back(node->getAction());
    }
    return list.size() > before;
}

bool GActionProcessor::clearHistory()
{
    removeChildren(m_root);
    m_current = m_root;
    postUpdateEditMenus();
    changed(kHistoryCleared);
    return true;
}

bool GActionProcessor::removeAction(GAction* action)
{
    GActionNode* node = action ? action->getNode() : nullptr;
    if (!node || !node->getParent() || !isInSubtree(node, m_root))
        return false;
    // The action is not undone: its work stays, and the steps after it move up into its place.
    removeNode(node);
    postUpdateEditMenus();
    changed(kTreeChanged);
    return true;
}

bool GActionProcessor::purgeTargets(IActionFilter* filter)
{
    QM_ASSERT(filter);
    // Holds the extracted targets until the tree is consistent again and the change has been
    // announced.
    GAction::TargetList taken;
    bool claimed = false;
    for (GActionNode* node : allNodes(m_root)) {
        size_t before = taken.size();
        bool whole = node->getAction()->visit(filter, GAction::kExtract, &taken);
        claimed = claimed || whole || taken.size() > before;
        if (whole)
            removeNode(node);
    }
    if (!claimed)
        return false;
    postUpdateEditMenus();
    changed(kTreeChanged);
    return true;
}

void GActionProcessor::removeSubtree(GActionNode* node)
{
    QM_ASSERT(node);
    bool holdsCurrent = isInSubtree(m_current, node);
    GActionNode* parent = node->getParent();
    if (parent)
        parent->removeChild(node);
    // The nearest remaining node takes over; for the root there is none, which leaves the
    // processor fit for destruction only.
    if (holdsCurrent)
        m_current = parent;
    if (node == m_root)
        m_root = m_current = nullptr;
    // A queue instead of recursion keeps the stack flat on long histories. Children are queued
    // before the delete that ends their parent's links.
    std::deque<GActionNode*> doomed { node };
    while (!doomed.empty()) {
        GActionNode* next = doomed.front();
        doomed.pop_front();
        for (int32 i = 0; i < next->countChildren(); ++i)
            doomed.push_back(next->getChild(i));
        delete next;
    }
    structureChanged();
}

void GActionProcessor::removeChildren(GActionNode* node)
{
    while (GActionNode* child = node->getChild(0))
        removeSubtree(child);
}

void GActionProcessor::removeNode(GActionNode* node)
{
    QM_ASSERT(node && node->getParent());
    // detach clears the node's parent link, so the new position has to be read before it.
    if (node == m_current)
        m_current = node->getParent();
    node->detach();
    delete node;
    structureChanged();
}

void GActionProcessor::numberBranches()
{
    if (m_flags & kBranchesNumbered)
        return;
    m_root->numberBranches(m_branchCount, m_currentBranch);
    m_flags |= kBranchesNumbered;
}

int32 GActionProcessor::getCurrentBranch()
{
    numberBranches();
    return m_currentBranch;
}

int32 GActionProcessor::getBranchCount()
{
    numberBranches();
    return m_branchCount;
}

IActionIterator* GActionProcessor::newIterator(int32 mode)
{
    if (mode >= 0)
        numberBranches();
    auto* iterator = new GActionNodeIterator(m_root, mode);
    // Passes the root, whose null action would look like the end to a caller of next.
    iterator->step();
    return iterator;
}

// Busy is a plain flag, not a count: the first call with false ends it and announces kBusyEnded.
void GActionProcessor::setBusy(bool busy)
{
    if (busy) {
        m_flags |= kBusy;
        return;
    }
    m_flags &= ~kBusy;
    changed(kBusyEnded);
}

bool GActionProcessor::selectBranch(int32 index)
{
    if (isLocked())
        return false;
    numberBranches();
    if (index == m_currentBranch || index < 0 || index >= m_branchCount)
        return false;
    setBusy(true);
    OPtr<GActionNodeIterator> currentWalk = adoptRef(new GActionNodeIterator(m_root, GActionNodeIterator::kCurrentPath));
    OPtr<GActionNodeIterator> targetWalk = adoptRef(new GActionNodeIterator(m_root, index));
    std::deque<GActionNode*> toUndo;
    std::vector<GActionNode*> toRedo;
    // Both walks start at the root and yield the same nodes up to the fork. Going from A, B, both
    // done, to a branch A, C, D, the pass collects B to undo and C, D to redo.
    while (!currentWalk->isDone() || !targetWalk->isDone()) {
        GActionNode* mine = currentWalk->step();
        GActionNode* theirs = targetWalk->step();
        if (mine == theirs) {
            if (mine && mine->getAction() && mine->getAction()->getState() == GAction::kUndone)
                toRedo.push_back(mine);
            continue;
        }
        // push_front puts the deepest node first, since undo has to run backwards up to the fork.
        if (mine && mine->getAction() && mine->getAction()->getState() == GAction::kDone)
            toUndo.push_front(mine);
        if (theirs && theirs->getAction() && theirs->getAction()->getState() == GAction::kUndone)
            toRedo.push_back(theirs);
    }
    for (GActionNode* node : toUndo) {
        node->getAction()->undo();
        m_current = node->getParent();
        changed(kActionUndone);
    }
    for (GActionNode* node : toRedo) {
        if (node != m_current->getCurrentChild())
            m_current->setCurrentChild(node);
        if (node->getAction()->getState() == GAction::kUndone)
            node->getAction()->redo();
        m_current = node;
        changed(kActionRedone);
    }
    bool moved = !toUndo.empty() || !toRedo.empty();
    if (moved) {
        // The numbers follow the order of the children, not which one is current, so no
        // renumbering is needed.
        m_currentBranch = index;
        postUpdateEditMenus();
    }
    setBusy(false);
    return moved;
}

GAction* GActionProcessor::findUndoable(IActionFilter* filter, bool nearOnly)
{
    for (GActionNode* node = m_current; node && node != m_root; node = node->getParent()) {
        if (matches(node->getAction(), filter))
            return node->getAction();
        // With nearOnly the fork node itself is still tested, but nothing before it.
        if (nearOnly && node->countChildren() >= 2)
            break;
    }
    return nullptr;
}

GAction* GActionProcessor::findRedoable(IActionFilter* filter, bool nearOnly)
{
    for (GActionNode* node = m_current->getCurrentChild(); node; node = node->getCurrentChild()) {
        if (matches(node->getAction(), filter))
            return node->getAction();
        if (nearOnly && node->countChildren() >= 2)
            break;
    }
    return nullptr;
}

bool GActionProcessor::undoUntil(IActionFilter* filter)
{
    GAction* target = findUndoable(filter, false);
    if (!target)
        return false;
    setBusy(true);
    bool reached = false;
    while (!reached) {
        // Read before undo moves m_current; the target itself is undone too.
        GAction* action = getUndoAction();
        if (!undo())
            break;
        reached = action == target;
    }
    setBusy(false);
    return reached;
}

bool GActionProcessor::redoUntil(IActionFilter* filter)
{
    GAction* target = findRedoable(filter, false);
    if (!target)
        return false;
    setBusy(true);
    bool passed = false;
    bool refused = false;
    while (GAction* action = getRedoAction()) {
        // Goes on past the target to just before the next match. With X, M, Y, N undone and M and
        // N matching, X, M and Y are redone.
        if (passed && matches(action, filter))
            break;
        passed = passed || action == target;
        if (!redo()) {
            refused = true;
            break;
        }
    }
    setBusy(false);
    return !refused;
}

bool GActionProcessor::collectHistory(ActionList& done, ActionList& undone)
{
    return collectHistory(nullptr, done, undone);
}

bool GActionProcessor::collectHistory(IActionFilter* filter, ActionList& done, ActionList& undone)
{
    // Nearest step first in both lists: done runs from newest to oldest, undone in the order of
    // redo. Entries are appended.
    for (GActionNode* node = m_current; node && node != m_root; node = node->getParent()) {
        if (!filter || matches(node->getAction(), filter))
            done.emplace_back(node->getAction());
    }
    for (GActionNode* node = m_current->getCurrentChild(); node; node = node->getCurrentChild()) {
        if (!filter || matches(node->getAction(), filter))
            undone.emplace_back(node->getAction());
    }
    return true;
}

bool GActionProcessor::beginGroup()
{
    if (!m_pendingGroup) {
        m_pendingGroup = adoptRef(new GAction);
        m_groupDepth = 1;
        return true;
    }
    ++m_groupDepth;
    return true;
}

bool GActionProcessor::endGroup(const char16* title)
{
    // Only the outermost call closes the group: after two beginGroup calls the first endGroup
    // returns false and the second records.
    if (!m_pendingGroup || --m_groupDepth > 0)
        return false;
    // Taken out before recordAction, so the group no longer locks the history when the change is
    // announced.
    IPtr<GAction> group = std::move(m_pendingGroup);
    if (group->countTargets() == 0)
        return false;
    if (title)
        group->setTitle(ConstString(title));
    return recordAction(group);
}

bool GActionProcessor::pruneBranches()
{
    bool pruned = false;
    for (GActionNode* node = m_root; node; node = node->getCurrentChild()) {
        while (GActionNode* other = node->firstOtherChild()) {
            removeSubtree(other);
            pruned = true;
        }
    }
    if (pruned)
        changed(kTreeChanged);
    return pruned;
}

void GActionProcessor::setMaxUndoSteps(int32 steps)
{
    maxUndoSteps = steps;
}

int32 GActionProcessor::getMaxUndoSteps()
{
    return maxUndoSteps;
}

void GActionProcessor::setMergeInterval(int32 milliseconds)
{
    mergeInterval = milliseconds;
}

int32 GActionProcessor::getMergeInterval()
{
    return mergeInterval;
}

void GActionProcessor::setKeepBranches(bool keep)
{
    if (keep == keepBranches)
        return;
    keepBranches = keep;
    for (GActionProcessor* processor : liveProcessors) {
        processor->m_flags |= kKeepingChanged;
        // pruneBranches announces kTreeChanged itself when it removed something, so each history
        // gets it once.
        if (keep || !processor->pruneBranches())
            processor->changed(kTreeChanged);
    }
}

bool GActionProcessor::getKeepBranches()
{
    return keepBranches;
}

bool GActionProcessor::anyHistoryHasBranches()
{
    return std::any_of(liveProcessors.begin(), liveProcessors.end(),
        [](GActionProcessor* processor) { return processor->getBranchCount() > 1; });
}

bool GActionProcessor::beginActionGroup()
{
    if (actionGroupOpen)
        return false;
    actionGroupOpen = true;
    // No history has a group for this yet; addAction opens it in the first one that receives an
    // action.
    actionGroupOwner = nullptr;
    return true;
}

bool GActionProcessor::endActionGroup(const char16* title)
{
    GActionProcessor* owner = actionGroupOwner;
    actionGroupOwner = nullptr;
    actionGroupOpen = false;
    return owner && owner->m_pendingGroup && owner->endGroup(title);
}

void GActionProcessor::setClock(Clock newClock)
{
    clock = newClock;
}

} // namespace Quillmark
