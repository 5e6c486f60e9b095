#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/views/dragdrop/ole/IDropSource.h"

namespace Quillmark {

// The source's side of a framework drag: Escape cancels, a drag with neither the left
// nor the right button held drops, the cursors are the loop's own.
class OleDropSource : public CmObject, public IDropSource {
    QM_REFCOUNT_METHODS(CmObject)
public:
    OleDropSource() = default;
    OleDropSource(const OleDropSource&) = delete;
    OleDropSource& operator=(const OleDropSource&) = delete;

    // IDropSource, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult queryContinueDrag(bool escapePressed, uint32 keyState) override;
    tresult giveFeedback(uint32 effect) override;
};

} // namespace Quillmark
