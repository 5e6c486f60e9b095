#include "ui/tree/commands/GTreeInsertCommand.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"

namespace Quillmark {

GTreeInsertCommand::GTreeInsertCommand(GTree& tree, GTreeEntry* parent, CmObject* item, const char16* name,
    bool keep)
    : GTreeCommand(tree, keep)
    , m_parent(parent)
    , m_item(item)
    , m_name(name ? name : u"")
{
    QM_ASSERT(parent, "an insertion needs a parent");
}

bool GTreeInsertCommand::doAction()
{
    if (m_inserted)
        return false;
    leaveHistoryUnderFetched(m_parent);
    if (m_item && m_item->isTypeOf("GTreeEntry", true)) {
        auto* entry = static_cast<GTreeEntry*>(m_item);
        // An entry still in a child list would have its links overwritten.
        if (isLinked(entry) || !getTree().insertChild(m_parent, entry, -1))
            return false;
        m_inserted = entry;
    } else {
        m_inserted = m_parent->addChild(&getTree(), m_name.isEmpty() ? nullptr : m_name.wideText(), m_item, -1);
        if (!m_inserted)
            return false;
    }
    if (m_parent->hasChildEntries() || getTree().fetchChildren(m_parent)) {
        if (!m_parent->hasFlag(GTreeEntry::kEntryExpanded))
            m_parent->resetRowCaches();
        m_parent->setFlag(GTreeEntry::kEntryExpanded, true);
    }
    reportChange();
    return true;
}

bool GTreeInsertCommand::undoAction()
{
    if (!m_inserted || m_held)
        return false;
    IPtr<GTreeEntry> keep(m_inserted);
    if (!getTree().removeEntry(m_inserted))
        return false;
    m_held = keep;
    reportChange();
    return true;
}

bool GTreeInsertCommand::redoAction()
{
    if (!m_held)
        return false;
    // The tree takes over the held reference.
    GTreeEntry* entry = m_held.take();
    if (!getTree().insertChild(m_parent, entry, -1)) {
        m_held = adoptRef(entry);
        return false;
    }
    reportChange();
    return true;
}

bool GTreeInsertCommand::accept(IActionFilter* filter)
{
    return filter && (concerns(*filter, m_item) || concerns(*filter, m_inserted) || concerns(*filter, m_parent));
}

} // namespace Quillmark
