#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Decides which modifier keys (UKeyCode's bits) make a drag a copy and which constrain it
// to one axis; a drag package owns one and deletes it. Without one the copy key is Alt and
// the constrain key Ctrl.
class IDragModifiers {
public:
    virtual ~IDragModifiers() = default;
    virtual bool isCopyKey(int32 modifiers) = 0;
    virtual bool isConstrainKey(int32 modifiers) = 0;
};

} // namespace Quillmark
