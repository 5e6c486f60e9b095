#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A further interface of an application with one operation: what the application does
// with a value (UApplication::queryApplicationInterface offers it).
class IApplicationCall : public FUnknown {
public:
    static constexpr FUID iid { 0xF0834B2D, 0x5CE84A91, 0x86D2F17B, 0x0A3E94C5 };

    virtual uint32 call(uint32 value) = 0;

protected:
    ~IApplicationCall() = default;
};

} // namespace Quillmark
