#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Whether a name that a user typed for a preset or a preset folder may become its file
// name: refused when it is null or empty, holds a path separator ("/" or "\") or a control
// character (C0, DEL or C1), or is the parent step "..", so that no typed name leaves its
// list's folder or makes a file name that cannot be shown. Dots inside a name ("a..b") pass.
bool isAcceptablePresetName(const char16* name);

} // namespace Quillmark
