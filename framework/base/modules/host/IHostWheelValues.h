#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// The host's container of the values that a jog wheel and its time display work on, made
// anew for each request through the host's value factory. Its values are integer values,
// each made on the first request for its name ("zoomBasedTimeChange", "wheel", the mode flags
// "posMode", "eventGain", ..., non-zero while the wheel works in that mode, 0 to 1) and the
// same object from then on; kWheelValue, the steps the wheel turned, is signed and has the
// whole 32-bit range; kDirectTimeValue is a text value, the wheel's target typed in. Main
// thread only.
class IHostWheelValues : public FUnknown {
public:
    static constexpr FUID iid { 0xBBC49AD2, 0x9526466C, 0x9F37A82A, 0xC8801F44 };
    static constexpr const char8* kDirectTimeValue = "directTimeValue";
    static constexpr const char8* kWheelValue = "wheel";

    // The resolution of one turn of the wheel in steps (positive).
    virtual tresult setResolution(int32 steps) = 0;
    // The name of the value that says how the wheel moves the position ("posMode").
    virtual tresult setPositionMode(const char8* name) = 0;
    // kResultOk and the value of the name with a reference for the caller in *value;
    // kInvalidArgument for a null or empty name or a null value.
    virtual tresult getValue(const char8* name, IValue** value) = 0;

protected:
    ~IHostWheelValues() = default;
};

} // namespace Quillmark
