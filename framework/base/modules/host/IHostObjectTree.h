#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's tree of named objects.
class IHostObjectTree : public FUnknown {
public:
    static constexpr FUID iid { 0x7F60CB8A, 0xB7784BB5, 0x9465FBB7, 0xF9CCC827 };

    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    virtual tresult reserved3() = 0;
    // The child named name, or null; flags is 0. The tree keeps the child alive, the caller
    // gets no reference.
    virtual FUnknown* findChild(const char8* name, int32 flags) = 0;

protected:
    ~IHostObjectTree() = default;
};

} // namespace Quillmark
