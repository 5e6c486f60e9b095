#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {

class IBitmapFilter;
class IBitmapFilterFactory;

// The creator of the standard filters "AdjustHSL", "Desaturate", "ReplaceColor", "Tint",
// "Mirror", "Rotate" and "PNMScale": a new filter of the name (compared in full, with
// case) with its parameters declared, making its output with the graphics factory that
// context answers; null for any other name.
[[nodiscard]] IBitmapFilter* createStandardFilter(const char8* name, FUnknown* context);

// Registers createStandardFilter under the seven names, in that order.
void registerStandardFilters(IBitmapFilterFactory& factory);

} // namespace Quillmark::Graphics
