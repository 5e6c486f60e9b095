#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The source's side of the drag loop: whether the drag goes on, and its cursor.
class IDropSource : public FUnknown {
public:
    static constexpr FUID iid { 0x00000121, 0x00000000, 0xC0000000, 0x00000046 };

    // Ole::kDragCancel, Ole::kDragDrop, or kResultOk to go on; keyState holds the
    // Ole::kKey... bits.
    virtual tresult queryContinueDrag(bool escapePressed, uint32 keyState) = 0;
    virtual tresult giveFeedback(uint32 effect) = 0;

protected:
    ~IDropSource() = default;
};

} // namespace Quillmark
