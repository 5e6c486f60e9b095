#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Embedded by objects that can be found by name: the object is in the name list of
// ListenerRegistry from its construction to its destruction.
class RegisteredListener2 {
public:
    RegisteredListener2();
    RegisteredListener2(const RegisteredListener2&) = delete;
    RegisteredListener2& operator=(const RegisteredListener2&) = delete;
    virtual ~RegisteredListener2();

    virtual const char8* name() const = 0;
    virtual bool receive(void* argument) = 0;
};

} // namespace Quillmark
