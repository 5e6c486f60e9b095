/*
 * Answers the drag loop's question whether to go on, from Escape and the held buttons alone.
 */
#include "ui/views/dragdrop/ole/OleDropSource.h"

#include "ui/views/dragdrop/ole/OleTypes.h"

namespace Quillmark {

tresult OleDropSource::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDropSource>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult OleDropSource::queryContinueDrag(bool escapePressed, uint32 keyState)
{
    // Tested first, so Escape cancels even when the buttons are already up.
    if (escapePressed)
        return Ole::kDragCancel;
    if (!(keyState & (Ole::kKeyLeftButton | Ole::kKeyRightButton)))
        return Ole::kDragDrop;
    return kResultOk;
}

tresult OleDropSource::giveFeedback(uint32)
{
    return Ole::kDragUseDefaultCursors;
}

} // namespace Quillmark
