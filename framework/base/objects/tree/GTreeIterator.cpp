/*
 * Steps through a tree in pre-order, forwards or backwards, staying one step ahead of the caller:
 * a move hands out the entry found before and then looks for the next one that passes. The stack
 * holds the ancestors entered on the way to the current entry, so its size is the depth, and
 * running out of it ends the walk. Both directions decide by the same test whether to enter an
 * entry, which makes them meet the same entries in opposite order.
 */
#include "base/objects/tree/GTreeIterator.h"

#include "base/objects/tree/GTree.h"
#include "base/objects/tree/ITreeInformer.h"

namespace Quillmark {

GTreeIterator::GTreeIterator(GTree& tree, int32 flags)
    : m_tree(tree)
    , m_flags(flags)
    , m_start(tree.getRoot())
    , m_startBelow(false)
{
    first();
}

GTreeIterator::GTreeIterator(GTree& tree, GTreeEntry* start, int32 flags)
    : m_tree(tree)
    , m_flags(flags)
    , m_start(start)
    , m_startBelow(true)
{
    first();
}

void GTreeIterator::first()
{
    m_stack.clear();
    m_current = m_start && m_startBelow ? m_start->getFirstChild() : m_start;
    // A rejected start entry ends a walk that includes it: forwardStep neither enters it nor looks
    // for its siblings, and the stack is empty.
    while (m_current && !acceptsEntry(m_current))
        m_current = forwardStep(m_current);
}

void GTreeIterator::last()
{
    m_stack.clear();
    GTreeEntry* entry = m_start && m_startBelow ? m_start->getLastChild() : m_start;
    m_current = entry ? downToLast(entry, true) : nullptr;
    while (m_current && !acceptsEntry(m_current))
        m_current = backwardStep(m_current, true);
}

GTreeEntry* GTreeIterator::next()
{
    GTreeEntry* entry = m_current;
    if (!entry)
        return nullptr;
    do
        m_current = forwardStep(m_current);
    while (m_current && !acceptsEntry(m_current));
    return entry;
}

GTreeEntry* GTreeIterator::previous()
{
    GTreeEntry* entry = m_current;
    if (!entry)
        return nullptr;
    do
        m_current = backwardStep(m_current, true);
    while (m_current && !acceptsEntry(m_current));
    return entry;
}

bool GTreeIterator::acceptsEntry(GTreeEntry* entry) const
{
    if (!entry)
        return false;
    ITreeInformer* informer = m_tree.getInformer();
    if ((m_flags & kIterAskInformer) && informer && !informer->acceptEntry(entry))
        return false;
    // The flag decides here, not the child list: an entry with children but without
    // kEntryMayHaveChildren fails.
    if ((m_flags & kIterFoldersOnly) && !entry->hasFlag(GTreeEntry::kEntryMayHaveChildren))
        return false;
    if ((m_flags & kIterDataOnly) && !entry->getDataObject())
        return false;
    return true;
}

GTreeEntry* GTreeIterator::retreat(GTreeEntry* entry)
{
    return backwardStep(entry, false);
}

bool GTreeIterator::descendsInto(GTreeEntry* entry, bool filtered) const
{
    if (!(m_flags & kIterDescend) || !entry->hasChildEntries())
        return false;
    // A collapsed entry is still visited itself; only its children are left out.
    if ((m_flags & kIterExpandedOnly) && !entry->hasFlag(GTreeEntry::kEntryExpanded))
        return false;
    return !filtered || acceptsEntry(entry);
}

// With root R, its children A and B, and A1 below A, the step from A1 finds no sibling, pops A and
// answers B, leaving R alone on the stack.
GTreeEntry* GTreeIterator::forwardStep(GTreeEntry* entry)
{
    if (descendsInto(entry, true)) {
        m_stack.push_back(entry);
        return entry->getFirstChild();
    }
    // The start entry of a walk that includes it has no siblings in the walk.
    GTreeEntry* sibling = entry == m_start ? nullptr : entry->nextSibling();
    while (!sibling) {
        if (m_stack.empty())
            return nullptr;
        GTreeEntry* parent = m_stack.back();
        m_stack.pop_back();
        sibling = parent == m_start ? nullptr : parent->nextSibling();
    }
    return sibling;
}

// In pre-order an entry is preceded by the last reachable descendant of its previous sibling or,
// for a first child, by its parent, which is the top of the stack.
GTreeEntry* GTreeIterator::backwardStep(GTreeEntry* entry, bool filtered)
{
    if (!entry)
        return nullptr;
    GTreeEntry* sibling = entry == m_start ? nullptr : entry->previousSibling();
    if (sibling)
        return downToLast(sibling, filtered);
    if (m_stack.empty())
        return nullptr;
    GTreeEntry* parent = m_stack.back();
    m_stack.pop_back();
    return parent;
}

GTreeEntry* GTreeIterator::downToLast(GTreeEntry* entry, bool filtered)
{
    if (m_startBelow && entry == m_start)
        return entry;
    // An entry that fails the filters is returned without being entered, so the caller's loop
    // steps back over it and its subtree together.
    while (descendsInto(entry, filtered)) {
        m_stack.push_back(entry);
        entry = entry->getLastChild();
    }
    return entry;
}

} // namespace Quillmark
