#pragma once

#include "ui/tree/commands/GTreeCommand.h"

namespace Quillmark {

// Moves an entry under a target entry. After each move that took effect the target is the
// entry's previous parent, so that undo and redo move it back and forth; a previous parent
// left without children is collapsed and closed.
class GTreeMoveCommand : public GTreeCommand {
    QM_CLASS(GTreeMoveCommand, GTreeCommand)
public:
    GTreeMoveCommand(GTree& tree, GTreeEntry* entry, GTreeEntry* target, bool keep);
    GTreeMoveCommand(const GTreeMoveCommand& other) = default;
    GTreeMoveCommand& operator=(const GTreeMoveCommand&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GTreeMoveCommand(*this); }

    bool doAction() override;
    bool undoAction() override { return doAction(); }
    bool redoAction() override { return doAction(); }
    bool accept(IActionFilter* filter) override;

    GTreeEntry* getTarget() const { return m_target; }

private:
    GTreeEntry* m_entry;
    GTreeEntry* m_target;
};

} // namespace Quillmark
