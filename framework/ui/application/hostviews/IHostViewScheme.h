#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The colours, metrics and fonts of the view's scheme by name.
class IHostViewScheme : public FUnknown {
public:
    static constexpr FUID iid { 0xA142ACAC, 0xFCE644C3, 0x9771DD29, 0x5901F67F };

    virtual tresult getColor(const char8* name, uint32& argb) = 0;
    virtual tresult getMetric(const char8* name, int32& value) = 0;
    // A UFont, no reference added; null for an unknown name.
    virtual tresult getFont(const char8* name, FUnknown*& font) = 0;

protected:
    ~IHostViewScheme() = default;
};

} // namespace Quillmark
