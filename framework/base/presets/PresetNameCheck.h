#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Whether a name that a user typed for a preset or a preset folder may become its file
// name: refused when it is null or empty, holds a path separator ("/" or "\"), the parent
// step "..", or a control character, so that no typed name leaves its list's folder or
// makes a file name that cannot be shown.
bool isAcceptablePresetName(const char16* name);

} // namespace Quillmark
