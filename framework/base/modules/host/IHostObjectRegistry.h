#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's registry of the objects that its modules' classes make, found by an
// attribute: "UID", the class id printed as 32 hexadecimal digits, makes a new instance
// of that class.
class IHostObjectRegistry : public FUnknown {
public:
    static constexpr FUID iid { 0xCC5C5A89, 0xE39F4975, 0x9AC410BC, 0x9259BB2C };
    static constexpr const char8* kClassIdAttribute = "UID";

    // A new object with one reference for the caller; null when no class matches.
    virtual FUnknown* createObjectByAttribute(const char8* attribute, const char8* value) = 0;

protected:
    ~IHostObjectRegistry() = default;
};

} // namespace Quillmark
