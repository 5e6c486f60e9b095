#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/geometry/Rect.h"

namespace Quillmark {

// Custom views of a plug-in controller: a framework view or a plug-in view.
class IPlugViewFactory2 : public FUnknown {
public:
    static constexpr FUID iid { 0x53D29FE8, 0xED00400B, 0x9E6D4DD8, 0x0444B116 };

    // object comes in as the element's access object (IUIElementAccess) and may be replaced
    // by the view made, with a reference for the caller (the one passed in is not released).
    virtual tresult createView(const char8* name, const Rect& rect, FUnknown** object) = 0;

protected:
    ~IPlugViewFactory2() = default;
};

} // namespace Quillmark
