#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class URect;

// Answered by a view that can bring a rectangle of its content into sight; a view asks
// the nearest ancestor that answers it (UView::makeRectVisible).
class IScrollIntoView : public FUnknown {
public:
    static constexpr FUID iid { 0x5B0E2C91, 0x7D3A4F16, 0xA84C19E2, 0x3F6D0B57 };

    // Flag bits: pace the scroll (throttle), and animate it where animations are on.
    static constexpr uint32 kThrottle = 0x1;
    static constexpr uint32 kAnimate = 0x2;

    // r is in the content's coordinates; true when a position changed.
    virtual bool scrollRectVisible(const URect& r, uint32 flags) = 0;

protected:
    ~IScrollIntoView() = default;
};

} // namespace Quillmark
