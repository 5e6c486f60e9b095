#pragma once

#include "base/core/object/IPtr.h"
#include "ui/tree/commands/GTreeCommand.h"

namespace Quillmark {

// Removes an entry from its parent, keeping it (with a reference of its own) until undo puts
// it back at the end of that parent, or at its sorted place. Redo removes it again.
class GTreeRemoveCommand : public GTreeCommand {
    QM_CLASS(GTreeRemoveCommand, GTreeCommand)
public:
    GTreeRemoveCommand(GTree& tree, GTreeEntry* entry, bool keep);
    GTreeRemoveCommand(const GTreeRemoveCommand& other) = default;
    GTreeRemoveCommand& operator=(const GTreeRemoveCommand&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GTreeRemoveCommand(*this); }

    bool doAction() override;
    bool undoAction() override { return putBack(); }
    bool redoAction() override { return doAction(); }
    bool accept(IActionFilter* filter) override;

    // The parent the last execute took the entry from; null before.
    GTreeEntry* getParent() const { return m_parent; }

private:
    bool putBack();

    GTreeEntry* m_entry;
    GTreeEntry* m_parent = nullptr;
    // The entry while it is out of the tree.
    IPtr<GTreeEntry> m_held;
};

} // namespace Quillmark
