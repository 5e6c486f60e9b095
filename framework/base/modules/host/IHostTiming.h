#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's timing: a module that is about to change the audio hardware's clock gives the
// host time to follow.
class IHostTiming : public FUnknown {
public:
    static constexpr FUID iid { 0xA1104C5B, 0x33F149DA, 0x9E1918D9, 0xAE3E7701 };

    // Lets milliseconds pass for the host's audio before the caller goes on.
    virtual void wait(int32 milliseconds) = 0;

protected:
    ~IHostTiming() = default;
};

} // namespace Quillmark
