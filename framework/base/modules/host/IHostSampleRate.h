#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The sample rate of the host's current audio device, asked of the host context.
class IHostSampleRate : public FUnknown {
public:
    static constexpr FUID iid { 0xDE4DFE67, 0x1EE94894, 0x9FAAFB23, 0x35118898 };

    // False, rate unchanged, while the device has no current rate.
    virtual bool getSampleRate(double& rate) = 0;

protected:
    ~IHostSampleRate() = default;
};

} // namespace Quillmark
