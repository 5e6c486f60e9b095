#include "ui/tree/commands/GTreeCommand.h"

#include "base/objects/containers/CmIDLinkedList.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/actions/IActionFilter.h"

namespace Quillmark {

GTreeCommand::GTreeCommand(GTree& tree, bool keep)
    : m_tree(&tree)
    , m_flags(keep ? kKeep : 0)
{
}

void GTreeCommand::leaveHistoryUnderFetched(GTreeEntry* parent)
{
    if (parent && parent->hasFlag(GTreeEntry::kEntryFetched) && !keeps())
        setState(kNothingToDo);
}

void GTreeCommand::reportChange()
{
    m_tree->deferUpdate(kTreeChanged);
}

bool GTreeCommand::concerns(IActionFilter& filter, CmObject* object)
{
    if (!object)
        return false;
    if (filter.test(object) != 0)
        return true;
    if (!object->isTypeOf("GTreeEntry", true))
        return false;
    CmObject* data = static_cast<GTreeEntry*>(object)->getDataObject();
    return data && filter.test(data) != 0;
}

bool GTreeCommand::isLinked(GTreeEntry* entry)
{
    GTreeEntry* parent = entry ? entry->getParentEntry() : nullptr;
    return parent && parent->children() && parent->children()->containsIdentical(entry);
}

} // namespace Quillmark
