#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::Graphics {
class IBitmapFilter;
class IBitmapFilterFactory;
} // namespace Quillmark::Graphics

// Filters made by a factory and set up in the caller's units. Each answers the filter with
// one reference for the caller, or null when the factory (or the filter of that name) is
// missing; parameters the filter refuses keep their defaults.
namespace Quillmark::FilterCreation {

using Graphics::IBitmapFilter;
using Graphics::IBitmapFilterFactory;

// "Rotate": the angle in degrees as a fraction of a full turn; the centre (an object with
// the vector interface) only when given.
[[nodiscard]] IBitmapFilter* createRotateFilter(IBitmapFilterFactory* factory, double degrees, bool extend, bool interpolation, FUnknown* center);
// "AdjustHSL": hue in degrees, saturation and luminance in percent; 0 leaves each unchanged.
[[nodiscard]] IBitmapFilter* createAdjustHSLFilter(IBitmapFilterFactory* factory, double hue, double saturation, double luminance);
[[nodiscard]] IBitmapFilter* createDesaturateFilter(IBitmapFilterFactory* factory, double grayFactor, double alphaFactor);
// "Tint": the colour as 0xAARRGGBB.
[[nodiscard]] IBitmapFilter* createTintFilter(IBitmapFilterFactory* factory, uint32 color, double factor);
[[nodiscard]] IBitmapFilter* createMirrorFilter(IBitmapFilterFactory* factory, bool horizontal, bool vertical);
// "PNMScale" to the size, an object with the vector interface.
[[nodiscard]] IBitmapFilter* createScaleFilter(IBitmapFilterFactory* factory, FUnknown* size);

} // namespace Quillmark::FilterCreation
