#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The current sample rate of the host's audio device.
class IHostSampleRate : public FUnknown {
public:
    static constexpr FUID iid { 0x5B0C7E21, 0x94D64F3A, 0xB1E86C07, 0x2A9F53D8 };

    // The rate in Hz into *rate; kResultFalse (the rate untouched) while the device has
    // none, kInvalidArgument for null.
    virtual tresult getSampleRate(double* rate) = 0;

protected:
    ~IHostSampleRate() = default;
};

} // namespace Quillmark
