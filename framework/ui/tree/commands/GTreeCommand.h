#pragma once

#include "base/runtime/actions/GActionTarget.h"

namespace Quillmark {

class GTree;
class GTreeEntry;
class IActionFilter;

// The base of the undoable edits of a tree that an action processor executes, undoes and
// redoes. An edit under a parent whose children the informer provides (kEntryFetched) is
// done once and then dropped from the undo history (state kNothingToDo), unless the command
// was made with keep. An edit the tree refuses answers false, so that the command fails
// (kFailed), and undo and redo reverse only an edit that took effect. Each change is reported
// to the tree's dependents in the next idle pass. The commands hold no reference to the tree,
// whose owner keeps it alive while commands name it. Main thread only.
class GTreeCommand : public GActionTarget {
    QM_CLASS(GTreeCommand, GActionTarget)
public:
    static constexpr int32 kKeep = 0x2;
    // The change message the tree's dependents get.
    static constexpr int32 kTreeChanged = 1;

    GTree& getTree() const { return *m_tree; }
    bool keeps() const { return (m_flags & kKeep) != 0; }

protected:
    GTreeCommand(GTree& tree, bool keep);
    GTreeCommand(const GTreeCommand& other) = default;
    GTreeCommand& operator=(const GTreeCommand&) = delete;

    // kNothingToDo when parent's children come from the informer and the command does not keep.
    void leaveHistoryUnderFetched(GTreeEntry* parent);
    // Tells the tree's dependents in the next idle pass.
    void reportChange();
    // Whether the filter accepts the object or, for an entry, its data object.
    static bool concerns(IActionFilter& filter, CmObject* object);
    // Whether entry sits in its parent's child list.
    static bool isLinked(GTreeEntry* entry);

private:
    GTree* m_tree;
    int32 m_flags;
};

} // namespace Quillmark
