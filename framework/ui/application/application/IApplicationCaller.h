#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Calls the application's IApplicationCall.
class IApplicationCaller : public FUnknown {
public:
    static constexpr FUID iid { 0x2B7E8F50, 0xA1964D3C, 0x9E05C7A8, 0x46F3D01B };

    // The application's answer to value; 0xFFFFFFFF when it offers no IApplicationCall.
    virtual uint32 callApplicationInterface(uint32 value) = 0;

protected:
    ~IApplicationCaller() = default;
};

} // namespace Quillmark
