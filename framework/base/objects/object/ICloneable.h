#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// An object that can make a copy of itself for code that knows it only by interface.
class ICloneable : public FUnknown {
public:
    static constexpr FUID iid { 0xD45406B9, 0x3A2D4443, 0x9DAD9BA9, 0x85A1454B };

    // A new object with the same state (the caller owns its one reference), or null.
    [[nodiscard]] virtual FUnknown* clone() = 0;

protected:
    ~ICloneable() = default;
};

} // namespace Quillmark
