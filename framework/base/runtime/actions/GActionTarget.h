#pragma once

#include "base/objects/object/CmObject.h"
#include "base/runtime/actions/IActionTarget.h"

namespace Quillmark {

// The base of the concrete action targets: keeps the target state and maps perform onto
// doAction, undoAction and redoAction.
class GActionTarget : public CmObject, public IActionTarget {
    QM_CLASS(GActionTarget, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    enum State : int32 { kNew = 0,
        kDone = 1,
        kUndone = 2,
        kNothingToDo = 3,
        kFailed = 4 };

    tresult queryInterface(const FUID& iid, void** obj) override;

    virtual bool doAction() = 0;
    virtual bool undoAction() = 0;
    virtual bool redoAction() = 0;
    virtual void setState(int32 state) { m_state = state; }

    // IActionTarget
    bool perform(int32 kind) override;
    int32 getState() override { return m_state; }
    bool getDescription(String&) override { return false; }
    bool merge(IActionTarget*) override { return false; }
    void unmerge(IActionTarget*) override { }
    bool accept(IActionFilter* filter) override;

private:
    int32 m_state { kNew };
};

} // namespace Quillmark
