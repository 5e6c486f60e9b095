#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A text for the application's start-up window, UTF-16.
class IStartupTextWide : public FUnknown {
public:
    static constexpr FUID iid { 0x6A2C04E9, 0x93F14D5B, 0xB7086E3A, 0xF14D29C6 };

    // Nothing without an application.
    virtual void showStartupText16(const char16* text) = 0;

protected:
    ~IStartupTextWide() = default;
};

} // namespace Quillmark
