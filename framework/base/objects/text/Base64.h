#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class String;

// Appends the Base64 form of size bytes (the standard alphabet, "=" padding) to out as
// 8-bit text.
void appendBase64(const void* data, int32 size, String& out);

} // namespace Quillmark
