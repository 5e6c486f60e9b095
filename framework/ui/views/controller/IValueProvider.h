#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// Looks up a value by name for code that knows values only by their interface.
class IValueProvider : public FUnknown {
public:
    static constexpr FUID iid { 0x9916A824, 0x30BE4AC3, 0xA237BE7A, 0x6865B458 };

    // The value's interface with one reference for the caller, or null.
    virtual IValue* getValue(const char8* name) = 0;

protected:
    ~IValueProvider() = default;
};

} // namespace Quillmark
