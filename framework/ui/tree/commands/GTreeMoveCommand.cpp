#include "ui/tree/commands/GTreeMoveCommand.h"

#include "base/core/runtime/Assert.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"

namespace Quillmark {

GTreeMoveCommand::GTreeMoveCommand(GTree& tree, GTreeEntry* entry, GTreeEntry* target, bool keep)
    : GTreeCommand(tree, keep)
    , m_entry(entry)
    , m_target(target)
{
    QM_ASSERT(entry && target, "a move needs an entry and a target");
}

bool GTreeMoveCommand::doAction()
{
    GTreeEntry* previous = m_entry->getParentEntry();
    leaveHistoryUnderFetched(previous);
    if (!getTree().moveEntry(m_entry, m_target))
        return false;
    m_target = previous;
    if (previous && !previous->hasChildEntries()) {
        previous->setFlag(GTreeEntry::kEntryExpanded, false);
        previous->setFlag(GTreeEntry::kEntryOpen, false);
    }
    reportChange();
    return true;
}

bool GTreeMoveCommand::accept(IActionFilter* filter)
{
    return filter && (concerns(*filter, m_entry) || concerns(*filter, m_target));
}

} // namespace Quillmark
