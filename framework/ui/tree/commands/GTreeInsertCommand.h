#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "ui/tree/commands/GTreeCommand.h"

namespace Quillmark {

// Inserts under a parent entry either a given entry (one linked nowhere, handed to the tree
// with the caller's reference; the caller keeps its reference when the tree refuses it), or
// a new entry for a data object, or a new entry with a name only. Execute expands the
// parent; undo takes the entry out again and keeps it for redo, which puts the same entry
// back at the end or at its sorted place.
class GTreeInsertCommand : public GTreeCommand {
    QM_CLASS(GTreeInsertCommand, GTreeCommand)
public:
    // item: an entry, a data object or null; name: the new entry's name, null or empty for none.
    GTreeInsertCommand(GTree& tree, GTreeEntry* parent, CmObject* item, const char16* name, bool keep);
    GTreeInsertCommand(const GTreeInsertCommand& other) = default;
    GTreeInsertCommand& operator=(const GTreeInsertCommand&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GTreeInsertCommand(*this); }

    bool doAction() override;
    bool undoAction() override;
    bool redoAction() override;
    bool accept(IActionFilter* filter) override;

    // Null until an execute inserted one.
    GTreeEntry* getInserted() const { return m_inserted; }

private:
    GTreeEntry* m_parent;
    GTreeEntry* m_inserted = nullptr;
    CmObject* m_item;
    String m_name;
    // The inserted entry while undo has it out of the tree.
    IPtr<GTreeEntry> m_held;
};

} // namespace Quillmark
