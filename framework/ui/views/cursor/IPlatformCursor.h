#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A mouse cursor of the platform layer.
class IPlatformCursor : public FUnknown {
public:
    static constexpr FUID iid { 0x3E0C5B71, 0x9A2D4F08, 0xB6E1C47D, 0x5F28A913 };

    // Makes the cursor the current one; kResultOk when it is.
    virtual tresult show() = 0;

protected:
    ~IPlatformCursor() = default;
};

} // namespace Quillmark
