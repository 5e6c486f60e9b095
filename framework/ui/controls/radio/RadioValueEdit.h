#pragma once

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// Sets a member's value inside an edit, so its dependents hear of the change as a user's.
inline void applyAndTell(UValue& value, int32 number)
{
    value.beginEdit();
    value.applyValue(number);
    value.endEdit(true);
}

} // namespace Quillmark
