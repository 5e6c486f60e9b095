/*
 * Declares two conversions of a client point that work in place: the argument is both the input
 * and the result, so callers keep a copy if they need the original.
 */
#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

// UHostView's coordinate conversions; both answer kResultOk.
class IHostViewFrame : public FUnknown {
public:
    static constexpr FUID iid { 0xD47F0778, 0x0AAA4C74, 0x897CA808, 0xAC43B590 };

    virtual tresult clientToWindow(Point& point) = 0;
    virtual tresult clientToScreen(Point& point) = 0;

protected:
    ~IHostViewFrame() = default;
};

} // namespace Quillmark
