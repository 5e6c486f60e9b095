#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A text for the application's start-up window, 8-bit (the ANSI code page).
class IStartupText : public FUnknown {
public:
    static constexpr FUID iid { 0x1D9F6A38, 0xE2B54C07, 0x8A413DF6, 0x59C0E27B };

    // Nothing without an application.
    virtual void showStartupText8(const char8* text) = 0;

protected:
    ~IStartupText() = default;
};

} // namespace Quillmark
