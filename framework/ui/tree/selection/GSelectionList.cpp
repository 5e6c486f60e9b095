/*
 * Keeps the selected objects in a linked list with m_size in step, and reports a change only after
 * both are updated, so an owner told at once reads the right count.
 */
#include "ui/tree/selection/GSelectionList.h"

namespace Quillmark {

QM_REGISTER_CLASS(GSelectionList, &GSelection::metaClassRecord);

GSelectionList::GSelectionList(GViewer* owner)
    : GSelection(owner)
{
}

GSelectionList::GSelectionList(const GSelectionList& other)
    : GSelection(other)
    , m_items(other.m_items)
{
}

bool GSelectionList::add(CmObject* item)
{
    // Null and duplicates are turned away before the list is touched, so m_size grows only with a
    // real insertion.
    if (!item || m_items.containsIdentical(item) || !m_items.add(item))
        return false;
    ++m_size;
    reportChange();
    return true;
}

bool GSelectionList::remove(CmObject* item)
{
    if (!item || !m_items.detach(item))
        return false;
    --m_size;
    reportChange();
    return true;
}

bool GSelectionList::removeCurrent(CmIterator& iterator)
{
    if (!m_items.removeCurrent(iterator))
        return false;
    --m_size;
    reportChange();
    return true;
}

void GSelectionList::removeAll()
{
    m_items.removeAll();
    m_size = 0;
    reportChange();
}

bool GSelectionList::contains(const CmObject* item) const
{
    return m_items.containsIdentical(item);
}

} // namespace Quillmark
