#include "ui/tree/commands/GTreeRemoveCommand.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"

namespace Quillmark {

GTreeRemoveCommand::GTreeRemoveCommand(GTree& tree, GTreeEntry* entry, bool keep)
    : GTreeCommand(tree, keep)
    , m_entry(entry)
{
    QM_ASSERT(entry, "a removal needs an entry");
}

bool GTreeRemoveCommand::doAction()
{
    if (m_held)
        return false;
    IPtr<GTreeEntry> keep(m_entry);
    m_parent = m_entry->getParentEntry();
    leaveHistoryUnderFetched(m_parent);
    if (!getTree().removeEntry(m_entry))
        return false;
    m_held = keep;
    reportChange();
    return true;
}

bool GTreeRemoveCommand::putBack()
{
    if (!m_held || !m_parent)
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

bool GTreeRemoveCommand::accept(IActionFilter* filter)
{
    return filter && concerns(*filter, m_entry);
}

} // namespace Quillmark
