#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/geometry/Rect.h"

namespace Quillmark {

// A plug-in that makes a plug-in view (old form) of its own for a name.
class IPlugViewProvider : public FUnknown {
public:
    static constexpr FUID iid { 0xBB0E69FE, 0x9D7242C8, 0xB875F92A, 0xBE66FAAA };

    virtual tresult getSize(const char8* name, Rect* rect) = 0;
    // The view with a reference for the caller.
    virtual tresult createView(const char8* name, const Rect& rect, FUnknown** view) = 0;

protected:
    ~IPlugViewProvider() = default;
};

} // namespace Quillmark
