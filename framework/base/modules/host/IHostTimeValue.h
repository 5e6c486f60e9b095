#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A host value that holds a time in seconds, such as the transport's "time".
class IHostTimeValue : public FUnknown {
public:
    static constexpr FUID iid { 0x938CFD58, 0x08664BEB, 0xAA5809F3, 0x9B4D4596 };

    virtual double getTime() = 0;
    // flags 1 tells the value's dependents of the change.
    virtual tresult setTime(double seconds, int32 flags) = 0;

protected:
    ~IHostTimeValue() = default;
};

} // namespace Quillmark
