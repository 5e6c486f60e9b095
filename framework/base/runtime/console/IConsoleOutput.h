#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Hands 8-bit text to a console from any thread; the console writes it later on the
// thread that dispatches messages.
class IConsoleOutput : public FUnknown {
public:
    static constexpr FUID iid { 0xD2AA03D2, 0x38EA4B55, 0x92271884, 0x71F765D7 };

    // Always kResultOk.
    virtual tresult writeText8(const char8* text) = 0;

protected:
    ~IConsoleOutput() = default;
};

} // namespace Quillmark
