#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Times one complete redraw of a window; made by its class id, which is this id.
class IWindowRedrawMeasure : public FUnknown {
public:
    static constexpr FUID iid { 0xF533BD79, 0x99944482, 0xB3380439, 0xE5721379 };

    // Nanoseconds, or -1 when window is no window with a platform window.
    virtual int64 measureRedraw(FUnknown* window) = 0;

protected:
    ~IWindowRedrawMeasure() = default;
};

} // namespace Quillmark
