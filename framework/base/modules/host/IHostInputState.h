#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's mouse buttons and clock as its main thread sees them now, for a module whose
// framework has no input of its own to ask: a module reads them while attached to the host.
class IHostInputState : public FUnknown {
public:
    static constexpr FUID iid { 0x929D94B3, 0x59A2430D, 0x88755CF6, 0xA6316425 };

    // The buttons held: 1 left, 2 middle, 4 right.
    virtual int32 getMouseButtons() = 0;
    // Milliseconds since an arbitrary start; wraps around in 32 bits.
    virtual int32 getMilliseconds() = 0;

protected:
    ~IHostInputState() = default;
};

} // namespace Quillmark
