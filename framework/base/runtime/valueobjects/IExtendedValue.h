#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// What a host value tells beside IValue, asked of the value: the object it belongs to and
// what it can be used for. The rest of a host value's face is IValue's own: its validity is
// isEnabled, its default getFloatDefault and its parameter id getTag. A value without this
// interface belongs to no object and can do nothing beyond IValue.
class IExtendedValue : public FUnknown {
public:
    static constexpr FUID iid { 0x17F9605F, 0x57464AF3, 0x8271AD17, 0xB4CF59EC };

    // hasCapability takes these.
    static constexpr int32 kRemoteControl = 1; // a control surface may be bound to it

    // The object the value belongs to (a plug-in, a part of a channel), or null; no
    // reference for the caller.
    virtual FUnknown* getOwner() = 0;
    virtual bool hasCapability(int32 capability) = 0;

protected:
    ~IExtendedValue() = default;
};

} // namespace Quillmark
