#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's reset of its audio driver, which the direct-monitoring object asks for when the
// port registry reports a change that the driver must take.
class IHostDriverReset : public FUnknown {
public:
    static constexpr FUID iid { 0x80AF7385, 0x702A490F, 0xBB9D4361, 0x4AED0F44 };

    // Its result is the host's; callers ignore it.
    virtual tresult resetDriver() = 0;

protected:
    ~IHostDriverReset() = default;
};

} // namespace Quillmark
