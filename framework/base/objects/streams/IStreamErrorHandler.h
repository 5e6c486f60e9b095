#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Receives every error that an object stream context records.
class IStreamErrorHandler {
public:
    // text names what failed (typically a class name) or is null.
    virtual void report(int32 code, const char8* text) = 0;

protected:
    ~IStreamErrorHandler() = default;
};

} // namespace Quillmark
