#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The first step of every idle pass that is not nested in another: the user interface
// installs its desktop here, whose idle views and cursor run with the pass's tick.
class IIdleFrontStep {
public:
    virtual void onIdleFront(int32 now) = 0;

protected:
    ~IIdleFrontStep() = default;
};

} // namespace Quillmark
