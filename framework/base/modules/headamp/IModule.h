#pragma once

#include "base/core/object/Types.h"

namespace Extension {

// A module registered with a module accessor: its type, its instance and the handlers
// through which other modules use it. The operations keep this order; other modules call
// them by place.
class IModule {
public:
    virtual Quillmark::int32 getTypeId() = 0;
    virtual Quillmark::int32 getInstanceNumber() = 0;
    // Stores the handler of that kind into *out and answers true; false, with *out
    // unchanged, for a kind the module does not have or a null out.
    virtual bool getHandler(void** out, Quillmark::int32 kind) = 0;
    virtual ~IModule() = default;
};

} // namespace Extension
