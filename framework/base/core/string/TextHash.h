#pragma once

#include "base/core/object/Types.h"

// Hashes of terminated text for hashed containers: h = (h * 64 + unit) mod size per unit,
// 8-bit units taken as signed values. A null text hashes to 0.
namespace Quillmark {

uint32 hashString8(const char8* text, uint32 size);
uint32 hashString16(const char16* text, uint32 size);

} // namespace Quillmark
