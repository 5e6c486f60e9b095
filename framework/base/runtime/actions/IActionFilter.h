#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;

// Chooses actions and targets when a history is searched or cleaned. Asked with an action,
// only the answer 1 claims it; asked with a target, any non-zero answer does.
class IActionFilter {
public:
    virtual ~IActionFilter() = default;
    virtual int32 test(CmObject* object) = 0;
};

} // namespace Quillmark
