#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IValue;

// A value that stands for another value, its target value, which can be exchanged: what
// other modules see of UValueProxy and its kinds.
class IValueProxy : public FUnknown {
public:
    static constexpr FUID iid { 0xE1AEA226, 0xB092452F, 0x93CB27FB, 0xC8376A31 };

    // The value behind object (a UValue of this module) becomes the target value; any other
    // object, or null, leaves the proxy without one.
    virtual void setValueObject(FUnknown* object) = 0;
    // The target value's value interface, or null; no reference is added.
    virtual IValue* getValueObject() = 0;
    // The value interface of the innermost value a chain of proxies stands for, or null; no
    // reference is added.
    virtual IValue* getResolvedValue() = 0;

protected:
    ~IValueProxy() = default;
};

} // namespace Quillmark
