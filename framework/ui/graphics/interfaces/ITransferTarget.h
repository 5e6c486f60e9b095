#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

// Receives the finished drawing of a draw device made with it, once, when the device is
// destroyed.
class ITransferTarget : public FUnknown {
public:
    static constexpr FUID iid { 0x52232AAD, 0xE5624DE7, 0x830E1E24, 0x98AED74F };

    // context is the platform's drawing context that holds the drawing.
    virtual void transfer(void* context) = 0;

protected:
    ~ITransferTarget() = default;
};

} // namespace Quillmark::Graphics
