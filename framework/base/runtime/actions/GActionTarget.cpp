/*
 * Turns a perform request into a call of doAction, undoAction or redoAction and records the
 * outcome as the target's state, returning the call's own result.
 */
#include "base/runtime/actions/GActionTarget.h"

#include "base/runtime/actions/IActionFilter.h"

namespace Quillmark {

tresult GActionTarget::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface(iid, static_cast<IActionTarget*>(this), obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

bool GActionTarget::perform(int32 kind)
{
    switch (kind) {
    case kDo: {
        bool done = doAction();
        if (!done)
            setState(kFailed);
        else if (m_state != kNothingToDo)
            setState(kDone);
        return done;
    }
    case kUndo: {
        bool done = undoAction();
        setState(done ? kUndone : kFailed);
        return done;
    }
    case kRedo: {
        bool done = redoAction();
        setState(done ? kDone : kFailed);
        return done;
    }
    // An unknown kind runs nothing but still marks the target as failed.
    default:
        setState(kFailed);
        return false;
    }
}

bool GActionTarget::accept(IActionFilter* filter)
{
    return filter && filter->test(this) != 0;
}

} // namespace Quillmark
