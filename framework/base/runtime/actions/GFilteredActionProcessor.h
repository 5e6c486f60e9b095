#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/actions/GActionProcessorBase.h"

#include <memory>

namespace Quillmark {

class GActionProcessor;

// Shows one processor through an action filter: undo and redo reach only the actions the
// filter claims, the nearest one before (or after) the current node, and undoing one out of
// order reorders the target's history. Everything else goes to the target unchanged; the
// target's change notices pass on to this processor's dependents. Without a target the
// processor is locked and answers nothing. A copy holds its own reference to the target,
// its own registration and a share of the filter, which goes with the last copy.
// Main thread only.
class GFilteredActionProcessor : public GActionProcessorBase {
    QM_CMOBJECT_CLASS(GFilteredActionProcessor, GActionProcessorBase)
public:
    GFilteredActionProcessor() = default;
    // Takes over filter.
    GFilteredActionProcessor(GActionProcessor* target, IActionFilter* filter);
    GFilteredActionProcessor(const GFilteredActionProcessor& other);
    GFilteredActionProcessor& operator=(const GFilteredActionProcessor&) = delete;
    ~GFilteredActionProcessor() override;

    [[nodiscard]] CmObject* clone() const override { return new GFilteredActionProcessor(*this); }
    void notify(CmObject* changed, int32 message) override;

    GActionProcessor* getTarget() const { return m_target; }

    bool addAction(GAction* action) override;
    bool undo() override;
    bool redo() override;
    GAction* getUndoAction() override;
    GAction* getRedoAction() override;
    GAction* findAction(IActionFilter* filter) override;
    bool collectActions(IActionFilter* filter, ActionList& list) override;
    bool clearHistory() override;
    bool removeAction(GAction* action) override;
    bool purgeTargets(IActionFilter* filter) override;
    void setLocked(bool lock) override;
    bool isLocked() const override;

private:
    IPtr<GActionProcessor> m_target;
    std::shared_ptr<IActionFilter> m_filter;
};

} // namespace Quillmark
