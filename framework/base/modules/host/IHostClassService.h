#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's creation of a module's "Private" classes on the module's request.
class IHostClassService : public FUnknown {
public:
    static constexpr FUID iid { 0xA2370BD2, 0xDF0D4030, 0x90A65AA5, 0x7A3F3172 };

    // An instance that the host keeps until it is destroyed by its handle.
    using InstanceHandle = void*;

    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    virtual tresult reserved3() = 0;
    virtual tresult reserved4() = 0;
    // Creates an instance of the class cid (16 bytes); flags and options are 0. Null on
    // failure.
    virtual InstanceHandle createPrivateInstance(const char8* cid, int32 flags, int32 options) = 0;
    virtual tresult reserved6() = 0;
    virtual tresult destroyPrivateInstance(InstanceHandle handle) = 0;

protected:
    ~IHostClassService() = default;
};

} // namespace Quillmark
