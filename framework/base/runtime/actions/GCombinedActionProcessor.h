#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/containers/CmStack.h"
#include "base/runtime/actions/GActionProcessorBase.h"

namespace Quillmark {

// Joins several processors into one undo order: the members' notices of added, undone,
// redone and cleared actions keep two stacks of members, so that undo reaches the member
// whose action is the newest across all of them and a new action anywhere empties the redo
// order. New actions go to the recorder (the default processor when none is set); a
// recorder that is no member sends no notices here, so its actions stay out of the order.
// A copy holds its own references to the members, registers with each and copies the
// stacks. Main thread only.
class GCombinedActionProcessor : public GActionProcessorBase {
    QM_CMOBJECT_CLASS(GCombinedActionProcessor, GActionProcessorBase)
public:
    GCombinedActionProcessor();
    GCombinedActionProcessor(const GCombinedActionProcessor& other);
    GCombinedActionProcessor& operator=(const GCombinedActionProcessor&) = delete;
    ~GCombinedActionProcessor() override;

    [[nodiscard]] CmObject* clone() const override { return new GCombinedActionProcessor(*this); }
    void notify(CmObject* changed, int32 message) override;

    void addProcessor(GActionProcessorBase* processor);
    // Not held; null: the default processor.
    void setRecorder(GActionProcessorBase* processor) { m_recorder = processor; }
    const CmLinkedList& getMembers() const { return m_members; }

    bool addAction(GAction* action) override;
    bool undo() override;
    bool redo() override;
    GAction* getUndoAction() override;
    GAction* getRedoAction() override;
    GAction* findAction(IActionFilter* filter) override;
    // True when any member added an action.
    bool collectActions(IActionFilter* filter, ActionList& list) override;
    bool clearHistory() override;
    bool removeAction(GAction* action) override;
    bool purgeTargets(IActionFilter* filter) override;
    void setLocked(bool lock) override;
    bool isLocked() const override;

private:
    GActionProcessorBase* memberAt(int32 index) const;
    static GActionProcessorBase* topOf(const CmStack& stack);
    static void removeEvery(CmStack& stack, CmObject* member);

    CmLinkedList m_members;
    CmStack m_undoStack;
    CmStack m_redoStack;
    GActionProcessorBase* m_recorder { nullptr };
};

} // namespace Quillmark
