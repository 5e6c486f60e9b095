#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/geometry/Rect.h"

namespace Quillmark {

// Custom views of a plug-in controller, in the old plug-in view form.
class IPlugViewFactory : public FUnknown {
public:
    static constexpr FUID iid { 0x5DB44BA4, 0xF1F741D5, 0xBD3121B9, 0x58BA994B };

    // A plug-in view (old form) for the element of that name covering rect, with a
    // reference for the caller.
    virtual tresult createView(const char8* name, const Rect& rect, FUnknown** view) = 0;
    // kResultOk when the condition holds.
    virtual tresult checkCondition(const char8* name) = 0;

protected:
    ~IPlugViewFactory() = default;
};

} // namespace Quillmark
