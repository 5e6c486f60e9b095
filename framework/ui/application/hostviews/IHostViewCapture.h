#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// UHostView's mouse capture.
class IHostViewCapture : public FUnknown {
public:
    static constexpr FUID iid { 0xC20ABAD5, 0x03D54462, 0x87B7D4B2, 0x1E78DCBB };

    // true takes the mouse to the view's window, false gives it back to the window that
    // had it; kResultFailed for a second capture or a release without one.
    virtual tresult setCapture(bool capture) = 0;

protected:
    ~IHostViewCapture() = default;
};

} // namespace Quillmark
