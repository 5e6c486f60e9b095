#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// One of a project's lists of host objects. A project hands it out by place; it is never
// asked for by id.
class IHostObjectList : public FUnknown {
public:
    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    // The list's root object, or null; the list keeps it alive, the caller gets no reference.
    virtual FUnknown* getRoot() = 0;

protected:
    ~IHostObjectList() = default;
};

} // namespace Quillmark
